#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// SDL2_mixer: music on the music stream, effects on channels allocated as needed. Pitch is
// ignored (the mixer has no resampling per channel); pan and gain are applied. A missing file
// logs once and stays silent; no sound device logs once and the backend runs silent.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    bool isOpen() const { return open_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void unloadEffect(const std::string& file) override;

private:
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);

    bool open_ = false;
    bool initedAudioSubsystem_ = false;
    std::map<std::string, _Mix_Music*> music_; // null entries: files that failed to load
    std::map<std::string, Mix_Chunk*> chunks_;
    std::string playingMusic_;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
