#pragma once

#include "common/Singleton.h"

#include "engine/services/AdNetwork.h"

#include <functional>
#include <string>

// Receives the ad network's events: logs them, reloads interstitials and videos after they close,
// retries a video that failed to load and hands completed rewarded videos to the registered
// screen (the out-of-cards offer).
class AdmobListener : public engine::AdListener {
    friend class Singleton<AdmobListener>;

public:
    using RewardCallback = std::function<void(const std::string&)>;

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& msg) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

    // An empty function unregisters.
    void setRewardCallback(RewardCallback callback) { rewardCallback_ = std::move(callback); }
    int getRewardTotal() const { return rewardTotal_; }

private:
    AdmobListener();
    ~AdmobListener() override;

    RewardCallback rewardCallback_;
    int rewardTotal_ = 0;
};
