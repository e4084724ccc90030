#pragma once

#include "UiThreadCheck.h"

#include "platform/Ui.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QVariant>

// The Ui of the tests: every question is recorded in asked(), and answered
// from the queue of answers the test scripted, in order. A question for which
// no answer is left is answered as a cancel and recorded in unanswered(), so
// that a test can fail on questions it did not expect.
//
// Installs itself as the program's Ui for its lifetime.
class ScriptedUi final : public Ui
{
public:
    ScriptedUi();
    ~ScriptedUi() override;

    // Scripted answers, taken in order by whatever question comes next:
    // a caution result, a password (nullopt = cancel), a path, a colour.
    ScriptedUi &answerCaution(int result);
    ScriptedUi &answerPassword(const std::optional<QString> &password);
    ScriptedUi &answerPath(const QString &path);
    ScriptedUi &answerColor(const std::optional<quint32> &color);
    ScriptedUi &answerPageSetup(const std::optional<QString> &setup);
    ScriptedUi &answerPostingDate(const std::optional<PostingDate> &date);

    // "message: text", "caution: text", "password: prompt", "open: title",
    // "save: title", "folder: title", "color: prompt", "page setup: setup",
    // "posting date: heading year.month.day", in the order asked.
    const QStringList &asked() const { return m_asked; }
    const QStringList &unanswered() const { return m_unanswered; }
    // The names the save dialogs suggested, in order.
    const QStringList &suggestedNames() const { return m_suggestedNames; }
    // The folders the save dialogs opened in, in order.
    const QStringList &saveFolders() const { return m_saveFolders; }
    int answersLeft() const { return int(m_answers.size()); }
    // The texts of message boxes and cautions, in order.
    QStringList messages() const;

    void messageBox(const QString &text) override;
    int caution(QObject *window, int type, const QString &third, const QString &cancel,
                const QString &main, const QString &message) override;
    std::optional<QString> password(const QString &prompt) override;
    QString openFile(const QString &title, const QString &folder, const QStringList &filters) override;
    // Answers like openFile; keeps the document test for documentTest().
    QString openDocument(const QString &title, const QString &folder, const QString &caption,
                         const std::function<bool(const QString &)> &isDocument) override;
    const std::function<bool(const QString &)> &documentTest() const { return m_documentTest; }
    QString saveFile(const QString &title, const QString &folder, const QString &name,
                     const QStringList &filters = {}) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    std::optional<quint32> chooseColor(quint32 initial, const QString &prompt) override;
    std::optional<QString> pageSetup(const QString &setup) override;
    std::optional<PostingDate> postingDate(const QString &heading, const PostingDate &proposed) override;
    // Records the address in opened() and reports success (or, after
    // failOpening, that no program could open it); nothing is started.
    bool openExternal(const QUrl &url) override;
    const QStringList &opened() const { return m_opened; }
    void failOpening() { m_openSucceeds = false; }

private:
    enum class Kind { Caution, Password, Path, Color, PageSetup, PostingDate };
    struct Answer {
        Kind kind;
        QVariant value; // invalid = cancel
    };
    std::optional<Answer> take(Kind kind, const QString &question);

    QQueue<Answer> m_answers;
    QStringList m_asked;
    QStringList m_unanswered;
    QStringList m_suggestedNames;
    QStringList m_saveFolders;
    QStringList m_opened;
    bool m_openSucceeds = true;
    std::function<bool(const QString &)> m_documentTest;
    UiThreadCheck m_threadCheck;
};
