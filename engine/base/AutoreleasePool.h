#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call until the next clear(). The director clears it after
// every frame; tests clear it by hand.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases everything added so far, including objects autoreleased while draining.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
