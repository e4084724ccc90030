#pragma once

#include "OldFiles.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QString>

// A documents folder with Japanese names for the navigator's tests:
//   日記.qzb 住所録.qzc 古い日記 (older board) 古いカード (older card) メモ.txt
//   旅行/京都.qzb 旅行/写真/地図.qzc  別の場所/バックアップ/控え.qzb
//   バックアップ/日記.qzb/日記.qzb (the backup folder)  未使用/済み.qzc (the unused folder)
//   .隠しフォルダ/秘密.qzb  .隠し.txt
// The preferences name the documents, backup and unused folders; the
// message table holds its built-in texts.
class NaviFixture
{
public:
    NaviFixture()
    {
        docs = home.path() + QStringLiteral("Documents/");
        backup = docs + QStringLiteral("バックアップ/");
        unused = docs + QStringLiteral("未使用/");
        Globals::gPrefS[19] = docs;
        Globals::gPrefS[12] = QStringLiteral("バックアップ/");
        Globals::gPrefS[16] = QStringLiteral("未使用/");
        Globals::gPref[16] = 0;
        for (int i = 0; i < Globals::gDialog.size(); ++i)
            Globals::gDialog[i] = MessageTable::builtIn(i);
        for (const char *name : {"日記.qzb", "住所録.qzc", "メモ.txt", "旅行/京都.qzb", "旅行/写真/地図.qzc",
                                 "別の場所/バックアップ/控え.qzb", "バックアップ/日記.qzb/日記.qzb",
                                 "未使用/済み.qzc", ".隠しフォルダ/秘密.qzb", ".隠し.txt"})
            write(QString::fromUtf8(name), "x");
        write(QStringLiteral("古い日記"), OldFiles::documentStart("board:2:none:none"));
        write(QStringLiteral("古いカード"), OldFiles::documentStart("card:2:none:none"));
    }

    ~NaviFixture()
    {
        Globals::gPrefS[19].clear();
        Globals::gPrefS[12].clear();
        Globals::gPrefS[16].clear();
    }

    // Writes a file below the documents folder, making its folders.
    void write(const QString &relative, const QByteArray &content) const
    {
        const QString path = docs + relative;
        QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    bool exists(const QString &relative) const { return QFileInfo::exists(docs + relative); }

    TestHome home;
    QString docs;
    QString backup;
    QString unused;
};
