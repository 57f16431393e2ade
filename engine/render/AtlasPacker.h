#pragma once

#include <optional>
#include <vector>

namespace engine {

// Places rectangles on one page, online (each picture as it is first drawn), with a skyline:
// every picture goes where its top edge ends lowest, which keeps the page dense for the many
// same-sized card faces and the small particle pictures mixed in between.
class AtlasPacker {
public:
    struct Slot {
        int x = 0;
        int y = 0;
    };

    // `padding` pixels are kept free to the right and below every picture, so filtering never
    // bleeds a neighbour in. The page may later grow taller, up to `maxHeight`.
    AtlasPacker(int width, int height, int padding, int maxHeight = 0);

    std::optional<Slot> insert(int width, int height);
    void reset();
    // Makes room below; what is placed stays where it is.
    void grow(int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int usedArea() const { return usedArea_; }

private:
    struct Segment {
        int x;
        int y; // height of the skyline over [x, x + width)
        int width;
    };

    int fitAt(size_t index, int width, int height) const;

    int width_;
    int height_;
    int maxHeight_;
    int padding_;
    int usedArea_ = 0;
    std::vector<Segment> skyline_;
};

} // namespace engine
