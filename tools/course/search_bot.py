#!/usr/bin/env python3
"""A search bot that plays the real game headless and keeps the runs that get furthest.

It makes random patterns of walk keys and sword pulses, replays each through
`leverblade --headless --input FILE --state` (runs are deterministic, so a kept prefix plus a
new pattern always plays the same), scores the end state by how far the run got, and keeps the
best. Two uses:

  try:  from a prefix, R random patterns of F frames each; how many get past a goal x?
        (the difficulty figures: the same seeds and budget with one sword length less)
  beam: grow a whole run chunk by chunk from the title to the win screen, keeping the best few
        runs after every chunk (how the recorded runs are made)

Examples:
  python3 tools/course/search_bot.py try --prefix runs/to_stage2.txt --goal 78 --runs 200 --frames 1200
  python3 tools/course/search_bot.py try --prefix runs/to_stage2.txt --goal 78 --shrink --runs 200
  python3 tools/course/search_bot.py try --stage 3 --length 2 --goal 108 --runs 100 --frames 900
  python3 tools/course/search_bot.py beam --out /tmp/run.txt --until Complete

`try --stage N --length L` starts at stage N's entry point with the sword at length L, set with
the development keys (the stage opened with RightBracket, the sword grown with Equals), so one
stage can be measured at any length without a run that gets there.

Standard library only. Uses at most --jobs processes at once (default 6).
"""
import argparse
import concurrent.futures as cf
import json
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
WALK_KEYS = ["D", "A"]
SWORD_KEYS = ["RightArrow", "LeftArrow"]
STAGE_WIDTH = 30


# ---------------------------------------------------------------- input files

def parse_events(text):
    """The events of an input file as (frame, action, key) triples; frame-time lines are kept
    apart as (frame, 'dt', value)."""
    events = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        events.append((int(words[0]), words[1], " ".join(words[2:])))
    return events


def write_events(events):
    return "".join("%d %s %s\n" % e for e in sorted(events, key=lambda e: e[0]))


def end_frame(events):
    return max((e[0] for e in events), default=0) + 1


def random_pattern(rng, start, frames, walk_bias=0.6):
    """Walk keys held for stretches, sword keys pulsed, all released by the end."""
    events = []
    # The walk: stretches of right, nothing, or left.
    f = start
    while f < start + frames:
        length = rng.randint(10, 60)
        r = rng.random()
        key = "D" if r < walk_bias else ("A" if r > 0.85 else None)
        stop = min(f + length, start + frames - 1)
        if key and stop > f:
            events += [(f, "down", key), (stop, "up", key)]
        f += length
    # The sword: pulses of one key, with rests between.
    f = start
    while f < start + frames:
        r = rng.random()
        key = "RightArrow" if r < 0.6 else ("LeftArrow" if r < 0.85 else None)
        on = rng.randint(3, 25)
        off = rng.randint(2, 20)
        reps = rng.randint(1, 5)
        for _ in range(reps):
            stop = min(f + on, start + frames - 1)
            if key and stop > f:
                events += [(f, "down", key), (stop, "up", key)]
            f += on + off
            if f >= start + frames:
                break
    return events


# ---------------------------------------------------------------- running the game

class Game:
    def __init__(self, binary, dev=False, extra_args=()):
        self.binary = binary
        self.dev = dev
        self.extra = list(extra_args)
        self.data_home = tempfile.mkdtemp(prefix="leverblade-bot-")

    def run(self, events, frames, screenshot=None):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(write_events(events))
            path = f.name
        try:
            cmd = [self.binary, "--headless", "--frames", str(frames), "--input", path, "--state"] + self.extra
            if self.dev:
                cmd.append("--dev")
            if screenshot:
                cmd += ["--screenshot", screenshot]
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=self.data_home)
            out = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=600)
            if out.returncode != 0:
                raise RuntimeError("leverblade failed: " + out.stderr.strip())
            return json.loads(out.stdout.strip().splitlines()[-1])
        finally:
            os.unlink(path)


def progress(state):
    """How far a run got: each sword length is a lap over the course from the start; within a
    lap, the hero's x; a stage's end sequence counts as the end of that lap."""
    if state.get("state") in ("Ending", "Complete"):
        return 10000.0
    length = state.get("sword", {}).get("length", 0)
    x = state.get("player", {}).get("x", 0.0)
    stage = state.get("stage", {})
    lap = length * 1000.0
    if stage.get("complete"):
        return lap + 900.0
    return lap + x


def describe(state):
    p = state.get("player", {})
    return "%s stage %s length %s x %.2f y %.2f time %.2f" % (
        state.get("state"), state.get("stage", {}).get("active"), state.get("sword", {}).get("length"),
        p.get("x", 0), p.get("y", 0), state.get("playtime", 0))


# ---------------------------------------------------------------- the two searches

def content_args(args):
    return ["--content", args.content] if args.content else []


def stage_prefix(stage, length):
    """Before the title is left: open the stage and grow the sword with the development keys."""
    taps = ["RightBracket"] * stage + ["Equals"] * length
    return [(2 + 2 * i, "tap", key) for i, key in enumerate(taps)] + [(70, "tap", "Space")]


def cmd_try(args):
    extra = content_args(args)
    if args.stage is not None:
        prefix = stage_prefix(args.stage, args.length)
        extra += ["--entry", "stage%d" % args.stage]
    else:
        prefix = parse_events(open(args.prefix).read()) if args.prefix else [(70, "tap", "Space")]
    start = args.start if args.start is not None else end_frame(prefix) + 10
    if args.shrink:
        prefix = prefix + [(start - 5, "tap", "Minus")]
    game = Game(args.binary, dev=args.dev or args.shrink or args.stage is not None, extra_args=extra)
    rng = random.Random(args.seed)
    patterns = [random_pattern(rng, start, args.frames) for _ in range(args.runs)]

    def play(i):
        state = game.run(prefix + patterns[i], start + args.frames)
        return i, state

    # The goal is an x on the lap the run starts in; a run that ends the stage has passed it too.
    lap = game.run(prefix, start).get("sword", {}).get("length", 0) * 1000.0
    passed, best = [], None
    with cf.ThreadPoolExecutor(args.jobs) as pool:
        for i, state in pool.map(play, range(args.runs)):
            if progress(state) >= lap + args.goal:
                passed.append(i)
            if best is None or progress(state) > progress(best[1]):
                best = (i, state)
    print("seed %d, %d runs of %d frames from frame %d%s: %d passed x >= %.2f (%.1f %%)" % (
        args.seed, args.runs, args.frames, start, " with the sword one length shorter" if args.shrink else "",
        len(passed), args.goal,
        100.0 * len(passed) / max(1, args.runs)))
    print("best: run %d: %s" % (best[0], describe(best[1])))
    if passed:
        print("passing runs: " + " ".join(str(i) for i in passed[:20]))
    if args.out:
        keep = passed[0] if passed else best[0]
        with open(args.out, "w") as f:
            f.write(write_events(prefix + patterns[keep]))
        print("wrote " + args.out)
    return 0


def cmd_beam(args):
    prefix = parse_events(open(args.prefix).read()) if args.prefix else [(70, "tap", "Space")]
    game = Game(args.binary, dev=args.dev, extra_args=content_args(args))
    rng = random.Random(args.seed)
    start = end_frame(prefix) + 1
    beam = [(prefix, start, None)]
    rounds = 0
    with cf.ThreadPoolExecutor(args.jobs) as pool:
        while rounds < args.max_rounds:
            rounds += 1
            candidates = []
            for events, at, _ in beam:
                for _ in range(args.children):
                    chunk = rng.randint(args.chunk // 2, args.chunk)
                    candidates.append((events + random_pattern(rng, at, chunk, args.walk_bias), at + chunk))
            results = list(pool.map(lambda c: (c, game.run(c[0], c[1])), candidates))
            score = progress
            if args.window:
                # Stop in front of an obstacle, standing: runs that went past the window rank last.
                lo, hi = args.window
                score = lambda st: progress(st) if st.get("player", {}).get("x", 0) <= hi else -1.0
            results.sort(key=lambda r: (-score(r[1]), r[0][1]))
            # Keep the best few, but not two that ended in nearly the same place.
            beam, seen = [], []
            for (events, at), state in results:
                key = round(progress(state), 0)
                if key in seen:
                    continue
                seen.append(key)
                beam.append((events, at, state))
                if len(beam) >= args.width:
                    break
            top = beam[0][2]
            print("round %d frame %d: %s" % (rounds, beam[0][1], describe(top)), flush=True)
            if args.out:
                with open(args.out, "w") as f:
                    f.write(write_events(beam[0][0]))
            done = top.get("state") == args.until if args.until else False
            if not done and args.until_length is not None:
                done = top.get("sword", {}).get("length", 0) >= args.until_length and not top.get("stage", {}).get("complete")
            if not done and args.until_x is not None:
                done = top.get("player", {}).get("x", 0) >= args.until_x
            if not done and args.window:
                p = top.get("player", {})
                done = args.window[0] <= p.get("x", 0) <= args.window[1] and p.get("grounded")
            if done:
                break
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "leverblade"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--content", help="another content folder (a probe course)")
    sub = ap.add_subparsers(dest="cmd", required=True)
    t = sub.add_parser("try")
    t.add_argument("--prefix")
    t.add_argument("--start", type=int)
    t.add_argument("--stage", type=int, help="start at this stage's entry point (development keys)")
    t.add_argument("--length", type=int, default=0, help="with --stage: the sword's length")
    t.add_argument("--runs", type=int, default=200)
    t.add_argument("--frames", type=int, default=1200)
    t.add_argument("--goal", type=float, default=0)
    t.add_argument("--shrink", action="store_true", help="tap Minus (--dev) first: one sword length less")
    t.add_argument("--dev", action="store_true")
    t.add_argument("--out")
    b = sub.add_parser("beam")
    b.add_argument("--prefix")
    b.add_argument("--out")
    b.add_argument("--width", type=int, default=4)
    b.add_argument("--children", type=int, default=8)
    b.add_argument("--chunk", type=int, default=120)
    b.add_argument("--walk-bias", type=float, default=0.6)
    b.add_argument("--max-rounds", type=int, default=400)
    b.add_argument("--until", help="stop when the state is this (e.g. Complete)")
    b.add_argument("--until-length", type=int)
    b.add_argument("--until-x", type=float)
    b.add_argument("--dev", action="store_true")
    b.add_argument("--window", type=float, nargs=2, help="stop standing with x in this range")
    args = ap.parse_args()
    return cmd_try(args) if args.cmd == "try" else cmd_beam(args)


if __name__ == "__main__":
    sys.exit(main())
