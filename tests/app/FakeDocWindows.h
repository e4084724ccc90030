#pragma once

#include "app/DocWindowFactory.h"
#include "board/BoardDB.h"
#include "platform/BinaryStream.h"
#include "platform/DocContainer.h"
#include "util/Enigma.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

// Document windows are their own subsystems; in the shell's tests they are plain windows
// that remember what the shell handed them.
class BoardWin : public QMainWindow
{
public:
    BoardWinSetup values;
    QString found;
    mutable BoardDB document;
    int gathered = 0;
};

class CardWin : public QMainWindow
{
public:
    CardWinSetup values;
};

class FakeDocWindows final : public DocWindowFactory
{
public:
    QStringList *log = nullptr;
    std::vector<std::unique_ptr<QMainWindow>> made;

    BoardWin *newBoardWin() override
    {
        made.push_back(std::make_unique<BoardWin>());
        made.back()->setWindowTitle(QStringLiteral("ボード：名称未設定"));
        return static_cast<BoardWin *>(made.back().get());
    }
    void a_InitApp(BoardWin *window, const BoardWinSetup &values, const QString &, qint32, qint32) override
    {
        window->values = values;
        window->document.pIdxPath = values.pIdxPath0;
        if (!values.pIdxPath0.isEmpty())
            window->document.InitAppBclass(false);
        if (log)
            *log << QStringLiteral("board:") + QFileInfo(values.pIdxPath0).fileName();
        window->show();
    }
    void a_SelItemFromFind(BoardWin *window, const QString &findText, qint32, qint32) override
    {
        window->found = findText;
    }
    void a_ShowMessage(BoardWin *) override {}
    QString documentPath(BoardWin *window) const override { return window->values.pIdxPath0; }
    BoardDB *pBrd(BoardWin *window) const override { return &window->document; }
    void a_InitWinC(BoardWin *window) override { ++window->gathered; }
    QWidget *widget(BoardWin *window) const override { return window; }

    CardWin *newCardWin() override
    {
        made.push_back(std::make_unique<CardWin>());
        made.back()->setWindowTitle(QStringLiteral("カード：名称未設定"));
        return static_cast<CardWin *>(made.back().get());
    }
    void InitApp(CardWin *window, const CardWinSetup &values, qint32, qint32, qint32) override
    {
        window->values = values;
        if (log)
            *log << QStringLiteral("card:") + QFileInfo(values.pPath0).fileName();
        window->show();
    }
    void SelItemFromFind(CardWin *, qint32, qint32, qint32) override {}
    QString documentPath(CardWin *window) const override { return window->values.pPath0; }
    QWidget *widget(CardWin *window) const override { return window; }
};

// A board or card document whose header holds kind and password.
inline QString makeDocument(const QString &path, const QByteArray &type, const QString &kindField,
                           const QString &password)
{
    BinaryStream header;
    header.writePString(Enigma::nEncode(kindField.toUtf8(), Enigma::kDocumentKey));
    header.writePString(Enigma::nEncode(password.toUtf8(), Enigma::kDocumentKey));
    if (type == "Bord" || type == "Crd2") {
        header.saveToFile(path);
        return path;
    }
    DocContainer::writeNew(path, type, "Wv7q", QDateTime::currentDateTime(),
                           {{QStringLiteral("header"), header.data()}});
    return path;
}

