#pragma once

#include <string>

// A profile in a fresh folder of its own under the temporary directory, removed with the folder
// when this goes: the tour plays through the game without touching the player's progress.
class ScratchProfile {
public:
    ScratchProfile();
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    // False when the folder could not be made (said in the log).
    bool ok() const { return !dir_.empty(); }
    // The profile's path inside the folder.
    std::string file() const;

private:
    std::string dir_;
};
