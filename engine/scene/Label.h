#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/LabelTextRaster.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
struct BitmapFont;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& file, float size, int outline = 0)
        : fontFilePath(file), fontSize(size), outlineSize(outline) {}
};

// Text on a TrueType font (SDL_ttf) or on a bitmap font (AngelCode text .fnt plus its pages).
// The content size follows the rendered text, or is the fixed dimensions when they are set.
// A missing or broken font gives one log line and an empty label of size 0, never a crash.
// Sizes are measured one pixel per design point; the text is rendered at the screen's scale.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size(0, 0),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Bakes the colour into the glyphs; the node's colour still tints on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    // TrueType only. A width of 0 or less takes the outline off.
    void enableOutline(const Color4B& color, int width = 1);
    void disableEffect();
    int getOutlineSize() const { return ttf_.outlineSize; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlignment) {
        setAlignment(style_.hAlign, vAlignment);
    }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // A width of 0 lets lines run as long as they are; a height of 0 follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }

    // Changes the TrueType font (file, size, outline width). False, with a log line, when the
    // font cannot be opened; the label is then empty.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttf_; }
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }

    // Whether the font was found: false for an empty label made from a missing font.
    bool hasFont() const { return hasFont_; }
    // Pixels per point the TrueType text was last rendered at.
    float getRasterScale() const { return rasterScale_; }
    // Pixels per point worth rendering text at on a frame of `pixelScale`: in eighths, so that a
    // window dragged by a few pixels does not render every label again.
    static float rasterScaleFor(float pixelScale);

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    Label() = default;

private:
    struct Letter {
        Rect local;
        Rect source;
        int page;
    };

    void refresh();
    void refreshTTF();
    void refreshBMFont();
    // Renders the laid-out text at `rasterScale_` pixels per point.
    void rasterizeTTF();
    void setTexture(Texture* texture);

    std::string text_;
    TextStyle style_;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    TTFConfig ttf_;
    bool isBMFont_ = false;
    bool hasFont_ = false;
    std::string bmFontFile_;
    std::shared_ptr<const BitmapFont> bmFont_;
    std::vector<RefPtr<Texture>> pages_;
    std::vector<Letter> letters_;
    RefPtr<Texture> texture_; // TrueType text
    Rect textureLocal_;       // where the text picture lies, in points
    std::vector<std::string> lines_;
    // Text is rendered at the screen's pixels per point, so a large window shows sharp text; the
    // layout and sizes are always those of one pixel per point.
    float rasterScale_ = 1.f;
    // Set when the text at this scale would be too large a picture: not tried again each frame.
    bool pictureTooLarge_ = false;
};

} // namespace engine
