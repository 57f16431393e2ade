/*
 * Paints the shared parts of a card, 86 by 138 units: paper, rank marks and border. The paper is
 * an opaque base, so it must come before the marks and the border. Paper and border trace the same
 * outer outline.
 */
#include "art/CardParts.h"

#include <cmath>
#include <string>

namespace art {

void drawCardBlank(cairo_t* cr, const Rgba& top, const Rgba& bottom) {
    roundedRect(cr, 0.5, 0.5, kCardW - 1, kCardH - 1, kCardRadius);
    setPattern(cr, linear(0, 0, kCardW * 0.4, kCardH, {{0, top}, {1, bottom}}));
    cairo_fill(cr);
}

static void indexAt(cairo_t* cr, const char* rank, const Rgba& ink,
                    const std::function<void(cairo_t*, double, double, double)>& pip) {
    // "10" is squeezed so that it fits the same column as the single letters.
    bool wide = std::string(rank).size() > 1;
    Font f{"League Spartan", true, false, 27};
    cairo_save(cr);
    cairo_translate(cr, 14, 17);
    if (wide) {
        cairo_scale(cr, 0.74, 1);
    }
    TextStyle st;
    st.font = f;
    st.fill = ink;
    drawTextCentred(cr, rank, wide ? -1.5 : 0, 0, st);
    cairo_restore(cr);
    pip(cr, 14, 39, 15);
}

void drawCardIndex(cairo_t* cr, const char* rank, const Rgba& ink,
                   const std::function<void(cairo_t*, double x, double y, double size)>& pip) {
    indexAt(cr, rank, ink, pip);
    cairo_save(cr);
    // A half turn about the bottom-right corner sends (14, 17) to (72, 121), so both corners use
    // one layout.
    cairo_translate(cr, kCardW, kCardH);
    cairo_rotate(cr, M_PI);
    indexAt(cr, rank, ink, pip);
    cairo_restore(cr);
}

void drawCardEdge(cairo_t* cr, const Rgba& colour) {
    // The half-unit inset puts the one-unit stroke exactly on 0 to 1, which keeps it sharp.
    roundedRect(cr, 0.5, 0.5, kCardW - 1, kCardH - 1, kCardRadius);
    setColour(cr, colour);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 1.5, 1.5, kCardW - 3, kCardH - 3, kCardRadius - 1);
    setColour(cr, hex(0xffffff, 0.7));
    cairo_stroke(cr);
}

} // namespace art
