/*
 * Destroys seven singletons one after another by their concrete types. CUserData goes last, so the
 * teardown of the six others has already run when the loaded profile is dropped.
 */
#include "GameSingletons.h"

#include "app/AdmobListener.h"
#include "app/SaveNotice.h"
#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"

void resetGameSingletons() {
    Singleton<AdmobListener>::destroyForTests();
    Singleton<MusicManager>::destroyForTests();
    Singleton<LanguageCfg>::destroyForTests();
    Singleton<SaveNotice>::destroyForTests();
    Singleton<CGameConfig>::destroyForTests();
    Singleton<CCardInfoManager>::destroyForTests();
    Singleton<CUserData>::destroyForTests();
}
