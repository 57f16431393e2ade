// Game singletons that outlive a scene start fresh for the next harness. The profile is the
// harness's own (ScopedProfile).
#include "app/AdmobListener.h"
#include "app/SaveNotice.h"
#include "audio/MusicManager.h"
#include "data/LanguageCfg.h"

#include "support/GameHarness.h"

namespace {

const bool g_registered = [] {
    GameHarness::addResetHook([] {
        Singleton<AdmobListener>::destroyForTests();
        Singleton<MusicManager>::destroyForTests();
        Singleton<LanguageCfg>::destroyForTests();
        Singleton<SaveNotice>::destroyForTests();
    });
    return true;
}();

} // namespace
