#include "core/BestRun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/input/script_input.h"

namespace {
constexpr const char* kPoseMark = "#@";
// Written under the header; read back, they are left out of the input, so a file written from
// one it read is the same file.
constexpr const char* kComment[] = {
    "# The best run, kept by leverblade: --replay plays it; the #@ lines are the hero as it was drawn",
    "# in every frame of the run (run time, x, y, facing, blade angle, sword length), for its ghost.",
};
bool IsOurComment(const std::string& line) {
    for (const char* c : kComment)
        if (line == c) return true;
    return false;
}

// Reads the numbers of a pose line; false for anything else on it.
bool ReadPose(const char* text, GhostPose& pose) {
    char* end = nullptr;
    auto number = [&](double& out) {
        out = std::strtod(text, &end);
        if (end == text || !std::isfinite(out)) return false;
        text = end;
        return true;
    };
    double x, y, facing, angle, length;
    if (!number(pose.time) || !number(x) || !number(y) || !number(facing) || !number(angle) || !number(length)) return false;
    while (*text == ' ' || *text == '\t' || *text == '\r') ++text;
    if (*text != '\0') return false;
    if ((facing != 1 && facing != -1) || length < 0 || length > 99 || length != std::floor(length) || pose.time < 0)
        return false;
    pose.x = static_cast<float>(x);
    pose.y = static_cast<float>(y);
    pose.facing = static_cast<int>(facing);
    pose.bladeAngle = static_cast<float>(angle);
    pose.swordLength = static_cast<int>(length);
    return true;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A whole number of 10^-N as printf's "%.Nf" writes it, the point put in.
char* WriteUnits(char* at, char* end, bool negative, unsigned long long units, int decimals) {
    static constexpr unsigned long long kScale[] = {1, 10, 100, 1000, 10000};
    if (negative) *at++ = '-';  // printf's "-0.000" for minus zero and what rounds to it
    at = std::to_chars(at, end, units / kScale[decimals]).ptr;
    if (decimals > 0) {
        *at++ = '.';
        unsigned long long fraction = units % kScale[decimals];
        for (int i = decimals; i > 0; --i, fraction /= 10) at[i - 1] = static_cast<char>('0' + fraction % 10);
        at += decimals;
    }
    return at;
}

// A float as printf's "%.Nf" writes it, N up to 4. A float times 10^N is a double exactly (24
// bits of the float and at most 10 of the power's odd part), so rounding that to a whole number
// rounds the exact value, ties to even, as printf does. Numbers too large for that go through
// to_chars.
char* WriteFixed(char* at, char* end, float value, int decimals) {
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    double scaled = std::fabs(static_cast<double>(value)) * kScale[decimals];
    if (!(scaled < 1e15)) return std::to_chars(at, end, static_cast<double>(value), std::chars_format::fixed, decimals).ptr;
    return WriteUnits(at, end, std::signbit(value), static_cast<unsigned long long>(std::nearbyint(scaled)), decimals);
}

// A double as printf's "%.4f" writes it. A double times 10^4 need not be a double, so the exact
// product is made in whole numbers: 10^4 is 625 times 2^4, the 53 bits of the double's mantissa
// times 625 fit in 63, and the power of two only moves the point. The bits below the point are
// dropped with the rounding of printf, ties to even. Numbers of 10^14 and more go through
// to_chars, as does what is not finite.
char* WriteFixed4(char* at, char* end, double value) {
    if (!(std::fabs(value) < 1e14)) return std::to_chars(at, end, value, std::chars_format::fixed, 4).ptr;
    int exponent = 0;
    double fraction = std::frexp(std::fabs(value), &exponent);  // |value| = fraction * 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // |value| * 10^4 = mantissa * 625 / 2^shift, and shift > 0 below 10^14.
    int shift = 53 - exponent - 4;
    std::uint64_t scaled = mantissa * 625u;
    std::uint64_t units = 0;
    if (shift < 64) {
        std::uint64_t whole = scaled >> shift;
        std::uint64_t rest = scaled - (whole << shift);
        std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (whole & 1))) ++whole;
        units = whole;
    }  // else below half of 10^-4: rounds to 0
    return WriteUnits(at, end, std::signbit(value), units, 4);
}
}  // namespace

std::string BestRunText(const BestRun& run) {
    std::string text = engine::ReplayHeaderText(run.header);
    for (const char* c : kComment) text += std::string(c) + "\n";
    text += run.input;
    if (!text.empty() && text.back() != '\n') text += '\n';
    char line[160];
    std::snprintf(line, sizeof line, "%s best-run 1 time %.4f poses %zu\n", kPoseMark, run.time, run.poses.size());
    text += line;
    text.reserve(text.size() + run.poses.size() * 40);
    // Written in the frame the run is won, a pose for every frame of it: the same characters as
    // printf's "%.4f %.3f %.3f %d %.1f %d", several times faster (to_chars, where the numbers
    // above take it, is defined to write what printf writes).
    char pose[1024];  // room for the longest numbers a double and floats can be written as
    for (const GhostPose& p : run.poses) {
        char* at = pose;
        char* end = pose + sizeof pose;
        auto put = [&](char c) { *at++ = c; };
        auto fixed4 = [&](double v) {
            put(' ');
            at = WriteFixed4(at, end, v);
        };
        auto single = [&](float v, int decimals) {
            put(' ');
            at = WriteFixed(at, end, v, decimals);
        };
        auto whole = [&](int v) {
            put(' ');
            at = std::to_chars(at, end, v).ptr;
        };
        put(kPoseMark[0]);
        put(kPoseMark[1]);
        fixed4(p.time);
        single(p.x, 3);
        single(p.y, 3);
        whole(p.facing);
        single(p.bladeAngle, 1);
        whole(p.swordLength);
        put('\n');
        text.append(pose, at);
    }
    return text;
}

bool ParseBestRun(const std::string& text, BestRun& run, std::string& error) {
    run = BestRun{};
    if (!engine::ReadReplayHeader(text, "the best run", run.header, error)) return false;
    if (!run.header.present) {
        error = "it has no replay header";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    long declared = -1;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.rfind(kPoseMark, 0) != 0) {
            // The header and our own comment are written anew; the rest is the input.
            if (line.rfind("#!", 0) != 0 && !IsOurComment(line)) run.input += line + "\n";
            continue;
        }
        const char* rest = line.c_str() + 2;
        if (declared < 0) {
            char time[64] = {};
            int format = 0;
            long count = 0;
            char tail = 0;
            if (std::sscanf(rest, " best-run %d time %63s poses %ld %c", &format, time, &count, &tail) != 3 || format != 1 ||
                count < 1) {
                error = "line " + std::to_string(lineNumber) + ": expected \"#@ best-run 1 time SECONDS poses COUNT\"";
                return false;
            }
            char* end = nullptr;
            run.time = std::strtod(time, &end);
            if (*end != '\0' || !(run.time > 0) || !std::isfinite(run.time)) {
                error = "line " + std::to_string(lineNumber) + ": the run's time is not a time";
                return false;
            }
            declared = count;
            run.poses.reserve(static_cast<size_t>(std::min(count, 10'000'000L)));
            continue;
        }
        GhostPose pose;
        if (!ReadPose(rest, pose)) {
            error = "line " + std::to_string(lineNumber) + ": expected a pose: run time, x, y, facing (1 or -1), blade angle, sword length";
            return false;
        }
        if (!run.poses.empty() && pose.time < run.poses.back().time) {
            error = "line " + std::to_string(lineNumber) + ": a pose earlier than the one before it";
            return false;
        }
        run.poses.push_back(pose);
    }
    if (declared < 0) {
        error = "it holds no poses of the hero";
        return false;
    }
    if (static_cast<long>(run.poses.size()) != declared) {
        error = "it has " + std::to_string(run.poses.size()) + " poses of the " + std::to_string(declared) + " it names: cut short?";
        return false;
    }
    engine::InputScript script;
    std::string inputError;
    if (!script.Parse(run.input, inputError, "the best run's input")) {
        error = inputError;
        return false;
    }
    return true;
}

std::optional<GhostPose> PoseAt(const std::vector<GhostPose>& poses, double time) {
    if (poses.empty()) return std::nullopt;
    auto after = std::upper_bound(poses.begin(), poses.end(), time,
                                  [](double t, const GhostPose& p) { return t < p.time; });
    if (after == poses.begin()) return poses.front();
    if (after == poses.end()) return poses.back();
    const GhostPose& a = *(after - 1);
    const GhostPose& b = *after;
    float t = b.time > a.time ? static_cast<float>((time - a.time) / (b.time - a.time)) : 0.0f;
    GhostPose pose = a;
    pose.time = time;
    pose.x = Lerp(a.x, b.x, t);
    pose.y = Lerp(a.y, b.y, t);
    float turn = std::remainder(b.bladeAngle - a.bladeAngle, 360.0f);
    pose.bladeAngle = a.bladeAngle + turn * t;
    return pose;
}
