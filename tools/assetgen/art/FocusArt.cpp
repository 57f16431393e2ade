// The keyboard focus ring: a soft golden glow round whatever the keyboard will press, stretched
// to the item by nine slices. The item's edge lies 28 pixels in from the picture's edge.

#include "art/ArtCanvas.h"
#include "art/Picture.h"

namespace art {

namespace {

void drawFocusGlow(cairo_t* cr, int w, int h) {
    const double inset = 23.5; // the bright line, just outside the item's edge
    const double radius = 16;
    auto outline = [&](cairo_t* c, double at, double width) {
        roundedRect(c, at, at, w - 2 * at, h - 2 * at, radius + (inset - at));
        cairo_set_line_width(c, width);
        cairo_stroke(c);
    };
    // A warm halo that lifts the ring off a dark table, a dark amber rim that holds it against a
    // white card, and a bright gold line in the middle.
    glow(cr, 9, hex(0xffb83a, 0.85), 2, [&](cairo_t* c) {
        setColour(c, hex(0xffffff));
        outline(c, inset, 7);
    });
    setColour(cr, hex(0x7a3c06, 0.9));
    outline(cr, inset, 6.5);
    setColour(cr, hex(0xf2a72a));
    outline(cr, inset, 4);
    setColour(cr, hex(0xfff4cc));
    outline(cr, inset, 1.6);
}

} // namespace

void addFocusPictures(Pictures& out) {
    out.push_back({"ui/focus_glow.png", 96, 96, drawFocusGlow});
}

} // namespace art
