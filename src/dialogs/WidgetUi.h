/*
 * Declares WidgetUi as final, so no subclass can replace these overrides, and the dialogs in its
 * source are what every call on it opens.
 */
#pragma once

#include "platform/Ui.h"

// The Ui of the running program: real message boxes, dialogs and choosers.
class WidgetUi final : public Ui
{
public:
    void messageBox(const QString &text) override;
    int caution(QObject *window, int type, const QString &third, const QString &cancel,
                const QString &main, const QString &message) override;
    std::optional<QString> password(const QString &prompt) override;
    QString openFile(const QString &title, const QString &folder, const QStringList &filters) override;
    QString openDocument(const QString &title, const QString &folder, const QString &caption,
                         const std::function<bool(const QString &)> &isDocument) override;
    // The empty default filter list holds only for calls through a WidgetUi; a call through a Ui
    // reference uses Ui's own default, since default arguments follow the static type.
    QString saveFile(const QString &title, const QString &folder, const QString &name,
                     const QStringList &filters = {}) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    std::optional<quint32> chooseColor(quint32 initial, const QString &prompt) override;
    std::optional<QString> pageSetup(const QString &setup) override;
    std::optional<PostingDate> postingDate(const QString &heading, const PostingDate &proposed) override;
    bool openExternal(const QUrl &url) override;
};
