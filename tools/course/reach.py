#!/usr/bin/env python3
"""Whether a sword length reaches a place that is not on the way forward, such as the top of the
second stage's chimney, with the search bot's random walk keys and sword pulses.

The run starts at a stage's entry point with the sword at a given length (the development keys,
as the bot's `try --stage`), walks left or right for a while to stand where the tries begin, and
then plays R random patterns of F frames. A try reaches the place when its end state has the hero
standing in the box, or when it picked up the pickup that lies there (its hit points grew).

  python3 tools/course/reach.py --stage 3 --length 1 --walk A 230 --box 83.5 85 5.9 7.2 \\
      --runs 200 --frames 1200 --seeds 1 2 3

(the chimney of the second stage, entered from the right under its hanging wall; its top holds
a tonic that adds a hit point). Standard library only; at most --jobs games at once.
"""
import argparse
import concurrent.futures as cf
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import search_bot as bot  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(bot.ROOT, "build", "leverblade"))
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--stage", type=int, required=True, help="the entry point the run starts at")
    ap.add_argument("--length", type=int, required=True, help="the sword's length")
    ap.add_argument("--walk", nargs=2, metavar=("KEY", "FRAMES"), help="walk this way first (A or D)")
    ap.add_argument("--box", type=float, nargs=4, metavar=("X0", "X1", "Y0", "Y1"), required=True,
                    help="the place, in world units (x of the course, y of the feet)")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--frames", type=int, default=1200)
    ap.add_argument("--seeds", type=int, nargs="+", default=[1])
    ap.add_argument("--walk-bias", type=float, default=0.5, help="share of walk stretches to the right")
    args = ap.parse_args()

    prefix = bot.stage_prefix(args.stage, args.length)
    start = bot.end_frame(prefix) + 20
    if args.walk:
        key, frames = args.walk[0], int(args.walk[1])
        prefix += [(start, "down", key), (start + frames, "up", key)]
        start += frames + 30
    game = bot.Game(args.binary, dev=True, extra_args=["--entry", "stage%d" % args.stage])
    at = game.run(prefix, start)
    hp = at["player"]["maxHp"]
    print("tries start at x %.2f y %.2f, sword length %d" % (
        at["player"]["x"], at["player"]["y"], at["sword"]["length"]))
    x0, x1, y0, y1 = args.box

    def reached(state):
        p = state["player"]
        return p["maxHp"] > hp or (x0 <= p["x"] <= x1 and y0 <= p["y"] <= y1)

    for seed in args.seeds:
        rng = random.Random(seed)
        patterns = [bot.random_pattern(rng, start, args.frames, args.walk_bias) for _ in range(args.runs)]
        with cf.ThreadPoolExecutor(args.jobs) as pool:
            states = list(pool.map(lambda p: game.run(prefix + p, start + args.frames), patterns))
        hits = [i for i, s in enumerate(states) if reached(s)]
        top = max(states, key=lambda s: s["player"]["y"])
        print("seed %d, %d tries of %d frames: %d reached the place%s; highest end: x %.2f y %.2f" % (
            seed, args.runs, args.frames, len(hits), (" (tries %s)" % " ".join(map(str, hits[:10]))) if hits else "",
            top["player"]["x"], top["player"]["y"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
