// Banners, notices, the result pictures, the combo caption and the small flying sprites.

#include "art/ArtCanvas.h"
#include "art/BannerParts.h"
#include "art/Picture.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// The ribbon goes down first so that the word lies across it, and the two stars come last, at 8%
// and 92% of the width, over whatever reaches that far out. Every measure is a share of w and h,
// so the banner scales with its picture.
void drawPlayBanner(cairo_t* cr, int w, int h) {
    drawRibbon(cr, w * 0.12, h * 0.52, w * 0.76, h * 0.3, hex(0x7b2fa8));
    drawBannerText(cr, "PLAY!", w * 0.08, 0, w * 0.84, h * 0.88, goldLook());
    for (double fx : {0.08, 0.92}) {
        drawAwardStar(cr, w * fx, h * 0.45, h * 0.1);
    }
}

// Result pictures: the word, the stars earned, and the cards left.
void drawResult(cairo_t* cr, int w, int h, const std::string& word, int stars,
                const std::string& caption) {
    // Three stars are always drawn, and `i < stars` marks the earned ones from the left: stars = 1
    // passes true for the first only, stars = 0 for none. The middle one sits higher and larger,
    // which makes an arch; at h = 180 its centre is at y = 25.2 and its size 21.6, against 32.4
    // and 18 beside it.
    for (int i = 0; i < 3; ++i) {
        double cx = w / 2.0 + (i - 1) * h * 0.26;
        double cy = h * (i == 1 ? 0.14 : 0.18);
        drawAwardStar(cr, cx, cy, h * (i == 1 ? 0.12 : 0.1), i < stars);
    }
    // Drawn after the stars, so the word covers them where the two meet.
    drawBannerText(cr, word, 4, h * 0.15, w - 8, h * 0.68, goldLook());
    if (!caption.empty()) {
        // Wide enough for the longest line; the deck may still hold cards, so it names the table.
        drawRibbon(cr, w * 0.14, h * 0.76, w * 0.72, h * 0.19, hex(0x2f3a8f));
        TextStyle st;
        st.font = {"League Spartan", true, false, h * 0.12};
        st.fill = hex(0xfff6d8);
        st.outline = hex(0x1a1f52);
        st.outlineWidth = 1.5;
        // 0.855 is the middle of the ribbon's height, 0.76 + 0.19 / 2; move the two together.
        drawTextCentred(cr, caption, w / 2.0, h * 0.855, st);
    }
}

// Ribbon first, then the text in a taller box, so the letters stand out above and below the band.
// Both are centred across the width: 0.1 + 0.8 / 2 and 0.08 + 0.84 / 2 are each 0.5.
void drawNotice(cairo_t* cr, int w, int h, const std::string& text, const BannerLook& look,
                const Rgba& ribbon) {
    drawRibbon(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.46, ribbon);
    drawBannerText(cr, text, w * 0.08, h * 0.08, w * 0.84, h * 0.84, look);
}

void drawComboCaption(cairo_t* cr, int w, int h) {
    drawBannerText(cr, "COMBO", 2, 2, w - 4, h - 4, emberLook());
}

void drawComboTimes(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0, arm = w * 0.32;
    // Only builds the path. cairo_stroke clears the path it draws, so the cross is laid again for
    // each of the two strokes.
    auto cross = [&](cairo_t* c) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(c, cx - arm, cy - arm);
        cairo_line_to(c, cx + arm, cy + arm);
        cairo_move_to(c, cx + arm, cy - arm);
        cairo_line_to(c, cx - arm, cy + arm);
    };
    cross(cr);
    setColour(cr, hex(0x4a1222));
    // The wide dark stroke must come before the narrower bright one, which leaves it showing as an
    // outline. At w = 36 the widths are 9.36 and 5.4, a rim of about 2 on each side; the round
    // caps reach 18 + 11.52 + 4.68 = 34.2, still inside the picture.
    cairo_set_line_width(cr, w * 0.26);
    cairo_stroke(cr);
    cross(cr);
    setPattern(cr, linear(0, cy - arm, 0, cy + arm, {{0, hex(0xffe08a)}, {1, hex(0xe2551c)}}));
    cairo_set_line_width(cr, w * 0.15);
    cairo_stroke(cr);
}

// The last stop has no opacity exactly at the circle's edge, so the glow fades out without a
// visible rim. The radius comes from the width alone, which suits a square picture.
void drawFireParticle(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
    circlePath(cr, cx, cy, r);
    setPattern(cr, radial(cx, cy, 0, r,
                          {{0, hex(0xffffff, 1)},
                           {0.2, hex(0xfff0b0, 0.95)},
                           {0.45, hex(0xffb340, 0.6)},
                           {0.75, hex(0xe2551c, 0.2)},
                           {1, hex(0xb02010, 0)}}));
    cairo_fill(cr);
}

void drawCoin(cairo_t* cr, int w, int h) {
    // The 2 units of margin leave room for the darker disc set 1.5 lower as the coin's thickness:
    // at 40 x 40 its foot is at 20 + 1.5 + 18 = 39.5.
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
    circlePath(cr, cx, cy + 1.5, r);
    setColour(cr, hex(0x8a4f06));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setPattern(cr, linear(cx - r, cy - r, cx + r, cy + r,
                          {{0, hex(0xfff2a0)}, {0.45, hex(0xf7c23a)}, {1, hex(0xc47a10)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x9a5a08));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.74);
    // This gradient runs the opposite way to the outer disc's, light at the lower right, so the
    // middle looks sunken within a raised rim.
    setPattern(cr, linear(cx + r, cy + r, cx - r, cy - r,
                          {{0, hex(0xffe98a)}, {0.5, hex(0xf2b52e)}, {1, hex(0xd08a18)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xb06c0c, 0.8));
    cairo_stroke(cr);
    starPath(cr, cx, cy + 0.5, r * 0.45, r * 0.2, 5);
    setColour(cr, hex(0xfff6c8));
    cairo_fill(cr);
    // Shine.
    cairo_arc(cr, cx, cy, r * 0.88, M_PI * 1.1, M_PI * 1.45);
    // The arc lies at the upper left, as y grows downwards, and its radius of 0.88 r keeps it on
    // the rim, between the inner disc's 0.74 r and the edge.
    setColour(cr, hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// A soft glow, then a long thin four-pointed star, then a shorter one turned by 45 degrees, whose
// points fall between the first one's.
void drawGoldenSpark(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    circlePath(cr, cx, cy, w / 2.0);
    setPattern(cr,
               radial(cx, cy, 0, w / 2.0,
                      {{0, hex(0xffffff, 0.9)}, {0.3, hex(0xfff0a0, 0.5)}, {1, hex(0xffc030, 0)}}));
    cairo_fill(cr);
    starPath(cr, cx, cy, w * 0.48, w * 0.07, 4, -90);
    setColour(cr, hex(0xffffff, 0.95));
    cairo_fill(cr);
    starPath(cr, cx, cy, w * 0.26, w * 0.05, 4, -45);
    setColour(cr, hex(0xfff6c8, 0.9));
    cairo_fill(cr);
}

// One bat of the flapping cycle; the wings sweep from high to low and back.
void drawBat(cairo_t* cr, int w, int h, int frame) {
    // Eight frames make one full turn, so frame 8 would equal frame 0 and the loop closes without
    // a repeated picture. Frame 0 has the wings highest, frame 4 lowest; frames 1 and 7 share a
    // cosine and so look alike.
    double phase = 2 * M_PI * frame / 8.0;
    double lift = std::cos(phase); // 1: wings up, -1: wings down
    double cx = w / 2.0, cy = h / 2.0 - 2;
    Rgba body = hex(0x2a1838), membrane = hex(0x4b2a63);
    auto wing = [&](double dir) {
        // `dir` mirrors the wing, -1 for left and 1 for right. Lift is subtracted because y grows
        // downwards: at h = 60 the tip goes from y = 8.8 when raised to 47.2 when lowered.
        double tipX = cx + dir * w * 0.47, tipY = cy - lift * h * 0.32;
        double elbowX = cx + dir * w * 0.22, elbowY = cy - lift * h * 0.2 - 4;
        cairo_move_to(cr, cx + dir * 4, cy - 4);
        cairo_line_to(cr, elbowX, elbowY);
        cairo_line_to(cr, tipX, tipY);
        // Scalloped trailing edge back to the body.
        double y0 = tipY + 8 - lift * 2;
        cairo_curve_to(cr, cx + dir * w * 0.42, y0, cx + dir * w * 0.38, y0 + 2,
                       cx + dir * w * 0.33, y0 + 2 + lift * 2);
        cairo_curve_to(cr, cx + dir * w * 0.3, y0 - 4, cx + dir * w * 0.22, y0 - 2,
                       cx + dir * w * 0.18, y0 + 5 + lift * 3);
        cairo_curve_to(cr, cx + dir * w * 0.14, y0, cx + dir * w * 0.09, cy + 2, cx + dir * 3,
                       cy + 6);
        cairo_close_path(cr);
        // The gradient is fixed to the picture, not to the wing, so a raised wing takes the
        // lighter tones and a lowered one the darker.
        setPattern(cr, linear(cx, cy - h * 0.4, cx, cy + h * 0.4,
                              {{0, lighter(membrane, 0.2)}, {1, darker(membrane, 0.3)}}));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x8a6aae));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, elbowX, elbowY);
        cairo_line_to(cr, cx + dir * w * 0.33, y0);
        cairo_move_to(cr, elbowX, elbowY);
        cairo_line_to(cr, cx + dir * w * 0.18, y0 + 3);
        setColour(cr, withAlpha(body, 0.8));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    // Both wings are drawn before the body, which then covers their roots.
    wing(-1);
    wing(1);
    // Body, head and ears.
    cairo_save(cr);
    // The scale applies only while the path is built, giving an ellipse of 6 by 8.4. Cairo keeps
    // the path through the restore, but not a colour set after the save, so the colour is set
    // afterwards.
    cairo_translate(cr, cx, cy + 3);
    cairo_scale(cr, 1, 1.4);
    circlePath(cr, 0, 0, 6);
    cairo_restore(cr);
    setColour(cr, body);
    cairo_fill(cr);
    circlePath(cr, cx, cy - 7, 5.5);
    cairo_fill(cr);
    for (double d : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + d * 1.5, cy - 10);
        cairo_line_to(cr, cx + d * 5, cy - 17);
        cairo_line_to(cr, cx + d * 5.5, cy - 8);
        cairo_close_path(cr);
        cairo_fill(cr);
        circlePath(cr, cx + d * 2.2, cy - 7.5, 1.3);
        setColour(cr, hex(0xffd23c));
        cairo_fill(cr);
        // The eye changed the colour; the second ear needs the body's again.
        setColour(cr, body);
    }
}

// Twelve dots, 30 degrees apart, run clockwise from the top, growing from radius 3 to 7 and from
// faint violet to solid gold, like a trail behind the last. Dividing by 11.0 brings `t` to exactly
// 1 at the final dot.
void drawSpinner(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0, r = w * 0.36;
    for (int i = 0; i < 12; ++i) {
        double a = -M_PI / 2 + i * M_PI / 6;
        double t = i / 11.0;
        circlePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), 3 + 4 * t);
        setColour(cr, mix(hex(0x7b5fd0, 0.25), hex(0xffd66b, 1), t));
        cairo_fill(cr);
    }
}

} // namespace

// Appends a path, a size and a drawing function for each picture; nothing is drawn here. In the
// four result pictures the stars are 3 less the number of cards left.
void addEffectPictures(Pictures& out) {
    out.push_back({"effect/play.png", 360, 150, drawPlayBanner});
    out.push_back({"effect/perfect.png", 420, 180, [](cairo_t* cr, int w, int h) {
                       drawResult(cr, w, h, "Perfect!", 3, "TABLE CLEARED");
                   }});
    out.push_back({"effect/1-cards.png", 420, 180, [](cairo_t* cr, int w, int h) {
                       drawResult(cr, w, h, "Great!", 2, "1 TABLE CARD LEFT");
                   }});
    out.push_back({"effect/2-cards.png", 420, 180, [](cairo_t* cr, int w, int h) {
                       drawResult(cr, w, h, "Good!", 1, "2 TABLE CARDS LEFT");
                   }});
    out.push_back({"effect/3-cards.png", 420, 180, [](cairo_t* cr, int w, int h) {
                       drawResult(cr, w, h, "Cleared!", 0, "3 TABLE CARDS LEFT");
                   }});
    out.push_back({"effect/ice-cleared.png", 440, 130, [](cairo_t* cr, int w, int h) {
                       drawNotice(cr, w, h, "Ice Cleared!", iceLook(), hex(0x2b6cb0));
                   }});
    out.push_back({"effect/hammer-found.png", 460, 130, [](cairo_t* cr, int w, int h) {
                       drawNotice(cr, w, h, "Hammer Found!", goldLook(), hex(0x9a3b1c));
                   }});
    out.push_back({"effect/combo.png", 200, 70, drawComboCaption});
    out.push_back({"effect/combo-x.png", 36, 36, drawComboTimes});
    out.push_back({"effect/fire.png", 32, 32, drawFireParticle});
    out.push_back({"effect/gold.png", 40, 40, drawCoin});
    out.push_back({"effect/2.png", 32, 32, drawGoldenSpark});
    // File names count from 1 and frames from 0, hence `i - 1`. `i` is captured by value because
    // the stored function outlives the loop's variable.
    for (int i = 1; i <= 8; ++i) {
        out.push_back({"effect/bat/bat" + std::to_string(i) + ".png", 80, 60,
                       [i](cairo_t* cr, int w, int h) { drawBat(cr, w, h, i - 1); }});
    }
    out.push_back({"effect/loading.png", 80, 80, drawSpinner});
}

} // namespace art
