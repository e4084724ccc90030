#pragma once

#include "Ui.h"

#include <QList>

// Stands in for the program's Ui while a walk runs under its modal progress.
// A dialog opened inside the walk would run an event loop of its own under
// the progress, which can show itself there and block it; so the one-button
// cautions and the message boxes of the walk, which need no answer, are held
// back instead of shown. Every other question goes through to the Ui it
// replaced. showHeld() puts that Ui back and shows what was held there, each
// text once, in the order first given, without a window: call it after the
// progress has closed. What is still held when it ends is shown then. What
// a walk that a quit cancelled held is dropped: the program is ending, and
// a message would hold up the quit, that of a session ending too.
class HoldingUi final : public Ui
{
public:
    HoldingUi();
    ~HoldingUi() override;
    HoldingUi(const HoldingUi &) = delete;
    HoldingUi &operator=(const HoldingUi &) = delete;

    void showHeld();
    // While set, showHeld() drops what was held: a quit has cancelled the
    // walks. The walks set it when a quit cancels them and clear it once
    // the calls waiting for them have run.
    static void setDropHeld(bool drop);

    void messageBox(const QString &text) override;
    int caution(QObject *window, int type, const QString &third, const QString &cancel,
                const QString &main, const QString &message) override;
    std::optional<QString> password(const QString &prompt) override;
    QString openFile(const QString &title, const QString &folder, const QStringList &filters) override;
    QString openDocument(const QString &title, const QString &folder, const QString &caption,
                         const std::function<bool(const QString &)> &isDocument) override;
    QString saveFile(const QString &title, const QString &folder, const QString &name,
                     const QStringList &filters = {}) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    std::optional<quint32> chooseColor(quint32 initial, const QString &prompt) override;
    std::optional<QString> pageSetup(const QString &setup) override;
    std::optional<PostingDate> postingDate(const QString &heading, const PostingDate &proposed) override;
    bool openExternal(const QUrl &url) override;

private:
    struct Notice {
        bool box = false; // a message box, else a one-button caution
        QString main;     // the caution's button
        QString text;
        bool operator==(const Notice &) const = default;
    };
    void hold(const Notice &notice);

    Ui *m_inner = nullptr;
    QList<Notice> m_held;
};
