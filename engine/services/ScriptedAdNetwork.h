#pragma once

#include "engine/services/AdNetwork.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// Test double: records every call and lets the test fire any listener event (synchronously, as
// the main thread) and decide which placements are available.
class ScriptedAdNetwork : public AdNetwork {
public:
    enum class Kind { Init, SetListener, Load, Show, Hide };
    struct Call {
        Kind kind;
        std::string name; // placement; empty for Init and SetListener
    };

    void init() override;
    void setListener(AdListener* listener) override;
    void load(const std::string& name) override;
    void show(const std::string& name) override;
    void hide(const std::string& name) override;
    bool isAvailable(const std::string& name) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The calls as text, e.g. {"init", "load banner", "setListener"}.
    std::vector<std::string> callLog() const;
    void clearCalls() { calls_.clear(); }
    AdListener* listener() const { return listener_; }

    void setAvailable(const std::string& name, bool available);

    // Each event goes to the current listener, if any.
    void fireDidReceiveAd(const std::string& name);
    void fireDidFailToReceiveAd(const std::string& name, const std::string& msg);
    void fireWillPresentScreen(const std::string& name);
    void fireDidDismissScreen(const std::string& name);
    void fireWillDismissScreen(const std::string& name);
    void fireWillLeaveApplication(const std::string& name);
    void fireReward(const std::string& name, const std::string& currency, double amount);

private:
    std::vector<Call> calls_;
    std::set<std::string> available_;
    AdListener* listener_ = nullptr;
};

const char* toString(ScriptedAdNetwork::Kind kind);

} // namespace engine
