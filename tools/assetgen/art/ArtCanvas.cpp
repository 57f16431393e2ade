/*
 * Turns cairo into a small drawing kit: colour arithmetic, a repeatable random source, path
 * builders, gradients, blurred layers and centred text. The path builders only append to the
 * current path, so the caller fills or strokes it and clears leftovers. Shadows and glows share
 * one route: the shape is drawn into a scratch layer, recoloured, blurred, then painted back in
 * device pixels. Gradients are handed out as owned references, which setPattern gives up once the
 * context holds its own.
 */
#include "art/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace art {

// Bits above the low 24 are ignored. 0xffc640 gives r 255/255 = 1, g 198/255 = 0.776 and b 64/255
// = 0.251.
Rgba hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba withAlpha(const Rgba& c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}
Rgba lighter(const Rgba& c, double amount) {
    // The white target carries c's own alpha, so only the colour moves and the opacity stays.
    return mix(c, {1, 1, 1, c.a}, amount);
}
Rgba darker(const Rgba& c, double amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}

void setColour(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

double Rng::next() {
    // splitmix64: small, fast and identical everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly; the largest result is (2^53 - 1) /
    // 2^53, still below 1.
    return double(z >> 11) / double(1ull << 53);
}

double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * next();
}
int Rng::below(int n) {
    // n must be at least 1: with 0 the cap itself would return -1. For n = 6 a draw of 0.99 gives
    // int(5.94) = 5.
    return std::min(n - 1, int(next() * n));
}

static void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b,
                                          s.colour.a);
    }
}

cairo_pattern_t* linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> s) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, s);
    return p;
}

cairo_pattern_t* radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> s) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    addStops(p, s);
    return p;
}

void setPattern(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    // The context took its own reference in cairo_set_source, so the pattern lives on there, but
    // the caller must not use p again.
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    // Starts without a current point, so the first arc is not joined by a line to an earlier
    // shape, while earlier shapes stay in the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at half steps: 5 points give 10 corners 36 degrees
        // apart, and -90 puts the first at the top, as y grows downwards.
        double a = (rotationDeg + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2) ? inner : outer;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void crescentPath(cairo_t* cr, double x, double y, double r, double biteDx, double biteDy,
                  double biteR) {
    double d = std::hypot(biteDx, biteDy);
    // Must come before d is used as a divisor. Rims that do not meet have no crossing points, so a
    // plain disc is drawn: with radii 13 and 11, that is any distance from 24 up.
    if (d <= 1e-9 || d >= r + biteR || d + r <= biteR) {
        circlePath(cr, x, y, r);
        return;
    }
    // Where the two rims cross.
    double a = (r * r - biteR * biteR + d * d) / (2 * d);
    // Half the angle the bite takes from the rim, seen from the disc's centre. For r 13, bite (7,
    // -5) and biteR 11, d is 8.6, a is 7.09 and alpha about 57 degrees.
    double alpha = std::acos(std::clamp(a / r, -1.0, 1.0));
    double phi = std::atan2(biteDy, biteDx);
    double p1x = x + r * std::cos(phi + alpha), p1y = y + r * std::sin(phi + alpha);
    double p2x = x + r * std::cos(phi - alpha), p2y = y + r * std::sin(phi - alpha);
    double bx = x + biteDx, by = y + biteDy;
    double b1 = std::atan2(p1y - by, p1x - bx), b2 = std::atan2(p2y - by, p2x - bx);
    cairo_new_sub_path(cr);
    // The outer rim, on the side away from the bite...
    cairo_arc(cr, x, y, r, phi + alpha, phi - alpha + 2 * M_PI);
    // ...then back along the bite's rim, through the inside of the disc.
    double mid = (b2 + b1) / 2;
    // Tests the bite rim's midpoint between b2 and b1 to choose the sweep that stays in the disc.
    // In the same example b1 is 62 and b2 -133 degrees; the midpoint at -35.5 lies 19.6 from the
    // centre, outside 13, so the arc runs the negative way.
    bool inside = std::hypot(bx + biteR * std::cos(mid) - x, by + biteR * std::sin(mid) - y) < r;
    if (inside == (b1 > b2)) {
        cairo_arc(cr, bx, by, biteR, b2, b1);
    } else {
        cairo_arc_negative(cr, bx, by, biteR, b2, b1);
    }
    cairo_close_path(cr);
}

// One horizontal or vertical box pass over premultiplied ARGB.
static void boxPass(uint32_t* px, int w, int h, int stride, int radius, bool horizontal) {
    int len = horizontal ? w : h;
    int lines = horizontal ? h : w;
    // A copy of the row or column, because results overwrite the pixels that later windows still
    // have to subtract.
    std::vector<uint32_t> line(len);
    int window = radius * 2 + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint32_t& {
            return horizontal ? px[l * stride + i] : px[i * stride + l];
        };
        for (int i = 0; i < len; ++i) {
            line[i] = at(i);
        }
        uint32_t sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Pixels beyond the edge count as transparent, yet the divisor stays the full window,
            // so the picture fades towards its borders.
            if (i < 0 || i >= len) {
                return;
            }
            uint32_t v = line[i];
            for (int c = 0; c < 4; ++c) {
                sum[c] += sign * ((v >> (8 * c)) & 0xff);
            }
        };
        for (int i = -radius; i <= radius; ++i) {
            add(i, 1);
        }
        for (int i = 0; i < len; ++i) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // Half the window is added to round to nearest: with window 5, a sum of 12 gives 2
                // and 13 gives 3.
                out |= ((sum[c] + window / 2) / window & 0xff) << (8 * c);
            }
            at(i) = out;
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

void blurSurface(cairo_surface_t* s, int radius) {
    if (radius < 1) {
        return;
    }
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s) / 4;
    // Three passes of half the radius add up: radius 8 runs at 4 and spreads 12 pixels; radius 1
    // still runs at 1.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px, w, h, stride, r, true);
        boxPass(px, w, h, stride, r, false);
    }
    cairo_surface_mark_dirty(s);
}

// A vector target (the SVG icon) has no pixels of its own: the blurred layer then covers, one
// pixel per device unit, as far as the current clip reaches.
static void rasterSize(cairo_t* cr, int& w, int& h) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        w = cairo_image_surface_get_width(target);
        h = cairo_image_surface_get_height(target);
        return;
    }
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    double right = 0, bottom = 0;
    // Under a rotation any corner may end up furthest out, so all four are converted.
    for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}}) {
        cairo_user_to_device(cr, &x, &y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    w = int(std::ceil(right));
    h = int(std::ceil(bottom));
}

static cairo_surface_t* silhouette(cairo_t* cr, int blur, const Rgba& colour,
                                   const std::function<void(cairo_t*)>& shape) {
    int w = 0, h = 0;
    rasterSize(cr, w, h);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(s);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(c, &m);
    // Only the transform is copied from cr. Line width, font and the rest start at cairo's
    // defaults, so shape must set what it needs.
    shape(c);
    cairo_identity_matrix(c);
    // Keep the shape's coverage, replace its colour.
    cairo_set_operator(c, CAIRO_OPERATOR_IN);
    // IN multiplies the new colour by the coverage already there: alpha 0.45 on a half-covered
    // edge pixel gives 0.225.
    setColour(c, colour);
    cairo_paint(c);
    cairo_destroy(c);
    blurSurface(s, blur);
    return s;
}

void dropShadow(cairo_t* cr, double dx, double dy, int blur, const Rgba& colour,
                const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* s = silhouette(cr, blur, colour, shape);
    cairo_save(cr);
    // With the transform removed, dx and dy are canvas pixels, and a rotated shape still throws
    // its shadow the same way.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void glow(cairo_t* cr, int blur, const Rgba& colour, int strength,
          const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* s = silhouette(cr, blur, colour, shape);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Each layer covers part of what still shows through: alpha 0.8 painted twice reaches 1 - 0.2
    // * 0.2 = 0.96.
    for (int i = 0; i < strength; ++i) {
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void selectFont(cairo_t* cr, const Font& f) {
    cairo_select_font_face(cr, f.family.c_str(),
                           f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, f.size);
}

TextBox measureText(cairo_t* cr, const Font& f, const std::string& text) {
    cairo_save(cr);
    selectFont(cr, f);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return {e.x_bearing, e.y_bearing, e.width, e.height};
}

void textPathCentred(cairo_t* cr, const std::string& text, double cx, double cy, const Font& f) {
    TextBox b = measureText(cr, f, text);
    selectFont(cr, f);
    // Takes out the ink's offset from the text origin: with b.x 2, b.w 20 and cx 50 the origin is
    // 38, so ink runs from 40 to 60.
    cairo_move_to(cr, cx - b.x - b.w / 2, cy - b.y - b.h / 2);
    cairo_text_path(cr, text.c_str());
}

void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                     const TextStyle& style) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    textPathCentred(cr, text, cx, cy, style.font);
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        // A stroke straddles the letter's edge and the fill covers its inner half, so doubling
        // leaves outlineWidth visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

double fitFontSize(cairo_t* cr, Font f, const std::string& text, double maxW, double maxH) {
    TextBox b = measureText(cr, f, text);
    if (b.w <= 0 || b.h <= 0) {
        return f.size;
    }
    // Ink scales with the font size, so one measurement is enough. Text of 400 x 80 at size 100,
    // fitted to 200 x 60, takes min(0.5, 0.75) and returns 50; small text is enlarged likewise.
    double k = std::min(maxW / b.w, maxH / b.h);
    return f.size * k;
}

} // namespace art
