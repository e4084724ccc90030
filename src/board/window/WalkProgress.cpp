/*
 * Holds back a modal busy dialog until the walk has run half a second.
 */
#include "board/window/WalkProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr qint64 kShowAfterMs = 500;

} // namespace

WalkProgress::WalkProgress(QWidget *window)
    : m_window(window)
{
    m_clock.start();
}

WalkProgress::~WalkProgress()
{
    delete m_dialog;
}

bool WalkProgress::step()
{
    if (!m_dialog && m_clock.elapsed() >= kShowAfterMs) {
        // A range of 0 to 0 makes the bar a busy indicator with no end.
        m_dialog = new QProgressDialog(QStringLiteral("処理中…"), QStringLiteral("キャンセル"), 0, 0, m_window);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    // Before the dialog appears, no events are processed and no cancel is reported.
    if (!m_dialog)
        return false;
    QCoreApplication::processEvents();
    return m_dialog->wasCanceled();
}
