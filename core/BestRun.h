#pragma once
// The best run, kept beside the settings: a replay of the session that set the record (the
// replay header and every input up to the win screen) and the hero as it was drawn in every
// frame of the run, which is all the ghost needs to run beside the player: nothing is simulated
// twice. The file is plain text that --replay plays as it is:
//
//   #! leverblade-replay 2            the replay header (platform/input/replay_header.h)
//   #! version 0.1.0
//   #! content 3f2a9c0e1b7d4a65
//   #! seed 12345
//   #! binding SwordLeft LeftArrow    the bindings the session began with, one line each
//   # The best run ...                a comment on what follows
//   70 tap Space                      the input, as --record writes it
//   ...
//   #@ best-run 1 time 337.4500 poses 20247
//   #@ 0.0167 2.000 0.000 1 115.0 0   run time, x, y, facing (1 right, -1 left), blade angle, length
//
// The "#@" lines are comments to the input grammar; the first one says how many follow, so a
// file cut short is known.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/replay_header.h"

// The hero as drawn at one moment of a run: its feet, which way it faces, and its sword.
struct GhostPose {
    double time = 0;  // run time, seconds
    float x = 0, y = 0;
    int facing = 1;         // 1 right, -1 left
    float bladeAngle = 0;   // the blade's world rotation, degrees counter-clockwise
    int swordLength = 0;
};

struct BestRun {
    engine::ReplayHeader header;
    double time = 0;    // the record, seconds
    std::string input;  // the input lines, as the recorder wrote them
    std::vector<GhostPose> poses;  // in order of run time
};

// The file's text.
std::string BestRunText(const BestRun& run);
// Reads a file's text back; false, with `error` saying what is wrong, for anything that is not
// a whole best run (no header, no or too few poses, a number that is not one, poses out of
// order, input the grammar refuses).
bool ParseBestRun(const std::string& text, BestRun& run, std::string& error);

// Where the ghost is at run time `time`: between the two poses around it (the blade turned the
// short way), held at the first before the run's first pose and at the last after its end.
// Nothing for a run without poses.
std::optional<GhostPose> PoseAt(const std::vector<GhostPose>& poses, double time);
