#include "fonts/ComboNumberFont.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kFace = "League Spartan";
constexpr double kFontSize = 84.0; // digits come out about 58 points tall, 70 with the outline
constexpr int kLineHeight = 72;
constexpr int kBase = 64;        // baseline, from the top of the line
constexpr double kOutline = 9.0; // full width of the dark outer stroke
constexpr int kPad = 6;          // room for the outline and the shadow on each side
constexpr int kSpacing = 2;      // empty pixels between cells on the page

struct Glyph {
    char ch;
    int x = 0, width = 0, xoffset = 0, xadvance = 0;
    double inkLeft = 0;
};

void selectFace(cairo_t* cr) {
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Measures every digit and lays the cells out left to right on one row.
std::vector<Glyph> layoutGlyphs(int& pageWidth) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(scratch);
    selectFace(cr);
    std::vector<Glyph> glyphs;
    int x = 0;
    for (char ch = '0'; ch <= '9'; ++ch) {
        char text[2] = {ch, 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text, &ext);
        Glyph g;
        g.ch = ch;
        g.inkLeft = ext.x_bearing;
        g.width = static_cast<int>(std::ceil(ext.width)) + 2 * kPad;
        g.x = x;
        // The outline may overlap the neighbour a little: the digits read as one tight number.
        g.xadvance = g.width - kPad;
        g.xoffset = 0;
        glyphs.push_back(g);
        x += g.width + kSpacing;
    }
    pageWidth = (x + 3) / 4 * 4;
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return glyphs;
}

void drawGlyph(cairo_t* cr, const Glyph& g) {
    char text[2] = {g.ch, 0};
    double originX = g.x + kPad - g.inkLeft;

    cairo_save(cr);
    cairo_rectangle(cr, g.x, 0, g.width, kLineHeight);
    cairo_clip(cr);

    // Soft shadow below and to the right.
    cairo_new_path(cr);
    cairo_move_to(cr, originX + 2.5, kBase + 3.0);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0.10, 0.02, 0.16, 0.55);
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    cairo_new_path(cr);
    cairo_move_to(cr, originX, kBase);
    cairo_text_path(cr, text);
    // Dark plum outline, then a thin light rim inside it.
    cairo_set_source_rgb(cr, 0.27, 0.07, 0.33);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 0.93, 0.70);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke_preserve(cr);

    // Sunset fill: gold at the top through orange to a hot pink at the foot.
    double top = kBase - 60.0;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, kBase);
    cairo_pattern_add_color_stop_rgb(fill, 0.00, 1.00, 0.96, 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 0.45, 1.00, 0.70, 0.12);
    cairo_pattern_add_color_stop_rgb(fill, 1.00, 0.93, 0.20, 0.42);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);

    // Gloss on the upper half.
    cairo_clip(cr);
    cairo_rectangle(cr, g.x, 0, g.width, top + 24.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.30);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool writeDescriptor(const std::string& path, const std::vector<Glyph>& glyphs, int pageWidth) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(f,
                 "info face=\"combo-num\" size=%d bold=1 italic=0 charset=\"\" unicode=1 "
                 "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d outline=0\n",
                 kLineHeight, kSpacing, kSpacing);
    std::fprintf(f, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                 kLineHeight, kBase, pageWidth, kLineHeight);
    std::fprintf(f, "page id=0 file=\"combo-num.png\"\n");
    std::fprintf(f, "chars count=%zu\n", glyphs.size());
    for (const Glyph& g : glyphs) {
        std::fprintf(f,
                     "char id=%d x=%d y=0 width=%d height=%d xoffset=%d yoffset=0 xadvance=%d "
                     "page=0 chnl=15\n",
                     g.ch, g.x, g.width, kLineHeight, g.xoffset, g.xadvance);
    }
    return std::fclose(f) == 0;
}

} // namespace

int writeComboNumberFont(const std::string& fontDir) {
    int pageWidth = 0;
    std::vector<Glyph> glyphs = layoutGlyphs(pageWidth);

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageWidth, kLineHeight);
    cairo_t* cr = cairo_create(page);
    selectFace(cr);
    for (const Glyph& g : glyphs) {
        drawGlyph(cr, g);
    }
    cairo_destroy(cr);

    int failures = 0;
    std::string pngPath = fontDir + "/combo-num.png";
    if (cairo_surface_write_to_png(page, pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", pngPath.c_str());
        ++failures;
    }
    cairo_surface_destroy(page);
    if (!writeDescriptor(fontDir + "/combo-num.fnt", glyphs, pageWidth)) {
        ++failures;
    }
    return failures;
}
