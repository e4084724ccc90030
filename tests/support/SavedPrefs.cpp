/*
 * adjust runs after the defaults and the first-run flag, so it can override either; the shared
 * state is reset even when saving failed.
 */
#include "SavedPrefs.h"

#include "platform/AppPaths.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"

#include <QDir>

bool SavedPrefs::save(const std::function<void()> &adjust)
{
    PrefStore::InitPref();
    Globals::gPref[3] = 1;
    if (adjust)
        adjust();
    const bool saved = QDir().mkpath(AppPaths::preferenceFolder()) && PrefFile::SavePrefContent();
    Globals::resetState();
    return saved;
}
