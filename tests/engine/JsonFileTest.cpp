// The one JSON reader behind levels, localisation and layouts: what it refuses and how it says so.
#include "engine/platform/JsonFile.h"
#include "engine/platform/FileUtils.h"

#include "support/ScratchDir.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// A depth of 3 with the default inner text gives [[[1]]]. The depth must not be negative, since
// the cast would turn it into a huge length.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

} // namespace

// The offset in a depth refusal is that of the first bracket too many. With 512 allowed, plain
// arrays fail at offset 512; in the mixed row 600 blanks, 15 characters of three objects and 509
// brackets come first, which gives 1124.
TEST(JsonFileTest, RefusesTextThatIsBrokenTooDeepOrTooLargeSayingWhereAndWhy) {
    struct Case {
        const char* what;
        std::string text;
        std::string reason; // empty: accepted
    } cases[] = {
        {"a level", R"({"cards": [{"x": 1}], "deck": [1, 2]})", ""},
        {"nested to the limit", nested(kMaxJsonDepth), ""},
        {"one deeper", nested(kMaxJsonDepth + 1),
         "nesting deeper than 512 at offset " + std::to_string(kMaxJsonDepth)},
        // Deep enough to overflow the stack of a recursive parser many times over.
        {"a million deep", nested(1000000), "nesting deeper than 512 at offset 512"},
        {"objects too", std::string(600, ' ') + R"({"a":{"a":{"a":)" + nested(600) + "}}}",
         "nesting deeper than 512 at offset 1124"},
        {"broken", R"({"cards": [1, 2)",
         "an error at offset 15: Missing a comma or ']' after an array element."},
        {"empty", "", "an error at offset 0: The document is empty."},
        {"two values", "{} {}",
         "an error at offset 3: The document root must not be followed by other values."},
        {"too large", std::string(kMaxJsonBytes + 1, ' '),
         "its size, 4194305 bytes (at most 4194304)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document doc;
        JsonError error;
        const bool ok = parseJson(c.text, doc, error);
        EXPECT_EQ(ok, c.reason.empty());
        if (ok) {
            // A new Document is null and the accepted rows have an object or array at the root, so
            // this shows that the parser filled it.
            EXPECT_FALSE(doc.IsNull());
        } else {
            EXPECT_EQ(error.reason, c.reason);
            EXPECT_TRUE(doc.IsNull()) << "a refused text leaves nothing half-read";
        }
    }
}

TEST(JsonFileTest, AFileTooLargeIsNotReadAndAMissingOneIsNamed) {
    ScratchDir dir("jsonfile");
    // The instance is shared by the whole process, so its roots are put back at the end for later
    // tests.
    const auto saved = FileUtils::getInstance()->getSearchRoots();
    FileUtils::getInstance()->setSearchRoots({dir.path().string()});
    // The temporary stream closes at the end of the statement, so the text is written out before
    // it is read.
    std::ofstream(dir.file("small.json")) << R"({"a": 1})";
    {
        std::ofstream big(dir.file("big.json"));
        big << std::string(kMaxJsonBytes + 10, ' ');
    }
    std::string text;
    JsonError error;
    EXPECT_TRUE(readJsonFile("small.json", text, error));
    EXPECT_EQ(text, R"({"a": 1})");
    EXPECT_FALSE(readJsonFile("big.json", text, error));
    EXPECT_EQ(error.reason, "its size, 4194314 bytes (at most 4194304)");
    // The text still held small.json from the read before, so the refusal itself must have emptied
    // it.
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(readJsonFile("none.json", text, error));
    EXPECT_EQ(error.reason, "a missing file");
    // A name that climbs out of the search root gets its own reason, not that of a missing file.
    EXPECT_FALSE(readJsonFile("../small.json", text, error));
    EXPECT_EQ(error.reason, "an unsafe name");
    FileUtils::getInstance()->setSearchRoots(saved);
}
