// The hand-written content kept in assets/: localisation, prompt layouts, the smoke particle file.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

std::filesystem::path assetRoot() {
    const char* dir = std::getenv("GLOAMDECK_ASSETS");
    return dir ? dir : "assets";
}

// A missing file comes back as an empty string, not an error; the parse that follows fails on it,
// and the tests report that.
std::string readAsset(const std::string& name) {
    std::ifstream in(assetRoot() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys that must have text in both languages. The test compares the full key sets as well, so a
// key outside this list still has to be in both files.
const char* const kGameKeys[] = {
    "start", "freeplay",   "back",     "menu",     "end",      "cardleft",   "yes",
    "no",    "pauseTitle", "continue", "leftfail", "leftpass", "pefectpass", "levelscore",
    "bonus", "multiplier", "total",    "next",     "retry",    "shopTitle",
};

struct LangFile {
    rapidjson::Document doc;
    // A failed parse leaves the document null, so IsObject tells whether the file loaded.
    explicit LangFile(const std::string& name) { doc.Parse(readAsset(name).c_str()); }
    // Needs doc to be an object, since FindMember may not be called on anything else. An empty
    // string counts as missing, as does a value that is not a string.
    bool hasText(const char* key) const {
        auto it = doc.FindMember(key);
        return it != doc.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0;
    }
};

// Walks a layout tree depth first; the callback sees every node object.
void forEachNode(const rapidjson::Value& node,
                 const std::function<void(const rapidjson::Value&)>& visit) {
    // The parent is visited before its children. A node without a children array is a leaf and
    // ends the descent.
    visit(node);
    auto kids = node.FindMember("children");
    if (kids != node.MemberEnd() && kids->value.IsArray()) {
        for (const auto& child : kids->value.GetArray()) {
            forEachNode(child, visit);
        }
    }
}

} // namespace

TEST(LanguageFiles, BothHoldEveryGameKeyAndTheSameKeySet) {
    LangFile en("configs/lang-en.json"), ch("configs/lang-ch.json");
    // These must stop the test, because the member lookups below are valid only on objects.
    ASSERT_TRUE(en.doc.IsObject()) << "lang-en.json is not a JSON object";
    ASSERT_TRUE(ch.doc.IsObject()) << "lang-ch.json is not a JSON object";
    for (const char* key : kGameKeys) {
        EXPECT_TRUE(en.hasText(key)) << "lang-en.json lacks " << key;
        EXPECT_TRUE(ch.hasText(key)) << "lang-ch.json lacks " << key;
    }
    // Comparing sets ignores the order of keys in the files and catches an extra key on either
    // side.
    std::set<std::string> enKeys, chKeys;
    for (const auto& m : en.doc.GetObject()) {
        enKeys.insert(m.name.GetString());
    }
    for (const auto& m : ch.doc.GetObject()) {
        chKeys.insert(m.name.GetString());
    }
    EXPECT_EQ(enKeys, chKeys);
    // The Chinese file must really be Chinese, not a copy of the English one.
    EXPECT_NE(std::string(en.doc["start"].GetString()), ch.doc["start"].GetString());
}

TEST(PromptLayouts, HaveTheNamedChildrenAndLocalisedTextsWithFonts) {
    LangFile en("configs/lang-en.json"), ch("configs/lang-ch.json");
    // Despite the extension, both layouts are read as JSON text.
    for (const char* file : {"ui/exit.csb", "ui/rate.csb"}) {
        SCOPED_TRACE(file);
        rapidjson::Document doc;
        doc.Parse(readAsset(file).c_str());
        ASSERT_FALSE(doc.HasParseError());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("root") && doc["root"].IsObject());
        EXPECT_STREQ(doc["format"].GetString(), "gloamdeck-layout");
        EXPECT_EQ(doc["version"].GetInt(), 1);

        std::set<std::string> named;
        // An ASSERT inside this callback leaves only the callback: the failure is recorded, and
        // the walk moves on to the next node.
        forEachNode(doc["root"], [&](const rapidjson::Value& node) {
            ASSERT_TRUE(node.IsObject() && node.HasMember("type") && node["type"].IsString());
            // Nodes without a name all go into the set as an empty string, which does no harm
            // because only the three wanted names are looked up afterwards.
            std::string name = node.HasMember("name") ? node["name"].GetString() : "";
            std::string type = node["type"].GetString();
            named.insert(name);
            if (name == "bk") {
                EXPECT_EQ(type, "ImageView");
                EXPECT_TRUE(node["size"].IsArray());
            }
            if (name == "btn_cancel" || name == "btn_confirm") {
                EXPECT_EQ(type, "Button");
            }
            // Every localised text and font key must resolve in both languages, or the panel
            // shows a raw key to the player.
            for (const char* field : {"text", "title"}) {
                // Text not marked localize is taken as literal and not looked up. A marked node
                // may carry text, title, both or neither.
                bool localised = node.HasMember("localize") && node["localize"].GetBool();
                if (localised && node.HasMember(field)) {
                    EXPECT_TRUE(en.hasText(node[field].GetString())) << node[field].GetString();
                    EXPECT_TRUE(ch.hasText(node[field].GetString())) << node[field].GetString();
                }
            }
            for (const char* field : {"fontKey", "titleFontKey"}) {
                if (node.HasMember(field)) {
                    std::string key = node[field].GetString();
                    // The key has to exist before doc[key] is read below, since rapidjson's
                    // operator[] requires the member to be there.
                    ASSERT_TRUE(en.hasText(key.c_str()) && ch.hasText(key.c_str())) << key;
                    // The Chinese entry is held to one exact font path; the English entry only has
                    // to be non-empty.
                    EXPECT_EQ(std::string(ch.doc[key.c_str()].GetString()),
                              "fonts/FZCuYuan-M03S.ttf");
                }
            }
        });
        // Checked after the walk because these nodes may sit at any depth in the tree.
        for (const char* want : {"bk", "btn_cancel", "btn_confirm"}) {
            EXPECT_TRUE(named.count(want)) << "missing " << want;
        }
    }
}

TEST(SmokeParticleFile, IsAShortGreyBurstThatFinishes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(readAsset("effect/smoke.plist").c_str()));
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    std::map<std::string, std::string> values;
    // A plist dict alternates key and value as siblings, so the value is the element right after
    // its key, and the named search then skips over it to the next key. Values are kept as text
    // whatever their type tag; a repeated key keeps its last value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        values[key.text().get()] = key.next_sibling().text().get();
    }

    for (const char* k : {"maxParticles",
                          "duration",
                          "emitterType",
                          "gravityx",
                          "gravityy",
                          "speed",
                          "speedVariance",
                          "tangentialAcceleration",
                          "radialAcceleration",
                          "angle",
                          "angleVariance",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "startParticleSize",
                          "finishParticleSize",
                          "rotationStart",
                          "rotationEnd",
                          "startColorRed",
                          "startColorAlpha",
                          "finishColorRed",
                          "finishColorAlpha",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "textureFileName"}) {
        // A missing key does not stop the loop, so one run names all that are absent.
        EXPECT_TRUE(values.count(k)) << "missing " << k;
    }

    // If the key is absent, the map yields an empty string and stod throws, which gtest reports as
    // a failure.
    double duration = std::stod(values["duration"]);
    // The longest a particle can live, taking the variance at its full positive value.
    double life =
        std::stod(values["particleLifespan"]) + std::stod(values["particleLifespanVariance"]);
    EXPECT_GT(duration, 0.0); // a finite emitter, so a self-removing system goes away
    // A particle born as the emitter stops may still live its longest, so the two times add up:
    // 0.5 of emission with lives up to 0.9 ends by 1.4 and passes.
    EXPECT_LT(duration + life, 1.5);
    // Compared as text, so "0.0" would fail here, whereas the final alpha below is compared as a
    // number and may be written either way.
    EXPECT_EQ(values["emitterType"], "0");
    EXPECT_EQ(std::stod(values["finishColorAlpha"]), 0.0);
    EXPECT_EQ(values["textureFileName"], "effect/fire.png");
}
