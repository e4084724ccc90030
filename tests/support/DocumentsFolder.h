#pragma once

#include "shared/Globals.h"

#include "TestHome.h"

// Makes "書類" in the test home the documents folder, with "backup/" and
// "未使用/" as its backup and unused folders; returns its path.
inline QString useDocumentsFolder(TestHome &home)
{
    const QString documents = home.makeFolder(QStringLiteral("書類"));
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("backup/");
    Globals::gPrefS[16] = QStringLiteral("未使用/");
    return documents;
}
