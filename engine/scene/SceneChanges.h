#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

// Counts changes to anything that is drawn: a node's transform, size, opacity, colour or
// visibility, a picture or a text, children added, removed or reordered, particles moving, a
// transition's progress, a new running scene. A renderer that remembers the count it last drew
// knows, without walking the scene, whether there is anything new to draw.
//
// Opacity changes of nodes on stage are also kept by node, until the next change of any other
// kind: a renderer whose frame only lacks those (a glow pulsing) may mend the quads it built
// instead of building the frame again.
class SceneChanges {
public:
    struct Faded {
        uint64_t count; // the change's number
        Node* node;
    };
    // Kept no longer than this many opacity changes; beyond, they count as any other change.
    static constexpr size_t kMaxFaded = 256;

    static void note() {
        ++count_;
        lastOther_ = count_;
        faded_.clear();
    }
    // `node`'s opacity changed; only one on stage is kept (taking one off stage, or destroying
    // one that was ever kept, is a change of another kind, so a node kept here outlives every
    // use of it).
    static void noteOpacity(Node* node, bool onStage);
    static uint64_t count() { return count_; }
    // The nodes whose opacity changed after change `since`, when those are all the changes
    // since; null otherwise.
    static const std::vector<Faded>* opacityChangesSince(uint64_t since);

private:
    static inline uint64_t count_ = 0;
    static inline uint64_t lastOther_ = 0;
    static inline std::vector<Faded> faded_;
};

} // namespace engine
