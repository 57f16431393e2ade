/*
 * Passes audio calls on to a single backend held in a file-level pointer, so the engine object
 * itself carries no state. backend() fills the pointer on first use, setBackend() swaps it and
 * end() empties it. A call made after end() therefore opens a new mixer backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend> current;
} // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The replacement exists before the old backend is destroyed, and pointers obtained earlier
    // from backend() dangle afterwards.
    current = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioBackend* AudioEngine::backend() {
    if (!current) {
        current = std::make_unique<SdlMixerAudioBackend>();
    }
    return current.get();
}

void AudioEngine::end() {
    // Destroying the backend here, not at static destruction, lets it close its device while SDL
    // is still up.
    current.reset();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    backend()->preloadBackgroundMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend()->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend()->stopBackgroundMusic(releaseData);
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend()->isBackgroundMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& file) {
    backend()->preloadEffect(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    return backend()->playEffect(file, loop, pitch, pan, gain);
}

void AudioEngine::unloadEffect(const std::string& file) {
    backend()->unloadEffect(file);
}

} // namespace engine
