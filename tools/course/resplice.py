#!/usr/bin/env python3
"""Grafts the inputs of one recorded run (the donor) onto another from a given frame on, and cuts
them in anew wherever the hero has drifted from where the donor's hero was.

Runs are deterministic but the physics is not forgiving: the donor's inputs, played from a state
that is only close to the donor's, follow its way for a while and then drift. So, round by round,
the graft is tried at a spread of frames; at each, the donor frame whose hero stood closest (feet
and blade angle, from the pose lines of its best-run file) is found, the donor's inputs from there
are put in its place (keys held by the one and not the other pressed or let go at the cut), and
the graft that is furthest ahead of the donor's pace a few seconds later is kept.

  python3 tools/course/resplice.py --donor tests/runs/slow.txt --from 9772 \\
      --base tests/runs/slow.txt --cut 9557 --at 9594 --out /tmp/good.txt

grafts the slow run's last lap after its checkpoint return onto its own start of that lap
(its inputs before 9557, when the walk to the shop begins), without the walk to the shop. Prints each round's lead (frames ahead of the donor) and, at the
end, the time of the result. Standard library only; at most --jobs games at once.
"""
import argparse
import bisect
import concurrent.futures as cf
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import search_bot as bot  # noqa: E402


def held_at(events, frame):
    held = set()
    for f, action, key in sorted(events, key=lambda e: e[0]):
        if f >= frame:
            break
        if action == "down":
            held.add(key)
        elif action == "up":
            held.discard(key)
    return held


def graft(base, at, donor, frm, cut=None):
    """base's events before `cut` (or `at`), then the donor's from `frm` on, moved to start at
    `at`."""
    cut = at if cut is None else cut
    had, wants = held_at(base, cut), held_at(donor, frm)
    return ([e for e in base if e[0] < cut] + [(at, "up", k) for k in sorted(had - wants)]
            + [(at, "down", k) for k in sorted(wants - had)]
            + [(f - frm + at, a, k) for f, a, k in donor if f >= frm])


def donor_poses(binary, donor_path):
    """The donor's hero in every frame of its run: (x, y, blade angle) by run time, and the
    frame the run time starts from (the run must win in a fresh settings folder, as a record)."""
    home = tempfile.mkdtemp(prefix="leverblade-resplice-")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=home)
    subprocess.run([binary, "--headless", "--frames", "20000", "--input", donor_path], env=env,
                   check=True, capture_output=True)
    poses = []
    with open(os.path.join(home, "Leverblade", "Leverblade", "best_run.txt")) as f:
        for line in f:
            if line.startswith("#@ ") and not line.startswith("#@ best-run"):
                w = line.split()
                poses.append((float(w[2]), float(w[3]), float(w[5])))
    shutil.rmtree(home, ignore_errors=True)
    return poses


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(bot.ROOT, "build", "leverblade"))
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--donor", required=True, help="the run whose inputs are grafted")
    ap.add_argument("--from", dest="frm", type=int, required=True, help="the donor's first frame to graft")
    ap.add_argument("--base", required=True, help="the run the graft goes onto")
    ap.add_argument("--at", type=int, required=True, help="the base's frame the graft starts at")
    ap.add_argument("--cut", type=int, help="the base's inputs before this frame only (default --at)")
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    donor = bot.parse_events(open(args.donor).read())
    game = bot.Game(args.binary)
    poses = donor_poses(args.binary, args.donor)
    # Run time and frames keep step from --from on (one lap, no sequence that stops the clock).
    offset = args.frm - round(game.run(donor, args.frm + 1)["playtime"] * 60)
    last = len(poses) - 1 + offset
    reach, best_x = [], -1e9
    for g in range(args.frm, last):
        best_x = max(best_x, poses[g - offset][0])
        reach.append(best_x)

    def lead(state, frame):
        """Frames ahead of the donor: when the donor's hero first got as far as this one."""
        if state.get("state") in ("Ending", "Complete") or state.get("stage", {}).get("complete"):
            return last - frame
        return args.frm + bisect.bisect_left(reach, state["player"]["x"]) - frame

    def nearest(state, lo, hi, k=3):
        p, a = state["player"], state["sword"]["angle"]
        scored = []
        for g in range(max(lo, args.frm), min(hi, last)):
            x, y, ang = poses[g - offset]
            scored.append((math.hypot(x - p["x"], y - p["y"]) + abs((ang - a + 180) % 360 - 180) / 90.0, g))
        picked = []
        for _, g in sorted(scored):
            if all(abs(g - h) > 3 for h in picked):
                picked.append(g)
            if len(picked) == k:
                break
        return picked

    run = graft(bot.parse_events(open(args.base).read()), args.at, donor, args.frm, args.cut)
    start = args.at + 25
    with cf.ThreadPoolExecutor(args.jobs) as pool:
        for r in range(args.rounds):
            cuts = list(range(start, start + 400, 25))
            states = list(pool.map(lambda f: game.run(run, f + 1), cuts))
            tries = [(f, g) for f, s in zip(cuts, states)
                     if s["state"] == "Game" and not s["stage"]["complete"] for g in nearest(s, f - 100, f + 500)]
            if not tries:
                break

            def score(t):
                events = graft(run, t[0], donor, t[1])
                return min(lead(game.run(events, h), h) for h in (t[0] + 300, t[0] + 700)), t, events

            got, (f, g), events = max(pool.map(score, tries), key=lambda s: s[0])
            run, start = events, f + 150
            print("round %d: frame %d from the donor's %d, %d frames ahead" % (r, f, g, got), flush=True)
    end = game.run(run, bot.end_frame(run) + 1000)
    print("the result: " + bot.describe(end))
    with open(args.out, "w") as f:
        f.write(bot.write_events(run))
    return 0


if __name__ == "__main__":
    sys.exit(main())
