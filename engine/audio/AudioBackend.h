#pragma once

#include <string>

namespace engine {

// What AudioEngine drives. Files are asset names, resolved by the backend. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Replaces whatever track is playing.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual bool isBackgroundMusicPlaying() = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the playing effect, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Files that were missing may be there now (the browser fetches content after the first
    // screen): music asked for before its file arrived may start.
    virtual void contentArrived() {}
};

} // namespace engine
