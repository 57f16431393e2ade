/*
 * Drives SDL_mixer from lazily filled caches of tracks and effects keyed by file name. The
 * constructor opens the device and sets open_; without it the calls that load or play return
 * early. Music loads at once on the caller's thread, while an effect goes through request(), which
 * starts a decode, and resolve(), which collects it before the chunk is played or freed. Names
 * whose file is absent are kept, and contentArrived() goes over them again. When the mix has a
 * limiter, music and effects are both set to half volume and postMix() runs the summed output
 * through it.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/ContentParts.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
// Growth doubles from 16, so four steps (32, 64, 128, 256) reach this limit; with all 256 busy, a
// further effect is refused.
constexpr int kMaxChannels = 256;
// What the mixer sums at, and the limiter makes up: room for a burst above full scale.
constexpr double kHeadroom = 0.5;
// -1 dBTP, less a little for what its interpolation may miss of a peak between samples.
constexpr double kCeilingDb = -1.2;
} // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: no sound device (%s); running silent", SDL_GetError());
            return;
        }
        // Remembered so that the destructor shuts the subsystem down only if this object started
        // it; other code may have had it running already.
        initedAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: cannot open the sound device (%s); running silent", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kInitialChannels);
    open_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter works on interleaved 16-bit stereo, so the format the mixer really runs at is
    // checked, not the one requested. On any other format limiter_ stays null and volumes are left
    // at full scale, since nothing would make the headroom up.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels == 2) {
        limiter_ = std::make_unique<MixLimiter>(rate, kCeilingDb, kHeadroom);
        // The limiter must exist before this call: the audio thread may enter postMix() at once,
        // and it uses limiter_ without a null check.
        Mix_SetPostMix(&SdlMixerAudioBackend::postMix, this);
        Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * kHeadroom));
    } else {
        log("AudioEngine: the mix is not 16-bit stereo; it plays without its limiter");
    }
}

// Called by SDL_mixer on its audio thread for each finished buffer, which is changed in place. A
// stereo frame is 2 samples of 2 bytes, so 4096 bytes make 1024 frames.
void SdlMixerAudioBackend::postMix(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlMixerAudioBackend*>(self);
    backend->limiter_->process(reinterpret_cast<int16_t*>(stream),
                               static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

SdlMixerAudioBackend::LimiterStats SdlMixerAudioBackend::limiterStats() const {
    return limiter_ ? limiter_->stats() : MixLimiter::Stats{};
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Unhooked here because limiter_ is destroyed after this body ends, and the callback must
        // not run on it then.
        Mix_SetPostMix(nullptr, nullptr);
    }
    for (auto& [file, music] : music_) {
        if (music) {
            Mix_FreeMusic(music);
        }
    }
    for (auto& [file, effect] : effects_) {
        // A decode still under way is waited for, so that its chunk is freed here too.
        resolve(file, effect);
        if (effect.chunk) {
            Mix_FreeChunk(effect.chunk);
        }
    }
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (initedAudioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Music* SdlMixerAudioBackend::music(const std::string& file) {
    if (!open_) {
        return nullptr;
    }
    auto it = music_.find(file);
    if (it != music_.end()) {
        return it->second;
    }
    Mix_Music* loaded = nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        // Not remembered as failed: the file may still arrive.
        missingMusic_.insert(file);
        reportMissingMusic();
        return nullptr;
    }
    if (!(loaded = Mix_LoadMUS(path.c_str()))) {
        log("AudioEngine: cannot load music \"%s\": %s", file.c_str(), Mix_GetError());
    }
    // A failed load is stored as null, so later requests return null without trying or logging
    // again.
    music_[file] = loaded;
    return loaded;
}

SdlMixerAudioBackend::Effect* SdlMixerAudioBackend::request(const std::string& file) {
    if (!open_) {
        return nullptr;
    }
    auto it = effects_.find(file);
    if (it != effects_.end()) {
        return &it->second;
    }
    // The entry is made before the file is looked up, so a repeated request finds it and starts no
    // second decode. The returned pointer stays good while other effects are added, as map
    // insertions don't move elements.
    Effect& effect = effects_[file];
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        effect.missing = true;
        if (ContentParts::allHere()) {
            log("AudioEngine: effect \"%s\" not found; it stays silent", file.c_str());
            effect.reported = true;
        }
        return &effect;
    }
    effect.pending = decoder_.decode(FileUtils::readFile(path));
    return &effect;
}

// Turns a pending decode into a chunk, blocking until it is done. With nothing pending it does
// nothing, so callers may call it freely; a failed decode leaves chunk null and is logged once.
void SdlMixerAudioBackend::resolve(const std::string& file, Effect& effect) {
    if (!effect.pending.valid()) {
        return;
    }
    EffectDecoder::Result result = decoder_.take(effect.pending);
    effect.chunk = result.chunk;
    if (!effect.chunk) {
        log("AudioEngine: cannot load effect \"%s\": %s", file.c_str(), result.error.c_str());
    }
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& file) {
    Effect* effect = request(file);
    if (!effect) {
        return nullptr;
    }
    resolve(file, *effect);
    return effect->chunk;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const std::string& file) {
    music(file);
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) {
        return;
    }
    // Stored before the load is tried, so that contentArrived() can start the track later if its
    // file is absent now.
    wantedMusic_ = file;
    wantedLoop_ = loop;
    Mix_Music* track = music(file);
    if (!track) {
        // A missing track replaces the playing one with silence, as any new track would.
        Mix_HaltMusic();
        playingMusic_.clear();
        return;
    }
    // The mixer takes -1 as endless and 1 as a single play.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
        playingMusic_.clear();
        return;
    }
    playingMusic_ = file;
}

void SdlMixerAudioBackend::stopBackgroundMusic(bool releaseData) {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    // Only the track last started is freed; others that were preloaded stay cached. The halt above
    // comes first so that the track is no longer in use.
    if (releaseData && !playingMusic_.empty()) {
        auto it = music_.find(playingMusic_);
        if (it != music_.end()) {
            if (it->second) {
                Mix_FreeMusic(it->second);
            }
            music_.erase(it);
        }
    }
    playingMusic_.clear();
    wantedMusic_.clear();
}

void SdlMixerAudioBackend::contentArrived() {
    if (!open_) {
        return;
    }
    // The names differ when the wanted track could not start. playingMusic_ keeps its name after a
    // track ends by itself, so a finished one-shot is not started again here.
    if (!wantedMusic_.empty() && playingMusic_ != wantedMusic_) {
        playBackgroundMusic(wantedMusic_, wantedLoop_);
    }
    lookAgainForEffects();
    reportMissingMusic();
}

// Effects asked for before their file came decode now, ready before they are played.
void SdlMixerAudioBackend::lookAgainForEffects() {
    int arrived = 0;
    for (auto& [file, effect] : effects_) {
        if (!effect.missing) {
            continue;
        }
        std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        if (!path.empty()) {
            effect.missing = false;
            effect.pending = decoder_.decode(FileUtils::readFile(path));
            ++arrived;
        } else if (ContentParts::allHere() && !effect.reported) {
            log("AudioEngine: effect \"%s\" not found; it stays silent", file.c_str());
            effect.reported = true;
        }
    }
    if (arrived > 0) {
        log("AudioEngine: %d effect(s) arrived", arrived);
    }
}

// Said once a track is still missing with nothing more to come.
void SdlMixerAudioBackend::reportMissingMusic() {
    if (!ContentParts::allHere()) {
        return;
    }
    for (auto it = missingMusic_.begin(); it != missingMusic_.end();) {
        if (!FileUtils::getInstance()->fullPathForFilename(*it).empty()) {
            it = missingMusic_.erase(it);
            continue;
        }
        // insert() reports true only for a new name, so each track is logged once however often
        // this runs.
        if (reportedMusic_.insert(*it).second) {
            log("AudioEngine: music \"%s\" not found; it stays silent", it->c_str());
        }
        ++it;
    }
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() {
    return open_ && Mix_PlayingMusic() != 0;
}

void SdlMixerAudioBackend::preloadEffect(const std::string& file) {
    request(file);
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& file, bool loop, float /*pitch*/,
                                          float pan, float gain) {
    Mix_Chunk* sound = chunk(file);
    if (!sound) {
        return 0;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel busy: grow, so effects are never dropped for lack of a channel.
        int count = Mix_AllocateChannels(-1);
        if (count >= kMaxChannels) {
            return 0;
        }
        Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) {
            return 0;
        }
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    gain = std::clamp(gain, 0.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: pan 0.5 gives left 127 and right
    // 255, pan -1 gives 255 and 0.
    auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
    // With the limiter, gain 1 becomes volume 64 of 128, matching the music's level; without it,
    // the full 128.
    const double headroom = limiter_ ? kHeadroom : 1.0;
    Mix_Volume(channel, static_cast<int>(std::lround(gain * headroom * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play effect \"%s\": %s", file.c_str(), Mix_GetError());
        return 0;
    }
    // Ids start at 1, leaving 0 to mean that nothing was played.
    return nextEffectId_++;
}

void SdlMixerAudioBackend::unloadEffect(const std::string& file) {
    auto it = effects_.find(file);
    if (it == effects_.end()) {
        return;
    }
    // Waits for a decode still running; erasing the entry without it would lose track of the
    // chunk.
    resolve(file, it->second);
    if (Mix_Chunk* loaded = it->second.chunk) {
        // The mixer must not read a freed chunk.
        int channels = Mix_AllocateChannels(-1);
        for (int c = 0; c < channels; ++c) {
            if (Mix_Playing(c) && Mix_GetChunk(c) == loaded) {
                Mix_HaltChannel(c);
            }
        }
        Mix_FreeChunk(loaded);
    }
    effects_.erase(it);
}

} // namespace engine
