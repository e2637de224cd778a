// The run clock's texts and the best-time record; built out with the run work.
#include "core/Main.h"

float Main::GetPlaytime() const { return _playtime; }
float Main::GetBestTime() const { return _bestTime; }
std::string Main::GetTimeString(float) const { return {}; }
std::string Main::GetLapCounter() const { return {}; }
bool Main::SaveBestTime() { return false; }
