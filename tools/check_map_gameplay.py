#!/usr/bin/env python3
"""Compares what the game plays on between two folders of map templates (default: resources/maps in git HEAD
and in the working tree): the stages, the water volume, the cloud and background counts (they draw from the
seeded random) and every object that has a tag, a collider, a body or a prop, with its place in the tree.
Looks and pure scenery may differ; anything else is printed and the exit code is 1.

    tools/check_map_gameplay.py [OLD_DIR NEW_DIR]
"""
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
KEYS = ("tag", "position", "rotation", "collider", "body", "prop", "rotateAmount")


def functional(objects, path=""):
    out = []
    for o in objects:
        here = f"{path}/{o['name']}"
        children = functional(o.get("children", []), here)
        if any(k in o for k in ("tag", "collider", "body", "prop")) or children:
            out.append((here, {k: o.get(k) for k in KEYS}))
        out += children
    return out


def gameplay(m):
    water = {k: m["water"][k] for k in ("left", "right", "depth")}
    return {"id": m["id"], "name": m["name"], "stages": m["stages"], "water": water,
            "clouds": m.get("clouds", {}).get("count"),
            "backgrounds": [m["backgrounds"]["auto"], len(m["backgrounds"]["pictures"])] if "backgrounds" in m else None,
            "objects": functional(m["objects"])}


def load(folder, i):
    if folder is None:
        text = subprocess.run(["git", "-C", str(ROOT), "show", f"HEAD:resources/maps/{i}.json"], check=True,
                              capture_output=True, text=True).stdout
        return json.loads(text)
    return json.loads((pathlib.Path(folder) / f"{i}.json").read_text())


def main():
    old_dir, new_dir = (sys.argv[1], sys.argv[2]) if len(sys.argv) == 3 else (None, ROOT / "resources" / "maps")
    bad = 0
    for i in range(10):
        a, b = gameplay(load(old_dir, i)), gameplay(load(new_dir, i))
        for key in a:
            if json.dumps(a[key], sort_keys=True) != json.dumps(b[key], sort_keys=True):
                print(f"map {i}: {key} differs")
                bad += 1
    print("gameplay data identical" if not bad else f"{bad} differences")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
