/*
 * Stands in for an ad network purely in memory. Calls made on it are appended to one ordered log,
 * while the fire methods push events the other way, straight into the registered listener. Nothing
 * joins the two directions: load and show raise no event and change no availability, so a test
 * scripts both itself.
 */
#include "engine/services/ScriptedAdNetwork.h"

namespace engine {

void ScriptedAdNetwork::init() {
    calls_.push_back({Kind::Init, ""});
}

void ScriptedAdNetwork::setListener(AdListener* listener) {
    calls_.push_back({Kind::SetListener, ""});
    // Replaces the previous listener; null detaches it, after which the fire methods do nothing.
    // The pointer is not owned, so the listener must outlive its registration.
    listener_ = listener;
}

void ScriptedAdNetwork::load(const std::string& name) {
    calls_.push_back({Kind::Load, name});
}
void ScriptedAdNetwork::show(const std::string& name) {
    calls_.push_back({Kind::Show, name});
}
void ScriptedAdNetwork::hide(const std::string& name) {
    calls_.push_back({Kind::Hide, name});
}

// Left out of the call log, so polling for availability does not disturb an expected sequence of
// calls.
bool ScriptedAdNetwork::isAvailable(const std::string& name) {
    return available_.count(name) > 0;
}

void ScriptedAdNetwork::setAvailable(const std::string& name, bool available) {
    if (available) {
        // A set makes repeated switching harmless: adding a name twice stores it once, and erasing
        // an absent one does nothing.
        available_.insert(name);
    } else {
        available_.erase(name);
    }
}

std::vector<std::string> ScriptedAdNetwork::callLog() const {
    std::vector<std::string> out;
    for (const auto& call : calls_) {
        // The name decides the form, not the kind: Load with "banner" gives "load banner", and
        // Load with an empty name gives plain "load".
        out.push_back(call.name.empty() ? std::string(toString(call.kind))
                                        : std::string(toString(call.kind)) + " " + call.name);
    }
    return out;
}

void ScriptedAdNetwork::fireDidReceiveAd(const std::string& name) {
    if (listener_) {
        listener_->adViewDidReceiveAd(name);
    }
}

void ScriptedAdNetwork::fireDidFailToReceiveAd(const std::string& name, const std::string& msg) {
    if (listener_) {
        listener_->adViewDidFailToReceiveAdWithError(name, msg);
    }
}

void ScriptedAdNetwork::fireWillPresentScreen(const std::string& name) {
    if (listener_) {
        listener_->adViewWillPresentScreen(name);
    }
}

void ScriptedAdNetwork::fireDidDismissScreen(const std::string& name) {
    if (listener_) {
        listener_->adViewDidDismissScreen(name);
    }
}

void ScriptedAdNetwork::fireWillDismissScreen(const std::string& name) {
    if (listener_) {
        listener_->adViewWillDismissScreen(name);
    }
}

void ScriptedAdNetwork::fireWillLeaveApplication(const std::string& name) {
    if (listener_) {
        listener_->adViewWillLeaveApplication(name);
    }
}

void ScriptedAdNetwork::fireReward(const std::string& name, const std::string& currency,
                                   double amount) {
    if (listener_) {
        listener_->reward(name, currency, amount);
    }
}

const char* toString(ScriptedAdNetwork::Kind kind) {
    switch (kind) {
    case ScriptedAdNetwork::Kind::Init:
        return "init";
    case ScriptedAdNetwork::Kind::SetListener:
        return "setListener";
    case ScriptedAdNetwork::Kind::Load:
        return "load";
    case ScriptedAdNetwork::Kind::Show:
        return "show";
    case ScriptedAdNetwork::Kind::Hide:
        return "hide";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

} // namespace engine
