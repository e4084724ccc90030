/*
 * Stands in as the installed Ui from construction until showHeld(), keeping the Ui it replaced.
 * Message boxes and one-button cautions are queued without duplicates, and every other call goes
 * straight to the replaced Ui. showHeld() reinstalls that Ui and replays the queue through it,
 * unless a quit has set the shared drop flag.
 */
#include "HoldingUi.h"

#include <utility>

namespace {
// Shared by every HoldingUi, so one call to setDropHeld covers all the walks running.
bool s_dropHeld = false;
}

void HoldingUi::setDropHeld(bool drop)
{
    s_dropHeld = drop;
}

HoldingUi::HoldingUi()
    : m_inner(&Ui::get())
{
    Ui::install(this);
}

HoldingUi::~HoldingUi()
{
    // Nothing held is lost but for a quit.
    showHeld();
}

void HoldingUi::showHeld()
{
    // One installed meanwhile stays.
    if (&Ui::get() == this)
        Ui::install(m_inner);
    // The queue is emptied before anything is shown or dropped, so the showHeld() run by the
    // destructor after an explicit call shows nothing twice.
    const QList<Notice> held = std::exchange(m_held, {});
    if (s_dropHeld)
        return;
    for (const Notice &notice : held) {
        // Replayed on the restored Ui: a box as it was given, a caution as type 1 with no window
        // and no third or cancel button.
        if (notice.box)
            m_inner->messageBox(notice.text);
        else
            m_inner->caution(nullptr, 1, QString(), QString(), notice.main, notice.text);
    }
}

void HoldingUi::hold(const Notice &notice)
{
    // Notices compare on all three fields, so the same text held once as a box and once as a
    // caution is shown both ways.
    if (!m_held.contains(notice))
        m_held.append(notice);
}

void HoldingUi::messageBox(const QString &text)
{
    hold({true, QString(), text});
}

int HoldingUi::caution(QObject *window, int type, const QString &third, const QString &cancel,
                       const QString &main, const QString &message)
{
    // Cautions of any other type need the user's answer, so they go through at once.
    if (type != 1)
        return m_inner->caution(window, type, third, cancel, main, message);
    hold({false, main, message});
    // The caller gets Main at once, as though the one button had been pressed.
    return Main;
}

std::optional<QString> HoldingUi::password(const QString &prompt)
{
    return m_inner->password(prompt);
}

QString HoldingUi::openFile(const QString &title, const QString &folder, const QStringList &filters)
{
    return m_inner->openFile(title, folder, filters);
}

QString HoldingUi::openDocument(const QString &title, const QString &folder, const QString &caption,
                                const std::function<bool(const QString &)> &isDocument)
{
    return m_inner->openDocument(title, folder, caption, isDocument);
}

QString HoldingUi::saveFile(const QString &title, const QString &folder, const QString &name,
                            const QStringList &filters)
{
    return m_inner->saveFile(title, folder, name, filters);
}

QString HoldingUi::chooseFolder(const QString &title, const QString &folder)
{
    return m_inner->chooseFolder(title, folder);
}

std::optional<quint32> HoldingUi::chooseColor(quint32 initial, const QString &prompt)
{
    return m_inner->chooseColor(initial, prompt);
}

std::optional<QString> HoldingUi::pageSetup(const QString &setup)
{
    return m_inner->pageSetup(setup);
}

std::optional<Ui::PostingDate> HoldingUi::postingDate(const QString &heading, const PostingDate &proposed)
{
    return m_inner->postingDate(heading, proposed);
}

bool HoldingUi::openExternal(const QUrl &url)
{
    return m_inner->openExternal(url);
}
