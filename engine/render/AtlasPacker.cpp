#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding, int maxHeight)
    : width_(width), height_(height), maxHeight_(std::max(maxHeight, height)), padding_(padding) {
    reset();
}

void AtlasPacker::grow(int height) {
    height_ = std::clamp(height, height_, maxHeight_);
}

void AtlasPacker::reset() {
    skyline_.assign(1, Segment{0, 0, width_});
    usedArea_ = 0;
}

// The y at which a picture of the given size would rest when its left edge is at segment
// `index`, or -1 when it does not fit there.
int AtlasPacker::fitAt(size_t index, int width, int height) const {
    int x = skyline_[index].x;
    if (x + width > width_) {
        return -1;
    }
    int y = 0;
    int remaining = width;
    for (size_t i = index; remaining > 0; ++i) {
        if (i >= skyline_.size()) {
            return -1;
        }
        if (skyline_[i].y > y) {
            y = skyline_[i].y;
        }
        if (y + height > height_) {
            return -1;
        }
        remaining -= skyline_[i].width;
    }
    return y;
}

std::optional<AtlasPacker::Slot> AtlasPacker::insert(int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // A picture that touches the page's far edge needs no padding there.
    int paddedW = width + padding_ > width_ ? width : width + padding_;
    int paddedH = height + padding_ > maxHeight_ ? height : height + padding_;

    int bestY = INT_MAX, bestWaste = INT_MAX;
    size_t best = SIZE_MAX;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        int y = fitAt(i, paddedW, paddedH);
        if (y < 0) {
            continue;
        }
        int top = y + paddedH;
        // Lowest top edge first; on a tie the narrower gap left under it.
        int waste = 0;
        for (size_t j = i, covered = 0; covered < size_t(paddedW) && j < skyline_.size(); ++j) {
            int w = std::min(skyline_[j].width, paddedW - int(covered));
            waste += (y - skyline_[j].y) * w;
            covered += size_t(w);
        }
        if (top < bestY || (top == bestY && waste < bestWaste)) {
            bestY = top;
            bestWaste = waste;
            best = i;
        }
    }
    if (best == SIZE_MAX) {
        return std::nullopt;
    }

    Slot slot{skyline_[best].x, bestY - paddedH};
    Segment placed{slot.x, bestY, paddedW};
    // Swallow the segments the new one covers, trimming the last partly covered one.
    size_t i = best;
    int end = slot.x + paddedW;
    while (i < skyline_.size() && skyline_[i].x < end) {
        int segEnd = skyline_[i].x + skyline_[i].width;
        if (segEnd <= end) {
            skyline_.erase(skyline_.begin() + long(i));
        } else {
            skyline_[i].width = segEnd - end;
            skyline_[i].x = end;
            break;
        }
    }
    skyline_.insert(skyline_.begin() + long(best), placed);
    // Merge neighbours of equal height so the skyline stays short.
    for (size_t j = 0; j + 1 < skyline_.size();) {
        if (skyline_[j].y == skyline_[j + 1].y) {
            skyline_[j].width += skyline_[j + 1].width;
            skyline_.erase(skyline_.begin() + long(j + 1));
        } else {
            ++j;
        }
    }
    usedArea_ += width * height;
    return slot;
}

} // namespace engine
