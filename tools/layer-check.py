#!/usr/bin/env python3
"""Checks two house rules over src/ and exits 1 naming each break:

- includes point one way: engine and back-end never include each other or the game, and inside
  the game a file never includes a higher layer (the order of docs/architecture.md);
- every InstanceOrNull() call says in a `// Null:` comment when there is none.

Run from anywhere: python3 tools/layer-check.py [source root]
"""
import os
import pathlib
import re
import sys

# Layers as the libraries link, lowest first (docs/architecture.md, "Layers"): the first prefix a
# path starts with gives its layer. Growth's and equipment's files not named Ui* are their rules
# without widgets; FieldShell sits above the screens and modes it opens.
LAYERS = [
    ("src/engine/", 0),
    ("src/backend/", 1),
    ("src/platform/", 2),
    ("src/game/data/maps/", 3),
    ("src/game/framework/Utils.", 4),
    ("src/game/framework/GameTypes.", 4),
    ("src/game/data/sheets/", 5),
    ("src/game/data/rankings/", 6),
    ("src/game/framework/", 7),
    ("src/game/data/player/", 8),
    ("rules:src/game/screens/growth/", 9),
    ("rules:src/game/screens/equipment/", 9),
    ("src/game/modes/GameManager.", 10),
    ("src/game/startup/", 11),
    ("src/game/battle/", 12),
    ("src/game/screens/shell/FieldShell.", 15),
    ("src/game/screens/", 13),
    ("src/game/modes/", 14),
    ("src/game/script/", 16),
]


def layer(path):
    rules = not os.path.basename(path).startswith("Ui")
    for prefix, n in LAYERS:
        if prefix.startswith("rules:"):
            if rules and path.startswith(prefix[len("rules:"):]):
                return n
        elif path.startswith(prefix):
            return n
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def wrong_way(root):
    found = []
    for f in sorted((root / "src").rglob("*")):
        if f.suffix not in (".h", ".cpp", ".ipp"):
            continue
        rel = f.relative_to(root).as_posix()
        mine = layer(rel)
        if mine is None:
            continue
        for m in INCLUDE.finditer(f.read_text(errors="replace")):
            theirs = layer("src/" + m.group(1))
            if theirs is None:
                continue
            if theirs > mine or (mine <= 1 and theirs <= 1 and mine != theirs):
                found.append(f"{rel}: includes {m.group(1)}, which its layer must not know")
    return found


def unexplained_nulls(root):
    found = []
    for f in sorted((root / "src").rglob("*")):
        if f.suffix not in (".h", ".cpp", ".ipp"):
            continue
        lines = f.read_text(errors="replace").split("\n")
        for i, line in enumerate(lines):
            if "InstanceOrNull()" not in line or "static T* InstanceOrNull" in line:
                continue
            # The word may sit on the line, on the next, or in the comment block above the statement.
            first = i
            while first > 0 and not lines[first - 1].rstrip().endswith((";", "{", "}")) \
                    and not lines[first - 1].strip().startswith("//"):
                first -= 1
            near = [line, lines[i + 1] if i + 1 < len(lines) else ""]
            k = first - 1
            while k >= 0 and lines[k].strip().startswith("//"):
                near.append(lines[k])
                k -= 1
            if not any("Null:" in n for n in near):
                found.append(f"{f.relative_to(root).as_posix()}:{i + 1}: InstanceOrNull() without a `// Null:` word")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = wrong_way(root) + unexplained_nulls(root)
    for p in problems:
        print(p)
    if problems:
        print("Includes point down the layers of docs/architecture.md; an InstanceOrNull() call says, in a"
              " `// Null: ...` comment, when there is none (otherwise call Instance()).")
        return 1
    print("layers: every include points down; every InstanceOrNull() says why")
    return 0


if __name__ == "__main__":
    sys.exit(main())
