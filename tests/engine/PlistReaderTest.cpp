/*
 * Parses property lists from strings and checks typed lookups with their fallbacks, as well as the
 * error text given when parsing fails.
 */
#include "engine/particles/PlistReader.h"

#include <gtest/gtest.h>

using engine::PlistDict;

TEST(PlistReader, ReadsNumbersStringsAndBooleansOfTheTopDict) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>60</integer>
  <key>angle</key><real>-12.5</real>
  <key>textureFileName</key><string>effect/fire.png</string>
  <key>flag</key><true/>
  <key>nested</key><dict><key>inner</key><real>3</real></dict>
  <key>blank</key><real></real>
  <key>after</key><real>7</real>
</dict></plist>)";
    std::string error;
    auto dict = PlistDict::parse(xml, &error);
    ASSERT_TRUE(dict) << error;
    EXPECT_EQ(dict->number("maxParticles"), 60);
    EXPECT_EQ(dict->number("angle"), -12.5);
    EXPECT_EQ(dict->string("textureFileName"), "effect/fire.png");
    EXPECT_EQ(dict->number("flag"), 1);
    // Keys of a nested dict must not show up in the top one.
    EXPECT_FALSE(dict->has("inner"));
    // An empty number counts as absent rather than as 0, so the caller's fallback of -1 applies,
    // and the entries after it are still read.
    EXPECT_FALSE(dict->has("blank"));
    EXPECT_EQ(dict->number("blank", -1), -1);
    EXPECT_EQ(dict->number("after"), 7);
    // Asking for a number as a string gives an empty string, not its text.
    EXPECT_EQ(dict->string("angle"), "");
}

TEST(PlistReader, RefusesWhatIsNotAPropertyList) {
    // In turn: empty input, a dict cut off before its end, a list whose top element is an array,
    // and text that is not XML.
    for (const char* xml :
         {"", "<plist><dict><key>a</key>", "<plist><array/></plist>", "{\"json\": true}"}) {
        std::string error;
        EXPECT_FALSE(PlistDict::parse(xml, &error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}
