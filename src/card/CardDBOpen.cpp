// Opening a card document, for its window or without one, and the
// window-less save.
#include "CardDB.h"

#include "platform/FileMeta.h"
#include "shared/DocNotices.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"

bool CardDB::isOldType(const QByteArray &type)
{
    return type == kOldKind || type == kOldestKind;
}

bool CardDB::loadFile(bool readOld, bool withResources)
{
    m_told = false;
    m_error.clear();
    if (isOldType(FileMeta::macType(pPath)))
        return readOld && LoadOldCard(pPath, withResources) == OldRead;
    return LoadContent(pPath, true) == 0;
}

void CardDB::tellLoadFailure() const
{
    caution(DocNotices::notRead(pPath, m_error));
}

bool CardDB::InitApp()
{
    if (pPath.isEmpty()) {
        InitPref();
        InitPref2();
        InitPage(Globals::gYY, Globals::gMM, Globals::gDD);
        return true;
    }
    if (!loadFile(true, true)) {
        // A document that could not be read whole is not shown: an empty
        // one in its place would overwrite the good file at the next save.
        if (!m_told)
            tellLoadFailure();
        return false;
    }
    // The copy is taken once the document is known to be whole, so that a
    // document that is not shown leaves no copy behind.
    pBack = Globals::gBackUpFolder(pPath);
    return true;
}

bool CardDB::InitAppClass(bool readOld, bool withResources)
{
    return loadFile(readOld, withResources);
}

bool CardDB::SaveFileClass()
{
    return SaveContent(QStringLiteral("new"), pDoc);
}
