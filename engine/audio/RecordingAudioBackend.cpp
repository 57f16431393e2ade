/*
 * Appends a record to one list for each preload, play, stop and unload, and answers queries from
 * that list or from a small music state kept beside it. Play and stop update both, so the state
 * follows the latest of the two. Clearing the list leaves the music state and the effect ids as
 * they were.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& file) {
    // Fields not named here keep the defaults declared in Call.
    calls_.push_back({Kind::PreloadMusic, file});
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    Call call{Kind::PlayMusic, file};
    call.loop = loop;
    calls_.push_back(call);
    // No file is looked up, so even a name that does not exist counts as playing, and a track that
    // does not loop never ends by itself.
    musicPlaying_ = true;
    currentMusic_ = file;
}

void RecordingAudioBackend::stopBackgroundMusic(bool releaseData) {
    Call call{Kind::StopMusic, ""};
    call.releaseData = releaseData;
    calls_.push_back(call);
    musicPlaying_ = false;
    currentMusic_.clear();
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    calls_.push_back({Kind::PreloadEffect, file});
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, bool loop, float pitch,
                                           float pan, float gain) {
    // The values are positional and must follow the field order of Call; releaseData keeps its
    // default.
    calls_.push_back({Kind::PlayEffect, file, loop, pitch, pan, gain});
    // Ids start at 1 because 0 tells the caller that nothing plays.
    return nextEffectId_++;
}

void RecordingAudioBackend::unloadEffect(const std::string& file) {
    calls_.push_back({Kind::UnloadEffect, file});
}

// Returns copies, so the result stays usable after clear() or further calls.
std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::callsOf(Kind kind) const {
    std::vector<Call> out;
    for (const auto& call : calls_) {
        if (call.kind == kind) {
            out.push_back(call);
        }
    }
    return out;
}

std::vector<std::string> RecordingAudioBackend::filesOf(Kind kind) const {
    std::vector<std::string> out;
    for (const auto& call : calls_) {
        if (call.kind == kind) {
            out.push_back(call.file);
        }
    }
    return out;
}

const char* toString(RecordingAudioBackend::Kind kind) {
    switch (kind) {
    case RecordingAudioBackend::Kind::PreloadMusic:
        return "preloadMusic";
    case RecordingAudioBackend::Kind::PlayMusic:
        return "playMusic";
    case RecordingAudioBackend::Kind::StopMusic:
        return "stopMusic";
    case RecordingAudioBackend::Kind::PreloadEffect:
        return "preloadEffect";
    case RecordingAudioBackend::Kind::PlayEffect:
        return "playEffect";
    case RecordingAudioBackend::Kind::UnloadEffect:
        return "unloadEffect";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

} // namespace engine
