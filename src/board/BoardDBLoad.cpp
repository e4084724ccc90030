// Loading and writing a board without a window: the set-up wizard, the find
// window, the board preferences sheet and the navigator's new board files.
#include "BoardDB.h"

#include "platform/FileMeta.h"
#include "shared/GlobalsPath.h"

bool BoardDB::isOldFile(const QString &path)
{
    return FileMeta::macType(path) == kOldKind;
}

bool BoardDB::loadFile(bool withStyles)
{
    m_told = false;
    m_error.clear();
    if (isOldFile(pIdxPath)) {
        const qint32 result = LoadOldBoard(withStyles);
        return result == 0 || result == 3;
    }
    return LoadContent(true) == 0;
}

bool BoardDB::InitAppBclass(bool withStyles)
{
    InitPref2();
    pRIcnt = 1;
    return loadFile(withStyles);
}

bool BoardDB::SaveBDBclass()
{
    return SaveContent(QStringLiteral("new"));
}

bool BoardDB::GenBoardFile(const QString &file, const QString &templatePath)
{
    if (!templatePath.isEmpty()) {
        pIdxPath = templatePath;
        if (LoadContent(true) != 0)
            return false;
        // The template's records are not taken over, so neither are their
        // links nor the ids of the cards posted into them.
        pCflg.clearLinks();
        pPosted.clear();
    } else {
        InitPref();
        InitPref2();
        InitPref3();
    }
    pRIcnt = 1;
    if (!SaveContent0(QStringLiteral("new"), file))
        return false;
    pDoc = file;
    Globals::gFileAddExtF(pDoc, QStringLiteral("qzb"));
    return true;
}
