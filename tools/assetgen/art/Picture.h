#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// One picture the game loads: its path under the asset folder, its size in pixels (one pixel
// per design point) and how to draw it onto a transparent canvas of that size.
struct Picture {
    std::string path;
    int width;
    int height;
    std::function<void(cairo_t*, int w, int h)> draw;
    // Every pixel covered: written without an alpha channel, a quarter smaller decoded.
    bool opaque = false;
};

using Pictures = std::vector<Picture>;

void addCardPictures(Pictures& out);
void addObstaclePictures(Pictures& out);
void addEffectPictures(Pictures& out);
void addSceneryPictures(Pictures& out);
void addTableUiPictures(Pictures& out);
void addDialogPictures(Pictures& out);
void addMenuPictures(Pictures& out);
void addFocusPictures(Pictures& out);
void addCoinPackPictures(Pictures& out);
void addResultPictures(Pictures& out);
void addHowToPlayPictures(Pictures& out);

// The app icon's sky, moon and cards filling a w x h square (no frame), the moon and cards
// scaled by contentScale about the middle: the icon itself draws it at 1 inside its frame.
void drawAppIconScene(cairo_t* cr, int w, int h, double contentScale);

} // namespace art
