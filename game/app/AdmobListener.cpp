/*
 * Turns each ad network event into one log line through format and logEvent, and answers some of
 * them with a new load request for the same ad. Rewards go into a running whole-number total first
 * and then to the one registered callback, so a handler that reads the total sees the new sum.
 */
#include "app/AdmobListener.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

engine::AdNetwork* ads() {
    return engine::AdNetwork::get();
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Measuring uses up an argument list, so the sizing pass runs on a copy and args stays fresh
    // for the real write.
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) {
        // The extra byte is for the terminator, which lands on the string's own closing null.
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    }
    va_end(args);
    return text;
}

void logEvent(const std::string& detail) {
    engine::log("AdmobListener:%s", detail.c_str());
}

void logNamed(const char* operation, const std::string& name) {
    logEvent(format("%s name=%s", operation, name.c_str()));
}

} // namespace

AdmobListener::AdmobListener() {
    ads()->load("banner");
    ads()->load("interstitial");
}

// The network keeps a plain pointer to its listener; never leave it dangling.
AdmobListener::~AdmobListener() {
    ads()->setListener(nullptr);
}

void AdmobListener::adViewDidReceiveAd(const std::string& name) {
    logNamed("adViewDidReceiveAd", name);
}

void AdmobListener::adViewDidFailToReceiveAdWithError(const std::string& name,
                                                      const std::string& msg) {
    logEvent(format("%s name=%s, msg=%s", "adViewDidFailToReceiveAdWithError", name.c_str(),
                    msg.c_str()));
    // Only a video is asked for again on failure; other names are just logged.
    if (name == "video") {
        ads()->load("video");
    }
}

void AdmobListener::adViewWillPresentScreen(const std::string& name) {
    logNamed("adViewWillPresentScreen", name);
}

void AdmobListener::adViewDidDismissScreen(const std::string& name) {
    logNamed("adViewDidDismissScreen", name);
}

void AdmobListener::adViewWillDismissScreen(const std::string& name) {
    logNamed("adViewWillDismissScreen", name);
    if (name == "interstitial") {
        ads()->load("interstitial");
    } else if (name == "video") {
        ads()->load("video");
    }
}

void AdmobListener::adViewWillLeaveApplication(const std::string& name) {
    logNamed("adViewWillLeaveApplication", name);
}

void AdmobListener::reward(const std::string& name, const std::string& currency, double amount) {
    // The whole part of the sum, held in an int: a nonsense amount must not make the
    // conversion undefined.
    double sum = std::trunc(rewardTotal_ + amount);
    // NaN would slip through the clamp below, since fmax and fmin drop a NaN operand, and turn the
    // total into the lower limit; the old total is kept instead.
    if (std::isnan(sum)) {
        sum = rewardTotal_;
    }
    // Fractions are lost at each reward: a total of 5 plus 2.7 gives 7, and two rewards of 0.5 add
    // nothing.
    rewardTotal_ = static_cast<int>(std::fmin(std::fmax(sum, -2147483648.0), 2147483647.0));
    logEvent(format("%s name=%s currency=%s amount=%lf total=%d", "reward", name.c_str(),
                    currency.c_str(), amount, rewardTotal_));
    // The handler may close the offer, which empties the callback while it runs: call a copy.
    if (rewardCallback_) {
        RewardCallback callback = rewardCallback_;
        callback("reward");
    }
}
