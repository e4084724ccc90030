/*
 * Stands in for the program's Ui while it lives: tests queue answers in order, each dialog call
 * records its question and takes the head answer only when its kind matches, and calls left
 * unanswered fall back to cancel-like defaults and are listed apart.
 */
#include "ScriptedUi.h"

#include <QUrl>

ScriptedUi::ScriptedUi()
{
    Ui::install(this);
}

ScriptedUi::~ScriptedUi()
{
    // A newer one installed meanwhile stays.
    if (&Ui::get() == this)
        Ui::install(nullptr);
}

// Each answer method returns *this so a test can chain a script of answers.
ScriptedUi &ScriptedUi::answerCaution(int result)
{
    m_answers.enqueue({Kind::Caution, result});
    return *this;
}

ScriptedUi &ScriptedUi::answerPassword(const std::optional<QString> &password)
{
    // An empty optional is queued as an invalid QVariant, which the matching dialog returns as
    // cancelled.
    m_answers.enqueue({Kind::Password, password ? QVariant(*password) : QVariant()});
    return *this;
}

ScriptedUi &ScriptedUi::answerPath(const QString &path)
{
    m_answers.enqueue({Kind::Path, path});
    return *this;
}

ScriptedUi &ScriptedUi::answerColor(const std::optional<quint32> &color)
{
    m_answers.enqueue({Kind::Color, color ? QVariant(*color) : QVariant()});
    return *this;
}

ScriptedUi &ScriptedUi::answerPageSetup(const std::optional<QString> &setup)
{
    m_answers.enqueue({Kind::PageSetup, setup ? QVariant(*setup) : QVariant()});
    return *this;
}

ScriptedUi &ScriptedUi::answerPostingDate(const std::optional<PostingDate> &date)
{
    // The date travels as a list of year, month, day and weekday, unpacked in that order by
    // postingDate.
    const QVariant value = date ? QVariant(QList<QVariant>{date->year, date->month, date->day, date->weekday})
                                : QVariant();
    m_answers.enqueue({Kind::PostingDate, value});
    return *this;
}

QStringList ScriptedUi::messages() const
{
    QStringList texts;
    for (const QString &entry : m_asked) {
        if (entry.startsWith(QLatin1String("message: ")) || entry.startsWith(QLatin1String("caution: ")))
            texts << entry.section(QStringLiteral(": "), 1);
    }
    return texts;
}

std::optional<ScriptedUi::Answer> ScriptedUi::take(Kind kind, const QString &question)
{
    m_asked << question;
    // A head of another kind is left in place: with [Path, Caution] queued, a caution asked first
    // goes unanswered, gets its default, and the path still waits at the head.
    if (m_answers.isEmpty() || m_answers.head().kind != kind) {
        m_unanswered << question;
        return std::nullopt;
    }
    return m_answers.dequeue();
}

void ScriptedUi::messageBox(const QString &text)
{
    m_asked << QStringLiteral("message: ") + text;
}

int ScriptedUi::caution(QObject *, int type, const QString &, const QString &, const QString &,
                        const QString &message)
{
    const auto answer = take(Kind::Caution, QStringLiteral("caution: ") + message);
    if (!answer)
        return type == 1 ? Main : Cancel;
    return answer->value.toInt();
}

std::optional<QString> ScriptedUi::password(const QString &prompt)
{
    const auto answer = take(Kind::Password, QStringLiteral("password: ") + prompt);
    // Unanswered and cancelled answers both come back as nullopt.
    if (!answer || !answer->value.isValid())
        return std::nullopt;
    return answer->value.toString();
}

QString ScriptedUi::openFile(const QString &title, const QString &, const QStringList &)
{
    const auto answer = take(Kind::Path, QStringLiteral("open: ") + title);
    return answer ? answer->value.toString() : QString();
}

QString ScriptedUi::openDocument(const QString &title, const QString &folder, const QString &caption,
                                 const std::function<bool(const QString &)> &isDocument)
{
    // Kept for the test to check; the question then reads "open: title (caption)".
    m_documentTest = isDocument;
    return openFile(title + QStringLiteral(" (") + caption + QLatin1Char(')'), folder, {});
}

QString ScriptedUi::saveFile(const QString &title, const QString &folder, const QString &name, const QStringList &)
{
    // Recorded before the answer is taken, so even an unanswered save leaves its suggested name
    // and folder.
    m_suggestedNames << name;
    m_saveFolders << folder;
    const auto answer = take(Kind::Path, QStringLiteral("save: ") + title);
    return answer ? answer->value.toString() : QString();
}

QString ScriptedUi::chooseFolder(const QString &title, const QString &)
{
    const auto answer = take(Kind::Path, QStringLiteral("folder: ") + title);
    return answer ? answer->value.toString() : QString();
}

std::optional<quint32> ScriptedUi::chooseColor(quint32, const QString &prompt)
{
    const auto answer = take(Kind::Color, QStringLiteral("color: ") + prompt);
    if (!answer || !answer->value.isValid())
        return std::nullopt;
    return answer->value.toUInt();
}

std::optional<QString> ScriptedUi::pageSetup(const QString &setup)
{
    const auto answer = take(Kind::PageSetup, QStringLiteral("page setup: ") + setup);
    if (!answer || !answer->value.isValid())
        return std::nullopt;
    return answer->value.toString();
}

std::optional<Ui::PostingDate> ScriptedUi::postingDate(const QString &heading, const PostingDate &proposed)
{
    const auto answer = take(Kind::PostingDate, QStringLiteral("posting date: %1 %2.%3.%4")
                                                    .arg(heading)
                                                    .arg(proposed.year)
                                                    .arg(proposed.month)
                                                    .arg(proposed.day));
    if (!answer || !answer->value.isValid())
        return std::nullopt;
    const QList<QVariant> parts = answer->value.toList();
    // value() gives 0 for any part that a shorter list lacks.
    return PostingDate{parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt()};
}

bool ScriptedUi::openExternal(const QUrl &url)
{
    // Opens nothing: the URL is only recorded, and the result is whatever m_openSucceeds holds.
    m_opened << url.toString();
    return m_openSucceeds;
}
