#pragma once

// Drawing helpers shared by every picture: colours, paths, gradients, soft shadows and
// outlined text, all on top of cairo.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba hex(uint32_t rgb, double alpha = 1.0);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba withAlpha(const Rgba& c, double alpha);
Rgba lighter(const Rgba& c, double amount);
Rgba darker(const Rgba& c, double amount);
void setColour(cairo_t* cr, const Rgba& c);

// Same numbers on every machine and every run: the pictures must come out byte for byte alike.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    double next();                      // 0 <= x < 1
    double range(double lo, double hi); // lo <= x < hi
    int below(int n);                   // 0 <= i < n

private:
    uint64_t state_;
};

struct Stop {
    double offset;
    Rgba colour;
};

cairo_pattern_t* linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> s);
cairo_pattern_t* radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> s);
// Sets the pattern as source and releases our reference.
void setPattern(cairo_t* cr, cairo_pattern_t* p);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = -90);
void circlePath(cairo_t* cr, double cx, double cy, double r);

// A crescent: the disc (x, y, r) with the disc (x + biteDx, y + biteDy, biteR) taken out of it.
void crescentPath(cairo_t* cr, double x, double y, double r, double biteDx, double biteDy,
                  double biteR);

// Gaussian-like blur (three box passes) of an ARGB32 surface, in place.
void blurSurface(cairo_surface_t* s, int radius);

// Draws `shape` (which builds and fills its own drawing, under the same transform as cr) into a
// scratch layer as large as cr's canvas, turns it into a blurred silhouette of `colour`, and
// paints it at an offset (in pixels).
void dropShadow(cairo_t* cr, double dx, double dy, int blur, const Rgba& colour,
                const std::function<void(cairo_t*)>& shape);
// Soft glow: the blurred silhouette painted at no offset, `strength` times.
void glow(cairo_t* cr, int blur, const Rgba& colour, int strength,
          const std::function<void(cairo_t*)>& shape);

struct Font {
    std::string family = "DejaVu Sans";
    bool bold = true;
    bool italic = false;
    double size = 20;
};

struct TextStyle {
    Font font;
    Rgba fill = hex(0xffffff);
    Rgba outline = hex(0x000000, 0);
    double outlineWidth = 0;
};

struct TextBox {
    double x, y, w, h; // ink extents, relative to the origin used
};

void selectFont(cairo_t* cr, const Font& f);
TextBox measureText(cairo_t* cr, const Font& f, const std::string& text);
// Draws text with its ink box centred on (cx, cy).
void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                     const TextStyle& style);
// Builds the path of the centred text (for clipping or custom fills).
void textPathCentred(cairo_t* cr, const std::string& text, double cx, double cy, const Font& f);

// Fits a font size so that `text` is at most maxW wide and maxH high.
double fitFontSize(cairo_t* cr, Font f, const std::string& text, double maxW, double maxH);

} // namespace art
