#include "audio/VoiceRules.h"

#include <algorithm>

bool VoiceRules::admit(const std::string& file, Weight weight, double now) {
    // Time that went backwards (a reset clock) leaves nothing recent.
    if (!recent_.empty() && recent_.back().at > now) {
        recent_.clear();
    }
    const double keep = std::max(kSameEffectSeconds, kBurstSeconds);
    while (!recent_.empty() && now - recent_.front().at >= keep) {
        recent_.pop_front();
    }
    int burst = 0;
    for (const Start& s : recent_) {
        if (s.file == file && now - s.at < kSameEffectSeconds) {
            return false;
        }
        burst += now - s.at < kBurstSeconds;
    }
    if ((weight == Weight::Event && burst >= kBurstVoices) ||
        (weight == Weight::Arrival && burst >= kArrivalVoices)) {
        return false;
    }
    recent_.push_back({file, now});
    return true;
}
