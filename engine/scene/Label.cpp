/*
 * Turns a string into something a scene node can draw, by one of two routes that isBMFont_
 * selects. Setters store their value and, where the layout or picture depends on it, end in
 * refresh(), which lays the whole text out anew. The TrueType route breaks the text into lines at
 * one pixel per point, takes the content size from that, then renders the same lines at the
 * screen's scale into texture_. The bitmap route fills letters_ with a place and a page rectangle
 * for each visible glyph.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelBitmapFont.h"
#include "engine/scene/LabelFontCache.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Read afresh each time: the files are a few lines long and a label is made once per showing.
std::shared_ptr<const BitmapFont> loadBitmapFont(const std::string& fntFile) {
    if (!FileUtils::getInstance()->isFileExist(fntFile)) {
        log("Label::createWithBMFont missing font file \"%s\"", fntFile.c_str());
        return nullptr;
    }
    std::string error;
    auto font = parseBitmapFont(FileUtils::getInstance()->getStringFromFile(fntFile), &error);
    if (!font) {
        log("Label::createWithBMFont broken font file \"%s\": %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    return std::make_shared<const BitmapFont>(std::move(*font));
}

std::string folderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

// Our texts are a few words (the longest is 45 characters); a text thousands of characters long
// only makes a picture too large to hold, so it is cut, with a log line.
constexpr size_t kMaxTextCharacters = 1000;
// Nor is a picture larger than this drawn (64 MB at four bytes a pixel); no texture could hold a
// side longer than the other limit anyway.
constexpr long long kMaxPicturePixels = 4096LL * 4096;
constexpr int kMaxPictureSide = 16384;

std::string cutText(const std::string& text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Every byte but a UTF-8 continuation byte starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            continue;
        }
        // The cut falls just before the first byte of character 1001, so a multi-byte character is
        // never split.
        if (++characters > kMaxTextCharacters) {
            log("Label: a text of more than %zu characters is cut to its first %zu",
                kMaxTextCharacters, kMaxTextCharacters);
            return text.substr(0, i);
        }
    }
    return text;
}

} // namespace

// A label made here has no font: hasFont_ is false, so a text set on it is stored but the size
// stays 0 until a font is chosen.
Label* Label::create() {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// Fields are written directly rather than through the setters, so the text is laid out once, by
// setTTFConfig at the end. The label is returned even when the font fails to open; hasFont()
// tells.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    label->text_ = cutText(text);
    label->style_.hAlign = hAlignment;
    label->vAlign_ = vAlignment;
    label->dimensions_ = dimensions;
    label->setTTFConfig(TTFConfig(fontFile, size));
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth) {
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    label->text_ = cutText(text);
    label->style_.hAlign = hAlignment;
    label->dimensions_ = Size(float(std::max(0, maxLineWidth)), 0.f);
    label->setTTFConfig(config);
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment) {
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    label->text_ = cutText(text);
    label->style_.hAlign = hAlignment;
    label->setBMFontFilePath(fntFile);
    return label;
}

Label::~Label() {
    setTexture(nullptr);
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    // text_ holds the cut form, so an over-long text given again differs in the test above but
    // matches here, and costs no new layout.
    std::string cut = cutText(text);
    if (cut == text_) {
        return;
    }
    text_ = std::move(cut);
    refresh();
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.color) {
        return;
    }
    style_.color = color;
    // A bitmap layout does not depend on this colour; it is kept in style_ and used if the label
    // later changes to a TrueType font.
    if (!isBMFont_) {
        refresh();
    }
}

void Label::enableOutline(const Color4B& color, int width) {
    style_.outlineColor = color;
    if (isBMFont_) {
        return;
    }
    // Goes through setTTFConfig, which redraws even when the width is unchanged, so a new colour
    // alone still shows.
    TTFConfig config = ttf_;
    config.outlineSize = std::max(0, width);
    setTTFConfig(config);
}

void Label::disableEffect() {
    if (isBMFont_ || ttf_.outlineSize == 0) {
        return;
    }
    TTFConfig config = ttf_;
    config.outlineSize = 0;
    setTTFConfig(config);
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlign_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == style_.hAlign && vAlignment == vAlign_) {
        return;
    }
    style_.hAlign = hAlignment;
    vAlign_ = vAlignment;
    refresh();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0 before the comparison, so -5 after 0 causes no new layout.
    Size dims(std::max(0.f, width), std::max(0.f, height));
    if (dims == dimensions_) {
        return;
    }
    dimensions_ = dims;
    refresh();
}

// hasFont_ is raised so that refreshTTF tries the font even after an earlier one failed;
// refreshTTF lowers it again on failure, and that is the result returned.
bool Label::setTTFConfig(const TTFConfig& config) {
    isBMFont_ = false;
    bmFont_.reset();
    bmFontFile_.clear();
    letters_.clear();
    ttf_ = config;
    ttf_.outlineSize = std::max(0, ttf_.outlineSize);
    hasFont_ = true; // until the font fails to open
    refresh();
    return hasFont_;
}

// Either all pages load or the font is dropped: one missing page clears pages_ and bmFont_, and
// refresh() then sets a size of 0. pages_ keeps the order of bmFont_->pages, so a glyph's page
// number indexes it directly.
bool Label::setBMFontFilePath(const std::string& fntFile) {
    isBMFont_ = true;
    bmFontFile_ = fntFile;
    setTexture(nullptr);
    pages_.clear();
    bmFont_ = loadBitmapFont(fntFile);
    hasFont_ = false;
    if (bmFont_) {
        std::string folder = folderOf(fntFile);
        for (const std::string& pageFile : bmFont_->pages) {
            Texture* page = TextureCache::getInstance()->addImage(folder + pageFile);
            if (!page) {
                log("Label::createWithBMFont \"%s\": missing page \"%s\"", fntFile.c_str(),
                    pageFile.c_str());
                pages_.clear();
                bmFont_.reset();
                break;
            }
            pages_.emplace_back(page);
        }
        hasFont_ = bmFont_ != nullptr;
    }
    refresh();
    return hasFont_;
}

void Label::setTexture(Texture* texture) {
    if (texture == texture_) {
        return;
    }
    texture_ = texture;
    SceneChanges::note();
}

void Label::refresh() {
    SceneChanges::note();
    if (isBMFont_) {
        refreshBMFont();
    } else {
        refreshTTF();
    }
}

// Rounds to the nearest eighth, then clamps: 1.3 is 10.4 eighths, rounded to 10, which gives 1.25;
// 0.1 rounds to 0.125 and is raised to 0.25.
float Label::rasterScaleFor(float pixelScale) {
    float s = std::round(pixelScale * 8.f) / 8.f;
    return std::clamp(s, 0.25f, 8.f);
}

namespace {

float viewPixelScale() {
    const Stage::View* view = Stage::get().getView();
    return view ? Label::rasterScaleFor(view->getDesignFit().scale) : 1.f;
}

} // namespace

// Works at one pixel per point so that line breaks and content size do not depend on the window's
// scale. The picture comes last, because rasterizeTTF reads the lines_ and textureLocal_ set here.
void Label::refreshTTF() {
    setTexture(nullptr);
    lines_.clear();
    int points = int(std::lround(ttf_.fontSize));
    // A font that failed is not tried again (and logged again) until the font is changed.
    TTF_Font* plain =
        hasFont_ ? LabelFontCache::getInstance()->get(ttf_.fontFilePath, points, 0) : nullptr;
    if (!plain) {
        hasFont_ = false;
        setContentSize(Size(0, 0));
        return;
    }
    TextStyle style = style_;
    style.outline = ttf_.outlineSize;
    style.wrapWidth = int(dimensions_.width);
    TextLayout layout = layoutText(plain, text_, style);
    Size raster(float(layout.width), float(layout.height));
    Size content(dimensions_.width > 0 ? dimensions_.width : raster.width,
                 dimensions_.height > 0 ? dimensions_.height : raster.height);
    // With a fixed width the picture is the line box plus the outline on both sides.
    float x = dimensions_.width > 0 ? -float(style.outline) : 0.f;
    float y = 0.f;
    // y grows upwards: with a box 100 high and a picture of 30, TOP gives y = 70, CENTER 35 and
    // BOTTOM stays at 0. A picture taller than its box gets a negative y under TOP and sticks out
    // at the bottom.
    if (vAlign_ == TextVAlignment::TOP) {
        y = content.height - raster.height;
    } else if (vAlign_ == TextVAlignment::CENTER) {
        y = std::floor((content.height - raster.height) / 2);
    }
    textureLocal_ = Rect(x, y, raster.width, raster.height);
    lines_ = layout.lines;
    setContentSize(content);
    if (!layout.empty()) {
        rasterScale_ = viewPixelScale();
        rasterizeTTF();
    }
}

// Measures the lines already broken by refreshTTF instead of wrapping the text again, since
// rounded glyph widths at another size could move a break and disagree with the content size.
void Label::rasterizeTTF() {
    setTexture(nullptr);
    pictureTooLarge_ = false;
    if (lines_.empty() || textureLocal_.size.width <= 0.f) {
        return;
    }
    int points = std::max(1, int(std::lround(ttf_.fontSize * rasterScale_)));
    int outline = int(std::lround(float(ttf_.outlineSize) * rasterScale_));
    // A thin outline must not vanish at a small scale: 1 at 0.25 rounds to 0 and is raised to 1.
    if (ttf_.outlineSize > 0) {
        outline = std::max(1, outline);
    }
    LabelFontCache* fonts = LabelFontCache::getInstance();
    TTF_Font* plain = fonts->get(ttf_.fontFilePath, points, 0);
    TTF_Font* outlined = outline > 0 ? fonts->get(ttf_.fontFilePath, points, outline) : nullptr;
    TextStyle style = style_;
    style.outline = outline;
    style.wrapWidth = int(std::lround(dimensions_.width * rasterScale_));
    TextLayout layout = measureLines(plain, lines_, style);
    // Tested on the measured size, before a surface is made. Both sides can pass and the area
    // still fail: 5000 x 4000 is 20,000,000 pixels against a limit of 16,777,216.
    if (layout.width > kMaxPictureSide || layout.height > kMaxPictureSide ||
        static_cast<long long>(layout.width) * layout.height > kMaxPicturePixels) {
        log("Label: the text \"%.40s\" would be a picture of %d x %d pixels; not drawn",
            text_.c_str(), layout.width, layout.height);
        pictureTooLarge_ = true;
        return;
    }
    SDL_Surface* surface = rasterizeLayout(plain, outlined, layout, style);
    if (surface) {
        setTexture(Texture::createWithSurface(surface, ""));
    }
}

// One pass moves a pen through the text and collects letters and lines; a second aligns the lines
// and flips y, which needs the full width and height.
void Label::refreshBMFont() {
    letters_.clear();
    if (!bmFont_) {
        setContentSize(Size(0, 0));
        return;
    }
    const BitmapFont& font = *bmFont_;
    struct Line {
        size_t first, last;
        float width;
    };
    std::vector<Line> lines;
    std::vector<Letter> letters;
    float pen = 0.f, lineWidth = 0.f;
    size_t lineStart = 0;
    int row = 0;
    uint32_t previous = 0;
    // Laid out with the first line's top at y = 0, y down; flipped once the height is known.
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.push_back({lineStart, letters.size(), lineWidth});
            lineStart = letters.size();
            pen = lineWidth = 0.f;
            previous = 0;
            ++row;
            continue;
        }
        const BitmapFontGlyph* g = font.glyph(cp);
        if (!g) {
            // A space without a glyph moves the pen by a third of the line height, 10 for a height
            // of 30; other unknown characters take no room. lineWidth is not raised here, so such
            // a space at the end of a line does not affect alignment.
            if (cp == ' ') {
                pen += float(font.lineHeight) / 3.f;
            }
            previous = 0;
            continue;
        }
        pen += float(font.kerningBetween(previous, cp));
        previous = cp;
        // A glyph without area advances the pen but yields no letter to draw.
        if (g->width > 0 && g->height > 0) {
            float top = float(row) * float(font.lineHeight) + float(g->yOffset);
            letters.push_back(
                {Rect(pen + float(g->xOffset), top, float(g->width), float(g->height)),
                 Rect(float(g->x), float(g->y), float(g->width), float(g->height)), g->page});
        }
        pen += float(g->xAdvance);
        lineWidth = std::max(lineWidth, pen);
    }
    // Closes the last line, which has no newline after it. A text ending in a newline therefore
    // gains an empty line that counts in the height.
    lines.push_back({lineStart, letters.size(), lineWidth});

    float width = 0.f;
    for (const Line& l : lines) {
        width = std::max(width, l.width);
    }
    float height = float(lines.size()) * float(font.lineHeight);
    // An empty text still produced one line above, so its height has to be reset.
    if (text_.empty()) {
        width = height = 0.f;
    }
    for (const Line& l : lines) {
        float shift = 0.f;
        if (style_.hAlign == TextHAlignment::CENTER) {
            shift = std::floor((width - l.width) / 2);
        } else if (style_.hAlign == TextHAlignment::RIGHT) {
            shift = width - l.width;
        }
        for (size_t i = l.first; i < l.last; ++i) {
            Letter& letter = letters[i];
            letter.local.origin.x += shift;
            // Turns the distance from the text's top to the letter's top into the height of the
            // letter's bottom edge: in a text 60 high, a letter 20 high with its top at 35 lands
            // at 60 - 35 - 20 = 5.
            letter.local.origin.y = height - letter.local.origin.y - letter.local.size.height;
        }
    }
    letters_ = std::move(letters);
    setContentSize(Size(width, height));
}

} // namespace engine
