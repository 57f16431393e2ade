#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EffectDecoder.h"
#include "engine/audio/MixLimiter.h"

#include <map>
#include <memory>
#include <set>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// SDL2_mixer: music on the music stream, effects on channels allocated as needed. Pitch is
// ignored (the mixer has no resampling per channel); pan and gain are applied. A missing file
// logs once and stays silent; no sound device logs once and the backend runs silent. Where
// content is still arriving (the browser's parts), a missing file is looked for again as each
// part lands, and logged only if it is still missing once all have: music asked for starts, and
// effects asked for decode, when their file comes. Effects decode in the background from the
// moment they are preloaded; playing one waits for it.
// The mixer sums music and effects 6 dB down, and the finished mix goes through a look-ahead
// limiter (MixLimiter, at -1 dBTP) that makes those 6 dB up: a burst above full scale is turned
// down whole instead of clipping.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    bool isOpen() const { return open_; }
    // What the limiter on the mix has done so far (all zero when the mixer did not open).
    using LimiterStats = MixLimiter::Stats;
    LimiterStats limiterStats() const;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void unloadEffect(const std::string& file) override;
    void contentArrived() override;

private:
    struct Effect {
        EffectDecoder::Ticket pending; // invalid once resolved
        Mix_Chunk* chunk = nullptr;
        bool missing = false;  // no file yet; looked for again while content arrives
        bool reported = false; // its missing file has been logged
    };

    _Mix_Music* music(const std::string& file);
    Effect* request(const std::string& file); // starts the decode; null when silent
    Mix_Chunk* chunk(const std::string& file);
    void resolve(const std::string& file, Effect& effect);
    void lookAgainForEffects();
    void reportMissingMusic();

    static void postMix(void* self, unsigned char* stream, int bytes);

    bool open_ = false;
    std::unique_ptr<MixLimiter> limiter_; // only on a 16-bit stereo mix
    bool initedAudioSubsystem_ = false;
    std::map<std::string, _Mix_Music*> music_; // null entries: files that failed to load
    std::set<std::string> missingMusic_;       // looked for again when asked
    std::set<std::string> reportedMusic_;      // of those, the ones logged
    std::map<std::string, Effect> effects_;    // null chunks: files that failed to load
    EffectDecoder decoder_;                    // last: it stops before the maps above go
    std::string playingMusic_;
    std::string wantedMusic_; // the track last asked for, until it is stopped
    bool wantedLoop_ = false;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
