/*
 * Feeds hand-written strings straight to parseBitmapFont and decodeUtf8, so no font file or
 * renderer is involved. The parser returns a font or nothing, with the reason in an optional error
 * string, and a good font is then queried by character. The decoder has no failure result and
 * marks bad bytes in its output instead.
 */
#include "engine/scene/LabelBitmapFont.h"

#include <gtest/gtest.h>

using engine::decodeUtf8;
using engine::parseBitmapFont;

TEST(BitmapFontParser, ReadsCommonPagesGlyphsAndKerning) {
    // The CRLF endings, the space inside the quoted file name and the run of spaces after id=49
    // must all be tolerated.
    const char* text = "info face=\"Combo Num\" size=70 bold=1 padding=0,0,0,0\r\n"
                       "common lineHeight=80 base=64 scaleW=512 scaleH=128 pages=1 packed=0\r\n"
                       "page id=0 file=\"combo num.png\"\r\n"
                       "chars count=2\r\n"
                       "char id=48 x=2 y=3 width=40 height=70 xoffset=-1 yoffset=5 xadvance=44 "
                       "page=0 chnl=15\r\n"
                       "char id=49   x=44 y=3 width=30 height=70 xoffset=2 yoffset=5 xadvance=34 "
                       "page=0 chnl=15\r\n"
                       "kernings count=1\r\n"
                       "kerning first=48 second=49 amount=-3\r\n";
    std::string error;
    auto font = parseBitmapFont(text, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->lineHeight, 80);
    EXPECT_EQ(font->base, 64);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], "combo num.png");
    const auto* zero = font->glyph('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->x, 2);
    EXPECT_EQ(zero->xOffset, -1);
    EXPECT_EQ(zero->xAdvance, 44);
    EXPECT_EQ(font->glyph('1')->x, 44);
    EXPECT_EQ(font->glyph('2'), nullptr);
    EXPECT_EQ(font->kerningBetween('0', '1'), -3);
    // Kerning belongs to the ordered pair, so 48 then 49 gives -3 while the reverse has no entry
    // and gives 0.
    EXPECT_EQ(font->kerningBetween('1', '0'), 0);
}

TEST(BitmapFontParser, RefusesBrokenFiles) {
    const std::string common = "common lineHeight=80 base=64\n";
    const std::string page = "page id=0 file=\"a.png\"\n";
    const std::string glyph = "char id=48 x=0 y=0 width=4 height=4 xadvance=5 page=0\n";
    struct Case {
        const char* what;
        // A std::string can hold the junk case's leading zero byte, given its length: 3 escapes +
        // 7 letters = 10.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary junk", std::string("\x00\xff\x13garbage", 10)},
        {"no common line", page + glyph},
        {"no page", common + glyph},
        {"no glyph", common + page},
        {"glyph on a missing page",
         common + page + "char id=48 x=0 y=0 width=4 height=4 xadvance=5 page=3\n"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseBitmapFont(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The same three pieces parse together, and a caller may pass null for the error.
    EXPECT_TRUE(parseBitmapFont(common + page + glyph, nullptr));
}

TEST(Utf8, DecodesMultiByteAndReplacesBrokenSequences) {
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x82\xA1"),
              (std::vector<uint32_t>{'A', 0xE9, 0x4E2D, 0x1F0A1}));
    // A lead byte cut off at the end, and a stray continuation byte.
    EXPECT_EQ(decodeUtf8("a\xE4\xB8"), (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD}));
    // Decoding resumes at the byte after the bad one, so 'z' survives.
    EXPECT_EQ(decodeUtf8("\x80z"), (std::vector<uint32_t>{0xFFFD, 'z'}));
}
