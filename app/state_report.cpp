#include "app/state_report.h"

#include <cmath>

#include "core/Main.h"
#include "platform/engine.h"

namespace {
// Floats are written with enough digits to tell runs apart, and never as NaN.
double Num(float v) { return std::isfinite(v) ? static_cast<double>(v) : 0.0; }
}  // namespace

nlohmann::json StateReport(Engine& engine, long lastFrame) {
    nlohmann::json j;
    j["frame"] = lastFrame;
    Main* main = Main::Instance;
    j["state"] = main ? GameStateName(main->_state) : "None";
    j["playtime"] = main ? Num(main->_playtime) : 0.0;
    j["scene"] = main ? main->_loadedSceneIndex : 0;
    j["loading"] = main ? main->_isLoading : false;
    return j;
}
