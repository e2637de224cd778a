#pragma once
// The application: what it is, where it runs, and the few things it asks of the system.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static std::string Version();       // "0.1.0"
    static std::string PlatformName();  // "Linux", "Windows", "Android", ...
    static bool HasTouchScreen();
    // Opens an http or https address in the system browser. Anything else is refused with a
    // warning: an address must never become a way to start programs or open local files.
    static bool OpenUrl(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // Tests replace the system browser call.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // Asks the main loop to end after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Development controls (the --dev switch); a player's build never runs them.
    bool developmentBuild = false;
    // Show the on-screen touch panel even without a touch screen (the --touch switch).
    bool forceTouchControls = false;

private:
    bool quitRequested_ = false;
};

// The advertising service. The game asks it for an advert at a few moments; ours shows none and
// only notes the request at debug level.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void ShowNativeAd() = 0;
    virtual void ShowPauseAd() = 0;
    virtual void QuitGame() = 0;
};

class LoggingAdService : public AdService {
public:
    explicit LoggingAdService(Application& app) : app_(app) {}
    void ShowNativeAd() override;
    void ShowPauseAd() override;
    void QuitGame() override;
    int requests = 0;

private:
    Application& app_;
};

}  // namespace engine
