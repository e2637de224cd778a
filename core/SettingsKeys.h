#pragma once
// Every value the game keeps between launches: its key in the settings store, how it is stored
// and its default. This is the one table of keys; owners name their keys from it and read and
// write them through core/Settings.h, which checks each value against its kind.
//
// To add a setting: one line below in its owner's group, and the same name in `kAll`.
namespace SettingsKeys {

enum class Kind {
    Bool,     // stored as 1 or 0; only exactly 1 reads as true
    Int,      // any 32-bit integer
    KeyCode,  // a key code of the fixed numbering (1 to 509)
    Volume,   // 0 to 1; values outside are clamped
    Seconds,  // a time from 0 to 100 hours; values outside are refused
};

struct Key {
    const char* name;
    Kind kind;
    double defaultValue;
};

// Main: timer options and the record.
inline constexpr Key Milliseconds{"Milliseconds", Kind::Bool, 0};
inline constexpr Key BestTimeSetting{"BestTimeSetting", Kind::Bool, 1};
inline constexpr Key BestTimeValue{"BestTimeValue", Kind::Seconds, 0};
inline constexpr Key LapCounter{"LapCounter", Kind::Bool, 0};
// Main: the run's splits on the HUD and the win screen, and the record's run cut into its five
// segments (kept with the record; none kept means the record came before splits).
inline constexpr Key Splits{"Splits", Kind::Bool, 1};
inline constexpr Key BestSplits[] = {
    {"BestSplit1", Kind::Seconds, 0}, {"BestSplit2", Kind::Seconds, 0}, {"BestSplit3", Kind::Seconds, 0},
    {"BestSplit4", Kind::Seconds, 0}, {"BestSplit5", Kind::Seconds, 0},
};
// SplitTimerLink: an outside split timer on this machine follows the run (off unless asked for);
// a port outside 1 to 65535 reads as the default.
inline constexpr Key SplitTimer{"SplitTimer", Kind::Bool, 0};
inline constexpr Key SplitTimerPort{"SplitTimerPort", Kind::Int, 16834};
// InputDisplayUI: the walk and sword keys shown as they are held, for videos.
inline constexpr Key InputDisplay{"InputDisplay", Kind::Bool, 0};
// GhostRunner: the best run's hero drawn beside the player's.
inline constexpr Key Ghost{"Ghost", Kind::Bool, 0};
// AudioManager: global volumes, written without an explicit save.
inline constexpr Key SfxVol{"SfxVol", Kind::Volume, 1};
inline constexpr Key MusicVol{"MusicVol", Kind::Volume, 1};
// CameraController: look-ahead and shake switches.
inline constexpr Key CamPredictive{"CamPredictive", Kind::Bool, 1};
inline constexpr Key CamShake{"CamShake", Kind::Bool, 1};
// PlayerController: the key bindings, as key codes.
inline constexpr Key MoveLeft{"MoveLeft", Kind::KeyCode, 97};      // A
inline constexpr Key MoveRight{"MoveRight", Kind::KeyCode, 100};   // D
inline constexpr Key SwordLeft{"SwordLeft", Kind::KeyCode, 276};   // LeftArrow
inline constexpr Key SwordRight{"SwordRight", Kind::KeyCode, 275}; // RightArrow
inline constexpr Key Checkpoint{"Checkpoint", Kind::KeyCode, 114}; // R
inline constexpr Key FullReset{"FullReset", Kind::KeyCode, 48};    // Alpha0
// PlayerController: two more bindings players expect, stored the same way.
inline constexpr Key Interact{"Interact", Kind::KeyCode, 101};     // E
inline constexpr Key Drink{"Drink", Kind::KeyCode, 113};           // Q
// Every binding: a recording keeps them in its header, so it replays whatever keys are bound then.
inline constexpr Key kBindings[] = {MoveLeft, MoveRight, SwordLeft, SwordRight, Checkpoint, FullReset, Interact, Drink};
// AchievementManager: one key per achievement, 1 once it has been earned (never written back to 0).
constexpr const char* AchievementPrefix = "Achievement.";  // + the id's name: "Achievement.COMPLETE_STAGE_1"
constexpr int AchievementDefault = 0;
inline constexpr Key AchievementKeys[] = {
    {"Achievement.COMPLETE_STAGE_1", Kind::Bool, 0},   {"Achievement.COMPLETE_STAGE_2", Kind::Bool, 0},
    {"Achievement.COMPLETE_STAGE_3", Kind::Bool, 0},   {"Achievement.COMPLETE_STAGE_4", Kind::Bool, 0},
    {"Achievement.COMPLETE_STAGE_5", Kind::Bool, 0},   {"Achievement.TIME_SUB_10", Kind::Bool, 0},
    {"Achievement.TIME_SUB_5", Kind::Bool, 0},         {"Achievement.TIME_SUB_4", Kind::Bool, 0},
    {"Achievement.TIME_SUB_3_30", Kind::Bool, 0},      {"Achievement.TIME_SUB_3", Kind::Bool, 0},
    {"Achievement.EXTRA_DRAGON_HEAD", Kind::Bool, 0},  {"Achievement.EXTRA_LENGTH_2_TOP_PATH", Kind::Bool, 0},
    {"Achievement.EXTRA_SKIP_STAGE_4", Kind::Bool, 0},
};
// The window: fullscreen or not, kept across launches.
inline constexpr Key Fullscreen{"Fullscreen", Kind::Bool, 0};

inline constexpr Key kAll[] = {
    Milliseconds, BestTimeSetting, BestTimeValue, LapCounter,
    Splits, BestSplits[0], BestSplits[1], BestSplits[2], BestSplits[3], BestSplits[4],
    SplitTimer, SplitTimerPort, InputDisplay, Ghost,
    SfxVol, MusicVol,
    CamPredictive, CamShake,
    MoveLeft, MoveRight, SwordLeft, SwordRight, Checkpoint, FullReset, Interact, Drink,
    Fullscreen,
    AchievementKeys[0], AchievementKeys[1], AchievementKeys[2], AchievementKeys[3], AchievementKeys[4],
    AchievementKeys[5], AchievementKeys[6], AchievementKeys[7], AchievementKeys[8], AchievementKeys[9],
    AchievementKeys[10], AchievementKeys[11], AchievementKeys[12],
};

// A stored bool: true only for exactly 1.
inline bool IntToBool(int v) { return v == 1; }
inline int BoolToInt(bool b) { return b ? 1 : 0; }
}  // namespace SettingsKeys
