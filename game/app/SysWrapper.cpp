/*
 * Requests go one of two ways and no state is kept between them: ad calls pass to the ad network
 * under a placement name, and the rest call a static method on the platform side by its name.
 */
#include "app/SysWrapper.h"

#include "engine/services/AdNetwork.h"
#include "engine/services/PlatformBridge.h"

namespace {

engine::AdNetwork* ads() {
    return engine::AdNetwork::get();
}

// A method the platform side does not have is skipped without a word.
void callPlatform(const char* method) {
    engine::PlatformBridge* bridge = engine::PlatformBridge::get();
    engine::MethodInfo info;
    // "()V" asks for a method with no arguments and no result; the same name with another
    // signature does not match.
    if (!bridge->getStaticMethodInfo(info, SysWrapper::kHelperClass, method, "()V")) {
        return;
    }
    bridge->callStaticVoidMethod(info);
    // The class reference from the lookup is needed by the call, so it is released only after it.
    bridge->releaseClassRef(info);
}

} // namespace

void SysWrapper::ShowBannerAd() {
    ads()->show("banner");
}

void SysWrapper::HideBannerAd() {
    ads()->hide("banner");
}

void SysWrapper::ShowAd() {
    ads()->show("interstitial");
}

void SysWrapper::HideAd() {
    ads()->hide("interstitial");
    // Hiding the interstitial also asks for a banner to be loaded.
    ads()->load("banner");
}

void SysWrapper::ShowVideoAd() {
    ads()->show("video");
}

void SysWrapper::RateMe() {
    callPlatform("RateMe");
}

void SysWrapper::EnterWelcome() {
    callPlatform("EnterWelcome");
}

void SysWrapper::ExitWelcome() {
    callPlatform("ExitWelcome");
}

void SysWrapper::logEvent(const std::string&, const std::string&, const std::string&) {}
