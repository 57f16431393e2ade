/*
 * Checks the lookup, call and release sequence of two platform bridges: the desktop one, observed
 * through its log lines, and the recording double, observed through its list of records. A call
 * uses the MethodInfo filled in by a successful lookup, and the release comes last.
 */
#include "engine/base/Log.h"
#include "engine/services/DesktopPlatformBridge.h"
#include "engine/services/RecordingPlatformBridge.h"

#include <gtest/gtest.h>

using namespace engine;

// A lookup must match both name and signature, with case: "RateMe" fails with "(I)V", and "rateme"
// fails with "()V".
TEST(PlatformBridge, TheDesktopKnowsTheThreeVoidMethodsAndLogsEachCall) {
    struct Case {
        const char* method;
        const char* signature;
        bool found;
    } cases[] = {
        {"RateMe", "()V", true},   {"EnterWelcome", "()V", true}, {"ExitWelcome", "()V", true},
        {"RateMe", "(I)V", false}, {"ShareScore", "()V", false},  {"rateme", "()V", false},
    };
    DesktopPlatformBridge bridge;
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    setLogToStderr(false);
    for (const auto& c : cases) {
        MethodInfo info;
        ASSERT_EQ(bridge.getStaticMethodInfo(info, "app/Helper", c.method, c.signature), c.found)
            << c.method << c.signature;
        if (!c.found) {
            continue;
        }
        EXPECT_EQ(info.method, c.method);
        // Called twice in a row, as the welcome screen's start button and exit do.
        bridge.callStaticVoidMethod(info);
        // The same info serves both calls, so calling must not use it up; only the release ends
        // its use.
        bridge.callStaticVoidMethod(info);
        bridge.releaseClassRef(info);
    }
    setLogSink({});
    setLogToStderr(true);
    // Three found methods called twice make six lines. Lookups, failed or not, and releases add
    // none.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PlatformBridge: app/Helper.RateMe()V",
                         "PlatformBridge: app/Helper.RateMe()V",
                         "PlatformBridge: app/Helper.EnterWelcome()V",
                         "PlatformBridge: app/Helper.EnterWelcome()V",
                         "PlatformBridge: app/Helper.ExitWelcome()V",
                         "PlatformBridge: app/Helper.ExitWelcome()V",
                     }));
}

TEST(PlatformBridge, TheDoubleRecordsAndCanRefuseALookup) {
    RecordingPlatformBridge bridge;
    bridge.refuse("RateMe");
    MethodInfo info;
    EXPECT_FALSE(bridge.getStaticMethodInfo(info, "C", "RateMe", "()V"));
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, "C", "ExitWelcome", "()V"));
    bridge.callStaticVoidMethod(info);
    bridge.releaseClassRef(info);
    // The four records are the refused lookup, the successful lookup, the call and the release, in
    // that order, which is why index 0 is not found and index 3 is the release.
    ASSERT_EQ(bridge.records().size(), 4u);
    EXPECT_FALSE(bridge.records()[0].found);
    EXPECT_EQ(bridge.records()[3].kind, RecordingPlatformBridge::Kind::Release);
    EXPECT_EQ(bridge.calledMethods(), std::vector<std::string>{"ExitWelcome"});
    // This refuses names that were not refused one by one.
    bridge.refuseAll(true);
    EXPECT_FALSE(bridge.getStaticMethodInfo(info, "C", "EnterWelcome", "()V"));
}
