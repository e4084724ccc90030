/*
 * Stands in for the board and card window factory in the shell's tests. Each new window is a plain
 * main window, owned by `made` and titled as an untitled document, and it is returned as the real
 * handle type. The init calls copy the setup values into the fake and show it. When a log is
 * attached, they also append "board:" or "card:" with the document's file name, so tests can check
 * which documents opened and in what order. Path and widget queries answer from the stored setup.
 * makeDocument writes a header of two encoded Pascal strings: as a bare file for the older types,
 * or inside a container for the newer ones.
 */
#pragma once

#include "board/BoardDB.h"
#include "platform/BinaryStream.h"
#include "platform/DocContainer.h"
#include "seams/DocWindowFactory.h"
#include "util/Enigma.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

// Document windows are their own subsystems; in the shell's tests they are plain windows
// that remember what the shell handed them. The shell only passes the windows around as
// handles, so the fakes stand behind the real windows' pointer types.
class FakeBoardWin : public QMainWindow
{
public:
    // The setup handed to a_InitApp; documentPath reads its index path back from here.
    BoardWinSetup values;
    QString found;
    // Mutable so that the const pBrd can hand out a non-const pointer to it.
    mutable BoardDB document;
    // Counts calls to a_InitWinC, one per call.
    int gathered = 0;
};

class FakeCardWin : public QMainWindow
{
public:
    CardWinSetup values;
};

// Turns a handle back into the fake it came from; it holds only for handles made by newBoardWin or
// newCardWin.
inline FakeBoardWin *fake(BoardWin *window) { return reinterpret_cast<FakeBoardWin *>(window); }
inline FakeCardWin *fake(CardWin *window) { return reinterpret_cast<FakeCardWin *>(window); }

class FakeDocWindows final : public DocWindowFactory
{
public:
    QStringList *log = nullptr;
    // Owns every window made, so handles stay valid until the fixture clears this vector at stop.
    std::vector<std::unique_ptr<QMainWindow>> made;

    BoardWin *newBoardWin() override
    {
        made.push_back(std::make_unique<FakeBoardWin>());
        made.back()->setWindowTitle(QStringLiteral("ボード：名称未設定"));
        // Casts to FakeBoardWin first, so the handle carries the fake's own address, which fake()
        // casts back.
        return reinterpret_cast<BoardWin *>(static_cast<FakeBoardWin *>(made.back().get()));
    }
    void a_InitApp(BoardWin *window, const BoardWinSetup &values, const QString &, qint32, qint32) override
    {
        fake(window)->values = values;
        // The board document is initialised only when a path is given; an untitled board keeps an
        // empty index path.
        fake(window)->document.pIdxPath = values.pIdxPath0;
        if (!values.pIdxPath0.isEmpty())
            fake(window)->document.InitAppBclass(false);
        if (log)
            *log << QStringLiteral("board:") + QFileInfo(values.pIdxPath0).fileName();
        fake(window)->show();
    }
    void a_SelItemFromFind(BoardWin *window, const QString &findText, qint32, qint32) override
    {
        fake(window)->found = findText;
    }
    void a_ShowMessage(BoardWin *) override {}
    QString documentPath(BoardWin *window) const override { return fake(window)->values.pIdxPath0; }
    BoardDB *pBrd(BoardWin *window) const override { return &fake(window)->document; }
    void a_InitWinC(BoardWin *window) override { ++fake(window)->gathered; }
    QWidget *widget(BoardWin *window) const override { return fake(window); }

    CardWin *newCardWin() override
    {
        made.push_back(std::make_unique<FakeCardWin>());
        made.back()->setWindowTitle(QStringLiteral("カード：名称未設定"));
        return reinterpret_cast<CardWin *>(static_cast<FakeCardWin *>(made.back().get()));
    }
    void InitApp(CardWin *window, const CardWinSetup &values, qint32, qint32, qint32, bool) override
    {
        fake(window)->values = values;
        if (log)
            *log << QStringLiteral("card:") + QFileInfo(values.pPath0).fileName();
        fake(window)->show();
    }
    void SelItemFromFind(CardWin *, qint32, qint32, qint32, bool) override {}
    QString documentPath(CardWin *window) const override { return fake(window)->values.pPath0; }
    QWidget *widget(CardWin *window) const override { return fake(window); }
};

// A board or card document whose header holds kind and password.
inline QString makeDocument(const QString &path, const QByteArray &type, const QString &kindField,
                           const QString &password)
{
    BinaryStream header;
    header.writePString(Enigma::nEncode(kindField.toUtf8(), Enigma::kDocumentKey));
    header.writePString(Enigma::nEncode(password.toUtf8(), Enigma::kDocumentKey));
    // Older board and card types have no container, so the header alone is the whole file.
    if (type == "Bord" || type == "Crd2") {
        header.saveToFile(path);
        return path;
    }
    // Newer types wrap the header as a member named "header", in a container stamped with the type
    // and the current time.
    DocContainer::writeNew(path, type, "Wv7q", QDateTime::currentDateTime(),
                           {{QStringLiteral("header"), header.data()}});
    return path;
}

