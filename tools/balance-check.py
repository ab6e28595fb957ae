#!/usr/bin/env python3
"""Reads a balance run's report (mageborn --headless --auto-hunt --report r.json) and answers the
two equipment questions of docs/balance.md:

- a better weapon before the next chapter: the weapon worn on arriving at each chapter's first map
  must be a better one (a higher id) than the one worn on arriving at the chapter before (the
  same weapon at a higher level is shown, but does not count);
- a daily draw without purchases: the blue stones the run collected (missions and passes) in each
  game day must pay at least one summon of 10 (450).

and the tower's question: every floor of assets/sheets/TowerTable.csv must pay back more than the
500-gem entry, and every floor the run cleared must leave at least a summon of 10 over it.

Exits 1 when a check fails, so a re-tune can be run against it."""
import csv
import json
import os
import sys

CHAPTER_FIRST_MAPS = [1, 7, 13, 19, 25, 31]  # map 0 is the garden's first step
TEN_SUMMON = 450
DAY_MINUTES = 24 * 60
TOWER_ENTRY = 500
TOWER_SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sheets", "TowerTable.csv")
# Gems a reward kind is worth: the shop sells 300 memory fragments for the price of 1000 gems, and a
# raid ticket costs 500 gems.
GEM_WORTH = {1: 1.0, 3: 1000.0 / 300.0, 4: 500.0}
KIND_NAMES = {1: "gems", 3: "memory", 4: "tickets"}


def worth(kind, amount):
    return GEM_WORTH.get(kind, 0.0) * amount


def check_tower(report):
    ok = True
    print("the tower pays its entry (%d gems) on every floor" % TOWER_ENTRY)
    with open(TOWER_SHEET, encoding="utf-8") as f:
        floors = list(csv.DictReader(f))
    short = [r for r in floors if worth(int(r["rewardtype"]), float(r["rewardvalue"])) <= TOWER_ENTRY]
    ok &= not short
    least = min(floors, key=lambda r: worth(int(r["rewardtype"]), float(r["rewardvalue"])))
    print("  %d floors, %d pay no more than the entry; the least is floor %s: %s %s (worth %.0f gems)  %s" %
          (len(floors), len(short), least["id"], least["rewardvalue"], KIND_NAMES.get(int(least["rewardtype"]), "?"),
           worth(int(least["rewardtype"]), float(least["rewardvalue"])), "NO" if short else "yes"))
    for a in report.get("modes", {}).get("tower", []):
        if not a["cleared"]:
            print("  minute %6.0f: floor %d not cleared" % (a["minute"], a["floor"]))
            continue
        net = worth(a["rewardType"], a["reward"]) - TOWER_ENTRY
        ok &= net >= TEN_SUMMON
        print("  minute %6.0f: floor %d paid %d %s, %.0f gems over the entry  %s" %
              (a["minute"], a["floor"], a["reward"], KIND_NAMES.get(a["rewardType"], "?"), net,
               "yes" if net >= TEN_SUMMON else "NO"))
    return ok


def chapter_of(map_idx):
    return 0 if map_idx < 1 else (map_idx - 1) // 6 + 1


def main(path):
    report = json.load(open(path))
    series = report["series"]
    ok = True

    print("a better weapon before the next chapter")
    arrivals = {}
    for point in series:
        c = chapter_of(point["map"])
        if c >= 1 and c not in arrivals:
            arrivals[c] = point
    previous = None
    for c in sorted(arrivals):
        p = arrivals[c]
        verdict = ""
        if previous is not None:
            better = p["weapon"] > previous["weapon"]
            ok &= better
            levelled = p["weapon"] == previous["weapon"] and p.get("weaponLevel", 0) > previous.get("weaponLevel", 0)
            verdict = "better" if better else "NOT better (only levelled)" if levelled else "NOT better"
        print("  chapter %d (map %d) at hour %5.1f: level %3d, weapon %2d lv %2d, book %2d, %6d summons  %s" %
              (c, p["map"], p["minute"] / 60.0, p["level"], p["weapon"], p.get("weaponLevel", 0), p["magicBook"],
               p["summons"], verdict))
        previous = p

    print("a daily draw without purchases (one summon of 10 = %d blue stones a day)" % TEN_SUMMON)
    day_start = {"blueStoneIncome": 0.0, "summons": 0}
    day = 1
    for i, point in enumerate(series):
        last = i == len(series) - 1
        if point["minute"] >= day * DAY_MINUTES or last:
            income = point["blueStoneIncome"] - day_start["blueStoneIncome"]
            hours = (point["minute"] - (day - 1) * DAY_MINUTES) / 60.0
            full_day = point["minute"] >= day * DAY_MINUTES
            verdict = ("yes" if income >= TEN_SUMMON else "NO") if full_day or income >= TEN_SUMMON else "(part day)"
            if full_day:
                ok &= income >= TEN_SUMMON
            print("  day %d (%4.1f h): %7.0f blue stones collected, %5d summons" %
                  (day, hours, income, point["summons"] - day_start["summons"]) + "  " + verdict)
            day_start = point
            day += 1
    ok &= check_tower(report)
    return 0 if ok else 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: balance-check.py REPORT.json")
    sys.exit(main(sys.argv[1]))
