#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Remembers every call in order, for tests. Plays nothing.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PreloadEffect,
        PlayEffect,
        UnloadEffect,
    };
    struct Call {
        Kind kind;
        std::string file; // empty for StopMusic
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool releaseData = false; // StopMusic only
    };

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override { return musicPlaying_; }
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void unloadEffect(const std::string& file) override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Kind kind) const;
    // Files of the calls of one kind, in order.
    std::vector<std::string> filesOf(Kind kind) const;
    void clear() { calls_.clear(); }
    // The track of the last PlayMusic while music plays, else "".
    const std::string& currentMusic() const { return currentMusic_; }

private:
    std::vector<Call> calls_;
    bool musicPlaying_ = false;
    std::string currentMusic_;
    unsigned nextEffectId_ = 1;
};

const char* toString(RecordingAudioBackend::Kind kind);

} // namespace engine
