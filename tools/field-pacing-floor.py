#!/usr/bin/env python3
"""Reads the frames files of several runs of the field pacing bench
(FIELD_PACING_FRAMES=file build/bench/field/mageborn-field-pacing ...) and prints the figures of
each frame's lowest CPU time over the runs.

The run is the same frame for frame in every process (the same draws at the same frame), while
other work on a shared machine slows whole stretches of seconds, in other places in each run. The
lowest time of each frame over a few runs is the frame's own cost with most of that taken out, so
the figures show what the game does, and a stretch that is slow in every run is the game's.

  tools/field-pacing-floor.py run1.txt run2.txt run3.txt"""
import statistics
import sys

FRAMES_PER_MINUTE = 3600


def read(path):
    # index, start ns, end ns, CPU ms, texts set, draws[, level]
    with open(path) as f:
        return [float(line.split()[3]) for line in f if line.strip()]


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]


def main(paths):
    if len(paths) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = [read(p) for p in paths]
    n = min(len(r) for r in runs)
    floor = [min(r[i] for r in runs) for i in range(n)]
    for path, run in zip(paths, runs):
        med = percentile(run[:n], 0.5)
        print(f"{path}: median {med:.2f}  p99 {percentile(run[:n], 0.99):.2f}  max {max(run[:n]):.2f} ms"
              f"  p99/median {percentile(run[:n], 0.99) / med:.2f}")
    med = percentile(floor, 0.5)
    p99 = percentile(floor, 0.99)
    print(f"lowest of {len(runs)} runs, {n} frames: median {med:.2f}  p95 {percentile(floor, 0.95):.2f}"
          f"  p99 {p99:.2f}  max {max(floor):.2f} ms  p99/median {p99 / med:.2f}"
          f"  over 33 ms {sum(1 for t in floor if t > 33)}")
    minutes = [statistics.median(floor[i:i + FRAMES_PER_MINUTE]) for i in range(0, n, FRAMES_PER_MINUTE)]
    print("median by game minute: " + " ".join(f"{m:.2f}" for m in minutes) + " ms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
