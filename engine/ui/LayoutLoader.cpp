/*
 * Turns layout JSON into a tree of scene nodes. createNode checks and reads the file,
 * createNodeFromString checks the format, version and root, and a Builder then walks the tree
 * depth first. For each JSON object, build picks a maker by type, puts a plain node in place of
 * one that could not be made, applies the keys common to all types and recurses into the children.
 * Trouble before the Builder starts gives null; trouble inside a node is logged and the rest of
 * the tree is still built.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"

#include <rapidjson/document.h>

namespace engine::ui {

namespace {

const char* const kFormat = "gloamdeck-layout";
constexpr int kDefaultFontSize = 24;
// A text far larger than any screen would only make a picture too big to hold.
constexpr int kMaxFontSize = 400;

int fontSizeOf(const LayoutFields& f, const char* key) {
    int size = f.integer(key, kDefaultFontSize);
    // A wrong type has already become the default in integer, so this catches numbers out of
    // range: 0 or 401 gives 24, while 400 is kept.
    if (size < 1 || size > kMaxFontSize) {
        f.complain(std::string("\"") + key + "\" " + std::to_string(size) + " is not 1-" +
                   std::to_string(kMaxFontSize) + "; using " + std::to_string(kDefaultFontSize));
        return kDefaultFontSize;
    }
    return size;
}

// The text itself, or its translation when it is marked for localisation.
std::string textOf(const LayoutFields& f, const char* key) {
    std::string text = f.string(key, "");
    // An empty text is not looked up, so a node without text stays empty even when marked for
    // localisation.
    if (f.boolean("localize", false) && !text.empty()) {
        return getCurrentLocalizationManager()->getLocalizationString(text);
    }
    return text;
}

// The font named by the file key, replaced by the localised font when the table names one.
std::string fontOf(const LayoutFields& f, const char* fileKey, const char* localisedKey) {
    std::string font = f.path(fileKey);
    std::string key = f.string(localisedKey, "");
    if (!key.empty()) {
        std::string named = getCurrentLocalizationManager()->getLocalizationString(key);
        // A result equal to the key counts as no entry in the table; otherwise the key itself
        // would be taken for a font path.
        if (!named.empty() && named != key) {
            // This name comes from the localisation table and not through f.path, so it needs the
            // same path check here. When refused, the font from the file key stays.
            if (FileUtils::isSafeRelativePath(named)) {
                font = named;
            } else {
                f.complain("the font \"" + named + "\" from \"" + key +
                           "\" leaves the asset root; refused");
            }
        }
    }
    return font;
}

bool pictureLoads(const LayoutFields& f, const std::string& file, const char* key) {
    // The name is also empty when f.path refused it; this line then follows the one about the
    // refusal.
    if (file.empty()) {
        f.complain(std::string("no picture in \"") + key + "\"");
        return false;
    }
    if (TextureCache::getInstance()->addImage(file) == nullptr) {
        f.complain("the picture \"" + file + "\" cannot be loaded");
        return false;
    }
    return true;
}

Node* makeSprite(const LayoutFields& f) {
    std::string file = f.path("file");
    if (!pictureLoads(f, file, "file")) {
        return nullptr;
    }
    Sprite* sprite = Sprite::create(file);
    if (auto c = f.color("color")) {
        // A fourth value in the colour is dropped here; the node's transparency comes from the
        // "opacity" key in applyCommon.
        sprite->setColor(Color3B(c->r, c->g, c->b));
    }
    return sprite;
}

Node* makeImageView(const LayoutFields& f) {
    std::string file = f.path("file");
    if (!pictureLoads(f, file, "file")) {
        return nullptr;
    }
    ImageView* image = ImageView::create(file);
    if (f.has("size")) {
        // The picture's own size is the default, so a malformed "size" leaves the picture
        // unstretched.
        Vec2 size =
            f.pair("size", Vec2(image->getTextureSize().width, image->getTextureSize().height));
        // Has to come before setContentSize, which until then puts the picture's size in place of
        // the requested one.
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize(Size(size.x, size.y));
    }
    if (auto c = f.color("color")) {
        image->setColor(Color3B(c->r, c->g, c->b));
    }
    return image;
}

Node* makeButton(const LayoutFields& f) {
    std::string normal = f.path("normal");
    if (!pictureLoads(f, normal, "normal")) {
        return nullptr;
    }
    // A pressed or disabled picture that is missing falls back to the normal one.
    Button* button = Button::create(normal, f.path("pressed"), f.path("disabled"));
    if (f.has("size")) {
        Size natural = button->getNormalTextureSize();
        Vec2 size = f.pair("size", Vec2(natural.width, natural.height));
        // Nine-slice keeps the plate's rounded corners when it is stretched.
        button->setScale9Enabled(true);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(size.x, size.y));
    }
    button->setEnabled(f.boolean("enabled", true));
    std::string title = textOf(f, "title");
    // Without a title the other title keys are not read, so mistakes in them are not logged.
    if (!title.empty()) {
        button->setTitleFontName(fontOf(f, "titleFont", "titleFontKey"));
        button->setTitleFontSize(float(fontSizeOf(f, "titleSize")));
        Color4B color = f.color("titleColor").value_or(Color4B::kWhite);
        button->setTitleColor(Color3B(color.r, color.g, color.b));
        button->setTitleText(title);
        if (Label* label = button->getTitleRenderer()) {
            // Color3B carries no alpha, so the fourth value of "titleColor" goes to the label:
            // [255, 255, 255, 128] gives a white title at about half opacity.
            label->setOpacity(color.a);
            int outline = f.integer("titleOutlineSize", 0);
            auto outlineColor = f.color("titleOutlineColor");
            // Both keys are needed: a size without a colour, or a colour without a size, gives no
            // outline.
            if (outline > 0 && outlineColor) {
                label->enableOutline(*outlineColor, outline);
            }
        }
    }
    return button;
}

Node* makeText(const LayoutFields& f) {
    std::string font = fontOf(f, "font", "fontKey");
    if (font.empty()) {
        f.complain("no font");
    }
    // A font that cannot be opened leaves an empty text (the label logs it).
    Text* text = Text::create(textOf(f, "text"), font, float(fontSizeOf(f, "size")));
    if (text == nullptr) {
        return nullptr;
    }
    float wrap = f.number("wrapWidth", 0.f);
    // Zero, which is the default, and negative widths leave the text area unset.
    if (wrap > 0.f) {
        text->setTextAreaSize(Size(wrap, 0.f));
    }
    std::string align = f.string("align", "center");
    if (align == "left") {
        text->setTextHorizontalAlignment(TextHAlignment::LEFT);
    } else if (align == "right") {
        text->setTextHorizontalAlignment(TextHAlignment::RIGHT);
    } else {
        if (align != "center") {
            f.complain("unknown \"align\" \"" + align + "\"; centred");
        }
        text->setTextHorizontalAlignment(TextHAlignment::CENTER);
    }
    int outline = f.integer("outlineSize", 0);
    auto outlineColor = f.color("outlineColor");
    if (outline > 0 && outlineColor) {
        text->enableOutline(*outlineColor, outline);
    }
    text->setTextColor(f.color("color").value_or(Color4B::kWhite));
    return text;
}

// Builds one tree. The node count and the cut flag run across the whole recursion, so each layout
// needs a Builder of its own.
class Builder {
public:
    explicit Builder(const std::string& file) : file_(file) {}

    // The value must be a JSON object, as HasMember requires; both callers check that first. A
    // failed maker still yields a node, so the caller can add the result directly.
    Node* build(const rapidjson::Value& value, int depth) {
        ++built_;
        std::string type =
            value.HasMember("type") && value["type"].IsString() ? value["type"].GetString() : "";
        LayoutFields f(value, file_, nodeLabel(value, type));
        Node* node = nullptr;
        // For "Node" no maker runs and the pointer stays null; the fallback below creates the
        // node, without a complaint.
        bool plainType = type == "Node";
        if (type == "Sprite") {
            node = makeSprite(f);
        } else if (type == "ImageView") {
            node = makeImageView(f);
        } else if (type == "Button") {
            node = makeButton(f);
        } else if (type == "Text") {
            node = makeText(f);
        } else if (!plainType) {
            f.complain(type.empty() ? "no \"type\"" : "unknown type \"" + type + "\"");
        }
        if (node == nullptr) {
            if (!plainType) {
                f.complain("a plain node stands in");
            }
            node = Node::create();
            // A stand-in keeps the size it was meant to have, so the layout around it holds.
            if (type != "Text" && f.has("size")) {
                Vec2 size = f.pair("size", Vec2());
                node->setContentSize(Size(size.x, size.y));
            }
        }
        applyCommon(f, node, plainType ? Vec2::kAnchorBottomLeft : Vec2::kAnchorMiddle);
        addChildren(f, value, node, depth);
        return node;
    }

private:
    // Names the node in log lines: its "name", or else its type in brackets, such as (Sprite) or
    // (untyped).
    std::string nodeLabel(const rapidjson::Value& value, const std::string& type) const {
        if (value.HasMember("name") && value["name"].IsString() &&
            value["name"].GetStringLength() > 0) {
            return value["name"].GetString();
        }
        return "(" + (type.empty() ? std::string("untyped") : type) + ")";
    }

    void applyCommon(const LayoutFields& f, Node* node, Vec2 defaultAnchor) {
        node->setName(f.string("name", ""));
        node->setAnchorPoint(f.pair("anchor", defaultAnchor));
        node->setPosition(f.pair("position", Vec2::kZero));
        Vec2 scale = f.scale("scale");
        node->setScale(scale.x, scale.y);
        node->setRotation(f.number("rotation", 0.f));
        node->setVisible(f.boolean("visible", true));
        int opacity = f.integer("opacity", 255);
        // Checked before the narrowing cast, where 256 would wrap to 0 and make the node
        // invisible.
        if (opacity < 0 || opacity > 255) {
            f.complain("\"opacity\" should be 0-255; using 255");
            opacity = 255;
        }
        node->setOpacity(uint8_t(opacity));
        if (f.has("tag")) {
            node->setTag(f.integer("tag", Node::kInvalidTag));
        }
        // Other types are left alone: ImageView and Button have used "size" in their makers, and
        // for a Text it is the font size.
        if (f.string("type", "") == "Node" && f.has("size")) {
            Vec2 size = f.pair("size", Vec2());
            node->setContentSize(Size(size.x, size.y));
        }
        // Set before the node has a parent; addChildren reads it back to pass on as the child's
        // order.
        node->setLocalZOrder(f.integer("z", 0));
    }

    void addChildren(const LayoutFields& f, const rapidjson::Value& value, Node* node, int depth) {
        auto it = value.FindMember("children");
        if (it == value.MemberEnd()) {
            return;
        }
        if (!it->value.IsArray()) {
            f.complain("\"children\" should be an array; none added");
            return;
        }
        // The root has depth 0, so with a limit of 64 the deepest nodes kept are at depth 63. An
        // empty array there loses nothing and is not reported.
        if (depth + 1 >= LayoutLoader::kMaxDepth && !it->value.Empty()) {
            f.complain("nested too deep; children left out");
            return;
        }
        for (const rapidjson::Value& child : it->value.GetArray()) {
            // Tested before each child. Once the limit is reached, enclosing loops stop at their
            // own next child as the recursion unwinds, and cut_ keeps that to one log line.
            if (built_ >= LayoutLoader::kMaxNodes) {
                if (!cut_) {
                    f.complain("more than " + std::to_string(LayoutLoader::kMaxNodes) +
                               " nodes; the rest are left out");
                    cut_ = true;
                }
                return;
            }
            if (!child.IsObject()) {
                f.complain("a child that is not an object is skipped");
                continue;
            }
            Node* built = build(child, depth + 1);
            node->addChild(built, built->getLocalZOrder());
        }
    }

    const std::string& file_;
    int built_ = 0;
    bool cut_ = false;
};

} // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    // The path is checked before any file access, so a refused one never reaches the file system.
    if (!FileUtils::isSafeRelativePath(file)) {
        log("LayoutLoader: refused the layout path \"%s\"", file.c_str());
        return nullptr;
    }
    if (!FileUtils::getInstance()->isFileExist(file)) {
        log("LayoutLoader: no layout file \"%s\"", file.c_str());
        return nullptr;
    }
    std::string text;
    JsonError error;
    if (!readJsonFile(file, text, error)) {
        log("LayoutLoader: \"%s\" is refused because of %s", file.c_str(), error.reason.c_str());
        return nullptr;
    }
    return createNodeFromString(text, file);
}

Node* LayoutLoader::createNodeFromString(const std::string& json, const std::string& file) {
    rapidjson::Document doc;
    JsonError error;
    if (!parseJson(json, doc, error)) {
        log("LayoutLoader: \"%s\" is refused because of %s", file.c_str(), error.reason.c_str());
        return nullptr;
    }
    // The order matters: HasMember needs an object and GetString a string, and each test runs only
    // if the ones before it passed.
    if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
        std::string(doc["format"].GetString()) != kFormat) {
        log("LayoutLoader: \"%s\" is not a layout (\"format\" is not \"%s\")", file.c_str(),
            kFormat);
        return nullptr;
    }
    // The match is exact: with kFormatVersion 1, both 2 and 1.0 are refused, the latter because it
    // is not stored as an integer.
    if (!doc.HasMember("version") || !doc["version"].IsInt() ||
        doc["version"].GetInt() != kFormatVersion) {
        log("LayoutLoader: \"%s\" has a layout version other than %d", file.c_str(),
            kFormatVersion);
        return nullptr;
    }
    if (!doc.HasMember("root") || !doc["root"].IsObject()) {
        log("LayoutLoader: \"%s\" has no \"root\" node", file.c_str());
        return nullptr;
    }
    // The document owns the JSON values, and the field readers made during the build refer into
    // it, so it has to live until build returns.
    return Builder(file).build(doc["root"], 0);
}

} // namespace engine::ui
