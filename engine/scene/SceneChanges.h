#pragma once

#include <cstdint>

namespace engine {

// Counts changes to anything that is drawn: a node's transform, size, opacity, colour or
// visibility, a picture or a text, children added, removed or reordered, particles moving, a
// transition's progress, a new running scene. A renderer that remembers the count it last drew
// knows, without walking the scene, whether there is anything new to draw.
class SceneChanges {
public:
    static void note() { ++count_; }
    static uint64_t count() { return count_; }

private:
    static inline uint64_t count_ = 0;
};

} // namespace engine
