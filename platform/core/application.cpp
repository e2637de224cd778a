/*
 * Answers what the program runs on by asking SDL, and guards the way out to the system browser.
 * OpenUrl puts each address through IsWebAddress before the installed opener or SDL sees it. The
 * opener is one variable for the whole process, so it stays in force until it is set again.
 */
#include "platform/core/application.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/log.h"

namespace engine {

namespace {
std::function<bool(const std::string&)> g_opener;
}

std::string Application::Version() { return LEVERBLADE_VERSION; }

std::string Application::PlatformName() { return SDL_GetPlatform(); }

bool Application::HasTouchScreen() { return SDL_GetNumTouchDevices() > 0; }

bool Application::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    // Control characters and spaces have no place in an address handed to the system.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { g_opener = std::move(opener); }

bool Application::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refusing to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Setting an empty function brings the SDL call back.
    if (g_opener) return g_opener(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void LoggingAdService::ShowNativeAd() { ++requests; Log::Debug("ads: native advert requested"); }
void LoggingAdService::ShowPauseAd() { ++requests; Log::Debug("ads: pause advert requested"); }
// Unlike the adverts, quitting is not counted in requests.
void LoggingAdService::QuitGame() { Log::Debug("ads: quit requested"); app_.Quit(); }

}  // namespace engine
