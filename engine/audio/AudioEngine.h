#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// The game's one audio engine: a background-music channel and fire-and-forget effects, passed
// on to the backend. Without a backend set, the first use opens the SDL2_mixer backend (which
// runs silent when there is no sound device). Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Replaces the backend (null: the silent one). Tests set a RecordingAudioBackend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The current backend, created on demand.
    static AudioBackend* backend();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying();

    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void unloadEffect(const std::string& file);

    // Closes the backend (the desktop shell calls this before SDL_Quit).
    static void end();
};

} // namespace engine
