#!/usr/bin/env python3
"""Measures how a stage separates the sword lengths under a changed layout or changed tuning,
without touching the shipped content.

It copies content/ to a scratch folder, writes the course there with make_course.py (its --set
values), changes fields of the base scene's components (--tune), and runs the search bot's `try`
for every length and seed with the same budget. One line per probe, e.g.

  stage 3 goal 108 [S3_WALL=5.3; Player/Sword:Sword._swordMassIncrement=0.05] 100x900: L3 6/8  L2 0/0

where "6/8" are the passing runs for seeds 1 and 2.

Examples:
  python3 tools/course/probe.py --stage 3 --goal 108 --lengths 3 2 --set S3_WALL=5.3
  python3 tools/course/probe.py --stage 4 --goal 126 --lengths 4 3 \\
      --tune Player/Sword:Sword._swordMassIncrement=0.05 --tune Player:PlayerActor._maxRiseSpeed=10

--tune PATH:TYPE.FIELD=VALUE names a scene object of content/scenes/base.json by a path of names,
one of its components by type, and a field; the value is read as JSON (a bare word as a string).
Standard library only; the bot runs at most --jobs games at once.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def find_object(objects, path):
    """The first object, at any depth, reached by a path of names ("Player/Sword") through
    "children"."""
    first, *rest = path.split("/")
    stack = list(objects)
    while stack:
        obj = stack.pop(0)
        if obj.get("name") == first:
            found = obj
            for name in rest:
                found = next((o for o in found.get("children", []) if o.get("name") == name), None)
                if found is None:
                    break
            if found is not None:
                return found
        stack[0:0] = obj.get("children", [])
    raise SystemExit("probe.py: no scene object " + path)


def parse_tune(item):
    m = re.fullmatch(r"([^:]+):(\w+)\.(\w+)=(.*)", item)
    if not m:
        raise SystemExit("probe.py: --tune wants PATH:TYPE.FIELD=VALUE, got " + item)
    path, kind, field, text = m.groups()
    try:
        value = json.loads(text)
    except ValueError:
        value = text
    return path, kind, field, value


def apply_tunes(scene_file, tunes):
    with open(scene_file) as f:
        scene = json.load(f)
    for path, kind, field, value in tunes:
        obj = find_object(scene["objects"], path)
        comp = next((c for c in obj.get("components", []) if c.get("type") == kind), None)
        if comp is None:
            raise SystemExit("probe.py: %s has no %s component" % (path, kind))
        comp[field] = value
    with open(scene_file, "w") as f:
        json.dump(scene, f, indent=1)


def passed_runs(args, content, length, seed):
    cmd = [sys.executable, os.path.join(HERE, "search_bot.py"), "--binary", args.binary, "--jobs", str(args.jobs),
           "--seed", str(seed), "--content", content, "try", "--stage", str(args.stage), "--length", str(length),
           "--goal", str(args.goal), "--runs", str(args.runs), "--frames", str(args.frames)]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    m = re.search(r": (\d+) passed", out)
    if not m:
        raise SystemExit("probe.py: the search bot said nothing about passing runs:\n" + out)
    return int(m.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "leverblade"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--stage", type=int, required=True)
    ap.add_argument("--goal", type=float, required=True, help="an x on the stage's lap, as for the bot's try")
    ap.add_argument("--lengths", type=int, nargs="+", required=True, help="sword lengths to try, e.g. 3 2")
    ap.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    ap.add_argument("--runs", type=int, default=100)
    ap.add_argument("--frames", type=int, default=900)
    ap.add_argument("--set", action="append", default=[], metavar="NAME=VALUE", help="a layout constant")
    ap.add_argument("--tune", action="append", default=[], metavar="PATH:TYPE.FIELD=VALUE",
                    help="a field of a component in the base scene")
    args = ap.parse_args()
    tunes = [parse_tune(t) for t in args.tune]

    scratch = tempfile.mkdtemp(prefix="leverblade-probe-")
    try:
        content = os.path.join(scratch, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        make = [sys.executable, os.path.join(HERE, "make_course.py"), "--out",
                os.path.join(content, "scenes", "course.json")]
        for item in args.set:
            make += ["--set", item]
        subprocess.run(make, check=True)
        apply_tunes(os.path.join(content, "scenes", "base.json"), tunes)
        cells = []
        for length in args.lengths:
            counts = [passed_runs(args, content, length, seed) for seed in args.seeds]
            cells.append("L%d %s" % (length, "/".join(str(n) for n in counts)))
        print("stage %d goal %g [%s] %dx%d, seeds %s: %s" % (
            args.stage, args.goal, "; ".join(args.set + args.tune), args.runs, args.frames,
            ",".join(str(s) for s in args.seeds), "  ".join(cells)), flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
