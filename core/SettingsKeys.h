#pragma once
// Every value the game keeps between launches: its key in the settings store and its default.
// Owners read their keys on their first frame and write them when the player changes them.
namespace SettingsKeys {
// Main: timer options and the record (bools are stored as 1 or 0; only exactly 1 reads as true).
constexpr const char* Milliseconds = "Milliseconds";       constexpr int MillisecondsDefault = 0;
constexpr const char* BestTimeSetting = "BestTimeSetting"; constexpr int BestTimeSettingDefault = 1;
constexpr const char* BestTimeValue = "BestTimeValue";     constexpr float BestTimeValueDefault = 0.0f;
constexpr const char* LapCounter = "LapCounter";           constexpr int LapCounterDefault = 0;
// AudioManager: global volumes, 0..1, written without an explicit save.
constexpr const char* SfxVol = "SfxVol";                   constexpr float SfxVolDefault = 1.0f;
constexpr const char* MusicVol = "MusicVol";               constexpr float MusicVolDefault = 1.0f;
// CameraController: look-ahead and shake switches.
constexpr const char* CamPredictive = "CamPredictive";     constexpr int CamPredictiveDefault = 1;
constexpr const char* CamShake = "CamShake";               constexpr int CamShakeDefault = 1;
// PlayerController: the six key bindings, as key codes.
constexpr const char* MoveLeft = "MoveLeft";               constexpr int MoveLeftDefault = 97;     // A
constexpr const char* MoveRight = "MoveRight";             constexpr int MoveRightDefault = 100;   // D
constexpr const char* SwordLeft = "SwordLeft";             constexpr int SwordLeftDefault = 276;   // LeftArrow
constexpr const char* SwordRight = "SwordRight";           constexpr int SwordRightDefault = 275;  // RightArrow
constexpr const char* Checkpoint = "Checkpoint";           constexpr int CheckpointDefault = 114;  // R
constexpr const char* FullReset = "FullReset";             constexpr int FullResetDefault = 48;    // Alpha0
// PlayerController: two more bindings players expect, stored the same way.
constexpr const char* Interact = "Interact";               constexpr int InteractDefault = 101;    // E
constexpr const char* Drink = "Drink";                     constexpr int DrinkDefault = 113;       // Q
// AchievementManager: one key per achievement, 1 once it has been earned (never written back to 0).
constexpr const char* AchievementPrefix = "Achievement.";  // + the id's name: "Achievement.COMPLETE_STAGE_1"
constexpr int AchievementDefault = 0;
constexpr const char* AchievementKeys[] = {
    "Achievement.COMPLETE_STAGE_1", "Achievement.COMPLETE_STAGE_2", "Achievement.COMPLETE_STAGE_3",
    "Achievement.COMPLETE_STAGE_4", "Achievement.COMPLETE_STAGE_5", "Achievement.TIME_SUB_10",
    "Achievement.TIME_SUB_5",       "Achievement.TIME_SUB_4",       "Achievement.TIME_SUB_3_30",
    "Achievement.TIME_SUB_3",       "Achievement.EXTRA_DRAGON_HEAD", "Achievement.EXTRA_LENGTH_2_TOP_PATH",
    "Achievement.EXTRA_SKIP_STAGE_4",
};

// A stored bool: true only for exactly 1.
inline bool IntToBool(int v) { return v == 1; }
inline int BoolToInt(bool b) { return b ? 1 : 0; }
}  // namespace SettingsKeys
