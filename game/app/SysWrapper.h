#pragma once

#include <string>

// What the screens ask of the ad network and of the app's platform side. Main thread only.
class SysWrapper {
public:
    SysWrapper() = delete;

    static void ShowBannerAd();
    static void HideBannerAd();
    static void ShowAd();
    static void HideAd();
    static void ShowVideoAd();

    static void RateMe();
    static void EnterWelcome();
    static void ExitWelcome();

    // Analytics hook; accepts the event and does nothing with it.
    static void logEvent(const std::string& category, const std::string& action,
                         const std::string& label);

    // The platform-side class that carries "RateMe", "EnterWelcome" and "ExitWelcome".
    static constexpr const char* kHelperClass = "org/gloamdeck/AppActivity";
};
