#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; keeps only whether music would be playing, so callers see a consistent state.
class SilentAudioBackend : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override { musicPlaying_ = true; }
    void stopBackgroundMusic(bool) override { musicPlaying_ = false; }
    bool isBackgroundMusicPlaying() override { return musicPlaying_; }
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void unloadEffect(const std::string&) override {}

private:
    bool musicPlaying_ = false;
};

} // namespace engine
