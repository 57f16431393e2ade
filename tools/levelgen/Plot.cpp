/*
 * Draws two kinds of PNG picture with cairo: the clear rates of all levels as curves, one panel
 * per chapter, and the table of a single level. Each function makes its own surface and context,
 * paints from back to front and hands both to finish, which writes the file and frees them. The
 * returned bool tells whether the file was written. Cairo's y grows downwards, so rates and table
 * positions are both flipped on the way.
 */
#include "Plot.h"

#include "LayoutCheck.h"
#include "Solver.h"

#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CardGeometry.h"
#include "data/CardType.h"

#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace levelgen {

namespace {

constexpr int kPerChapter = 100;

// Starts the text at x with its baseline at y, in whatever colour is set. The font size stays
// changed afterwards.
void text(cairo_t* cr, double x, double y, const char* s, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s);
}

// Takes over both objects, so neither may be used after the call. The surface has to outlive the
// write, and an error it already carries makes the write fail and the result false. Resetting
// cairo's static data requires that no cairo object is alive anywhere in the process, so two
// pictures must not be drawn at the same time.
bool finish(cairo_surface_t* surface, cairo_t* cr, const std::string& path) {
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // Nothing of cairo is kept between pictures: let its font caches go, so leak checkers stay
    // quiet.
    cairo_debug_reset_static_data();
    return ok;
}

} // namespace

bool plotStaircase(const StaircaseSeries& series, const std::string& path) {
    const size_t levels = series.players.size();
    // Rounds up, so a part-filled chapter gets a panel: 250 levels make 3 chapters, in 2 rows, and
    // a picture 2 * 240 + 60 = 540 high. Without levels only the title and the key remain.
    const int chapters = static_cast<int>((levels + kPerChapter - 1) / kPerChapter);
    const int panelW = 620, panelH = 240, cols = 2;
    const int rows = (chapters + cols - 1) / cols;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, panelW * cols, panelH * rows + 60);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, 16, 24, "First-attempt clear rate by level: players (mean of the three), planned", 16);
    // The key.
    struct Key {
        const char* name;
        // The curves below pick their colours by index, so the order of these entries has to match
        // those calls.
        double r, g, b, width;
    } keys[] = {{"players", 0.8, 0.15, 0.1, 2.0},
                {"planned", 0.15, 0.15, 0.15, 1.0},
                {"greedy", 0.3, 0.5, 0.9, 0.8},
                {"cautious", 0.2, 0.65, 0.3, 0.8},
                {"random", 0.6, 0.6, 0.6, 0.8}};
    double kx = 16;
    for (const Key& k : keys) {
        cairo_set_source_rgb(cr, k.r, k.g, k.b);
        // One unit wider than the curve itself, so that the thin lines can be told apart in the
        // key.
        cairo_set_line_width(cr, k.width + 1);
        cairo_move_to(cr, kx, 40);
        cairo_line_to(cr, kx + 24, 40);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, kx + 30, 44, k.name, 12);
        kx += 110;
    }
    for (int c = 0; c < chapters; ++c) {
        // Chapters fill a row from left to right before the next one starts: the third (c = 2) has
        // its corner at 50, 320. The margins leave room for the percent labels on the left and the
        // level numbers below.
        const double ox = (c % cols) * panelW + 50, oy = (c / cols) * panelH + 80;
        const double w = panelW - 80, h = panelH - 70;
        // A rate of 1 lies on the panel's top edge and 0 on its bottom edge; the clamp keeps
        // anything else from leaving the panel.
        auto yOf = [&](double rate) { return oy + h * (1 - std::clamp(rate, 0.0, 1.0)); };
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
        cairo_rectangle(cr, ox, oy, w, h);
        cairo_fill(cr);
        // The band the players' rate should stay in.
        cairo_set_source_rgb(cr, 0.88, 0.95, 0.88);
        // The higher rate has the smaller y, so the height is taken as the lower limit minus the
        // upper: with h = 170 that is 119 - 8.5 = 110.5.
        cairo_rectangle(cr, ox, yOf(0.95), w, yOf(0.30) - yOf(0.95));
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.75);
        cairo_set_line_width(cr, 0.5);
        for (int g = 0; g <= 4; ++g) {
            cairo_move_to(cr, ox, oy + h * g / 4);
            cairo_line_to(cr, ox + w, oy + h * g / 4);
        }
        for (int l = 10; l < kPerChapter; l += 10) {
            // Level l is drawn at (l - 1) / 99 of the width, so l - 0.5 falls halfway between it
            // and the next: the first line parts levels 10 and 11.
            const double x = ox + w * (l - 0.5) / (kPerChapter - 1);
            cairo_move_to(cr, x, oy);
            cairo_line_to(cr, x, oy + h);
        }
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        char label[64];
        std::snprintf(label, sizeof label, "Chapter %d", c + 1);
        text(cr, ox, oy - 8, label, 13);
        for (int g = 0; g <= 4; ++g) {
            std::snprintf(label, sizeof label, "%d%%", 100 - 25 * g);
            text(cr, ox - 38, oy + h * g / 4 + 4, label, 10);
        }
        for (int l = 0; l <= kPerChapter; l += 20) {
            // The axis starts at level 1, so the first label reads 1 and the rest 20, 40 and so on
            // up to 100.
            std::snprintf(label, sizeof label, "%d", l == 0 ? 1 : l);
            text(cr, ox + w * (l == 0 ? 0 : l - 1) / (kPerChapter - 1) - 4, oy + h + 14, label, 10);
        }
        auto curve = [&](const std::vector<double>& values, const Key& key, bool dashed) {
            cairo_set_source_rgb(cr, key.r, key.g, key.b);
            cairo_set_line_width(cr, key.width);
            const double dash[] = {4, 3};
            // The dash pattern stays in the context from one stroke to the next. A count of 0
            // turns it off, so a solid curve does not inherit the dashes of the planned one.
            cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
            bool started = false;
            for (int l = 0; l < kPerChapter; ++l) {
                const size_t i = static_cast<size_t>(c * kPerChapter + l);
                // The series may differ in length: a shorter one just ends early, and an empty one
                // draws nothing.
                if (i >= values.size()) {
                    break;
                }
                const double x = ox + w * l / (kPerChapter - 1);
                if (!started) {
                    cairo_move_to(cr, x, yOf(values[i]));
                } else {
                    cairo_line_to(cr, x, yOf(values[i]));
                }
                started = true;
            }
            cairo_stroke(cr);
            cairo_set_dash(cr, dash, 0, 0);
        };
        // Later curves cover earlier ones, so the players' curve comes last to stay visible.
        curve(series.random, keys[4], false);
        curve(series.cautious, keys[3], false);
        curve(series.greedy, keys[2], false);
        curve(series.target, keys[1], true);
        curve(series.players, keys[0], false);
    }
    return finish(surface, cr, path);
}

bool renderLevel(const CLevel& level, DesignSize size, const std::string& path) {
    const float s = CGameConfig::CardScaleForDesignHeight(size.height);
    const int W = static_cast<int>(size.width), H = static_cast<int>(size.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.3, 0.2);
    cairo_paint(cr);
    // The strips the HUD and the deck take.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_rectangle(cr, 0, 0, W, kTopReserve);
    cairo_rectangle(cr, 0, H - kBottomReserve, W, kBottomReserve);
    cairo_fill(cr);
    // Needed only to tell which cards are covered; positions, obstacles and labels come from the
    // level itself.
    const TableModel model = buildTableModel(level, size);
    for (size_t i = 0; i < level.cards.size(); ++i) {
        const CCardInfo& c = level.cards[i];
        const CardPlacement p = placeCard(c.x, c.y, size);
        // Saving here and restoring at the end of the loop undoes the shift and the turn, which
        // would otherwise add up from card to card.
        cairo_save(cr);
        cairo_translate(cr, p.x, H - p.y); // the table's y grows upwards
        // The turn follows the shift, so the card rotates about its own centre and the outline and
        // labels can be drawn around 0, 0. Cairo takes radians, and a positive angle turns
        // clockwise on the picture.
        cairo_rotate(cr, c.r * M_PI / 180);
        const double w = CardGeometry::kFaceWidth * s, h = CardGeometry::kFaceHeight * s;
        const bool covered = i < model.cards.size() && model.cards[i].coveredBy != 0;
        double r = 0.97, g = 0.96, b = 0.92;
        if (covered && c.prop != PROP_OPEN) {
            r = 0.45, g = 0.5, b = 0.75; // face down
        }
        // An obstacle's colour replaces the face-down one, and the hammer's below replaces both. A
        // covered card under ice therefore shows as ice, while an open card keeps the face-up
        // colour even when covered.
        switch (c.prop) {
        case PROP_ICE:
            r = 0.7, g = 0.88, b = 1.0;
            break;
        case PROP_SNOW:
            r = 0.92, g = 0.95, b = 1.0;
            break;
        case PROP_RED_ICE:
            r = 1.0, g = 0.7, b = 0.72;
            break;
        case PROP_RED_SNOW:
            r = 1.0, g = 0.85, b = 0.86;
            break;
        case PROP_ROCK:
            r = 0.55, g = 0.5, b = 0.45;
            break;
        case PROP_IVY:
            r = 0.55, g = 0.85, b = 0.45;
            break;
        default:
            break;
        }
        if (c.id == kHammerCardId) {
            r = 1.0, g = 0.8, b = 0.2;
        }
        cairo_rectangle(cr, -w / 2, -h / 2, w, h);
        cairo_set_source_rgb(cr, r, g, b);
        // Keeps the rectangle as the current path, so the stroke below outlines the same shape.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        char label[16];
        if (c.id == kHammerCardId) {
            std::snprintf(label, sizeof label, "H");
        } else {
            // The value is printed on face-down cards too, so the picture shows the whole deal and
            // not just what a player sees.
            std::snprintf(label, sizeof label, "%d", valueOfCardId(c.id));
        }
        text(cr, -w / 2 + 5, -h / 2 + 18, label, 15);
        std::snprintf(label, sizeof label, "#%d", c.index);
        text(cr, -w / 2 + 5, h / 2 - 6, label, 10);
        cairo_restore(cr);
    }
    return finish(surface, cr, path);
}

} // namespace levelgen
