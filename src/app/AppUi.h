/*
 * Implements the program's Ui by forwarding each dialog call unchanged to the one WidgetUi it
 * holds. The only exception is password, which is defined out of line and shows the program's own
 * prompt instead. Callers that see only a Ui get the widget dialogs for everything else.
 */
#pragma once

#include "dialogs/WidgetUi.h"

// The Ui of the running program: the widget dialogs, with the program's own
// password prompt in place of the generic one.
class AppUi final : public Ui
{
public:
    void messageBox(const QString &text) override { m_widgets.messageBox(text); }
    int caution(QObject *window, int type, const QString &third, const QString &cancel, const QString &main,
                const QString &message) override
    {
        return m_widgets.caution(window, type, third, cancel, main, message);
    }
    // Runs PassDlg modally over the active window and returns its text however the dialog was
    // closed. It therefore never returns an empty optional, and the prompt argument is ignored.
    std::optional<QString> password(const QString &prompt) override;
    QString openFile(const QString &title, const QString &folder, const QStringList &filters) override
    {
        return m_widgets.openFile(title, folder, filters);
    }
    QString openDocument(const QString &title, const QString &folder, const QString &caption,
                         const std::function<bool(const QString &)> &isDocument) override
    {
        return m_widgets.openDocument(title, folder, caption, isDocument);
    }
    // A default argument on a virtual function comes from the static type, so calls made through a
    // Ui reference use Ui's default filters, not this one.
    QString saveFile(const QString &title, const QString &folder, const QString &name,
                     const QStringList &filters = {}) override
    {
        return m_widgets.saveFile(title, folder, name, filters);
    }
    QString chooseFolder(const QString &title, const QString &folder) override
    {
        return m_widgets.chooseFolder(title, folder);
    }
    std::optional<quint32> chooseColor(quint32 initial, const QString &prompt) override
    {
        return m_widgets.chooseColor(initial, prompt);
    }
    std::optional<QString> pageSetup(const QString &setup) override { return m_widgets.pageSetup(setup); }
    std::optional<PostingDate> postingDate(const QString &heading, const PostingDate &proposed) override
    {
        return m_widgets.postingDate(heading, proposed);
    }
    bool openExternal(const QUrl &url) override { return m_widgets.openExternal(url); }

private:
    WidgetUi m_widgets;
};
