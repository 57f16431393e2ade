// The fonts assetgen installs: each TrueType file opens, draws the texts it is used for and keeps
// its licence beside it; the combo counter's bitmap font covers its digits on its page.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the installed fonts against what they have to display. Both tests find files through
// assetRoot, and text content comes through readAsset, where a missing file shows up as an empty
// string that the tests assert against before going on. The TrueType test has textsOf flatten each
// localisation file into code points, then looks them up in each font while TtfFixture keeps
// SDL_ttf initialised. The bitmap test parses the descriptor into maps first, because its numbers
// decide which pixels of the page are examined.
fs::path assetRoot() {
    const char* dir = std::getenv("GLOAMDECK_ASSETS");
    return dir ? dir : "assets";
}

// Binary mode keeps the bytes as stored. If the file cannot be opened nothing is inserted, so the
// result is empty rather than an error.
std::string readAsset(const std::string& name) {
    std::ifstream in(assetRoot() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every code point of every text in a localisation file (the keys are never drawn).
std::u32string textsOf(const std::string& langFile) {
    rapidjson::Document doc;
    doc.Parse(readAsset(langFile).c_str());
    std::u32string out;
    // Empty or malformed JSON leaves the document a null value, so the caller gets an empty string
    // and its ASSERT_FALSE stops the test.
    if (!doc.IsObject()) {
        return out;
    }
    for (const auto& m : doc.GetObject()) {
        std::string s = m.value.GetString();
        if (s.rfind("fonts/", 0) == 0) {
            continue; // a font path, not a text
        }
        for (size_t i = 0; i < s.size();) {
            unsigned char c = s[i];
            // The lead byte gives the length of the UTF-8 sequence: below 0x80 is one byte, 0xC3
            // gives two, 0xE4 three, 0xF0 four.
            int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
            // four. E4 B8 AD starts as 4, becomes 0x138 after B8 and ends as U+4E2D.
            char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
            for (int k = 1; k < len && i + k < s.size(); ++k) {
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
            out.push_back(cp);
            i += len;
        }
    }
    return out;
}

class TtfFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

} // namespace

TEST_F(TtfFixture, EveryFontOpensDrawsItsTextsAndKeepsItsLicence) {
    const std::u32string english = textsOf("configs/lang-en.json");
    const std::u32string chinese = textsOf("configs/lang-ch.json");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(chinese.empty());
    const std::u32string digits = U"0123456789";
    struct Case {
        const char* file;
        // Held by reference, so the strings above have to outlive the table.
        const std::u32string& mustDraw;
    } cases[] = {
        {"fonts/Borghs_Normal.ttf", english}, {"fonts/Fitzgerald_Regular.ttf", english},
        {"fonts/PhattPhreddy.ttf", digits},   {"fonts/FZCuYuan-M03S.ttf", chinese},
        {"fonts/FZCuYuan-M03S.ttf", english}, // Chinese screens still show Latin digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path path = assetRoot() / c.file;
        TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        for (char32_t cp : c.mustDraw) {
            // Spaces and control characters such as a newline need no glyph of their own.
            if (cp > ' ') {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                    << "no glyph U+" << std::hex << static_cast<unsigned>(cp);
            }
        }
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, "Gloamdeck 123", {255, 255, 255, 255});
        EXPECT_NE(drawn, nullptr);
        SDL_FreeSurface(drawn);
        TTF_CloseFont(font);

        // The licence shares the font's stem: Borghs_Normal.ttf needs Borghs_Normal.LICENSE.txt in
        // the same folder.
        fs::path licence = path.parent_path() / (path.stem().string() + ".LICENSE.txt");
        EXPECT_TRUE(fs::is_regular_file(licence)) << licence;
        EXPECT_GT(fs::file_size(licence), 100u);
    }
}

TEST(ComboNumberFont, DescribesEveryDigitInsideItsPage) {
    std::istringstream fnt(readAsset("fonts/combo-num.fnt"));
    ASSERT_TRUE(fnt.good() && fnt.rdbuf()->in_avail() > 0);
    // key=value pairs of each line, by the line's first word.
    std::map<std::string, std::string> common, page;
    std::map<int, std::map<std::string, std::string>> chars;
    for (std::string line; std::getline(fnt, line);) {
        std::istringstream words(line);
        std::string tag, pair;
        words >> tag;
        std::map<std::string, std::string> fields;
        while (words >> pair) {
            auto eq = pair.find('=');
            if (eq != std::string::npos) {
                fields[pair.substr(0, eq)] = pair.substr(eq + 1);
            }
        }
        if (tag == "common") {
            common = fields;
        } else if (tag == "page") {
            page = fields;
        } else if (tag == "char") {
            // Keyed by the numeric id, which is the character code, so '0' is looked up as 48. A
            // repeated id would replace the earlier entry.
            chars[std::stoi(fields["id"])] = fields;
        }
    }
    // The descriptor's value keeps its quotation marks, since the parser only splits at the equals
    // sign.
    ASSERT_EQ(page["file"], "\"combo-num.png\"");
    int lineHeight = std::stoi(common["lineHeight"]);
    EXPECT_GE(lineHeight, 60);
    EXPECT_LE(lineHeight, 80);

    SDL_Surface* loaded = IMG_Load((assetRoot() / "fonts/combo-num.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order whatever the machine's endianness, which is what lets the loop
    // below read alpha at offset 3.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, std::stoi(common["scaleW"]));
    EXPECT_EQ(png->h, std::stoi(common["scaleH"]));
    for (char digit = '0'; digit <= '9'; ++digit) {
        SCOPED_TRACE(digit);
        ASSERT_TRUE(chars.count(digit));
        auto& c = chars[digit];
        int x = std::stoi(c["x"]), y = std::stoi(c["y"]);
        int w = std::stoi(c["width"]), h = std::stoi(c["height"]);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, png->w);
        EXPECT_LE(y + h, png->h);
        EXPECT_GT(std::stoi(c["xadvance"]), 0);
        EXPECT_LE(std::stoi(c["xadvance"]), 70); // the caption reserves 70 points a digit
        // The EXPECTs above record a failure without stopping, so a cell that leaves the page must
        // be skipped before its pixels are read.
        if (x + w > png->w || y + h > png->h) {
            continue;
        }
        int inked = 0; // a digit drawn with a missing face would leave its cell empty
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                // Rows are pitch bytes apart, which may exceed four times the width. A pixel
                // counts once its alpha is over half.
                inked += static_cast<Uint8*>(png->pixels)[row * png->pitch + col * 4 + 3] > 128;
            }
        }
        // More than a sixth of the cell must be inked: a 40 by 60 cell needs over 400 pixels.
        EXPECT_GT(inked, w * h / 6);
    }
    SDL_FreeSurface(png);
}
