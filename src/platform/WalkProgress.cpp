#include "platform/WalkProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr qint64 kShowAfterMs = 500;
qint64 s_showAfterMs = kShowAfterMs;

// The progress of a walk that cannot be stopped half way: neither Escape
// nor the close box takes it away while the walk runs.
class BusyDialog : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

WalkProgress::WalkProgress(QWidget *window, Cancel cancel)
    : m_window(window)
    , m_cancel(cancel)
    , m_label(QStringLiteral("処理中…"))
{
    m_clock.start();
}

WalkProgress::WalkProgress(QWidget *window, WalkProgress *&current)
    : WalkProgress(window)
{
    m_current = &current;
    m_outer = current;
    current = this;
}

WalkProgress::~WalkProgress()
{
    if (m_current)
        *m_current = m_outer;
    delete m_dialog;
}

bool WalkProgress::step()
{
    if (!m_dialog && m_clock.elapsed() >= s_showAfterMs) {
        if (m_cancel == Cancel::Offered) {
            m_dialog = new QProgressDialog(m_label, QStringLiteral("キャンセル"), 0, 0, m_window);
        } else {
            m_dialog = new BusyDialog(m_label, QString(), 0, 0, m_window); // no Cancel button
        }
        m_dialog->setWindowModality(m_window ? Qt::WindowModal : Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    if (!m_dialog)
        return false;
    QCoreApplication::processEvents();
    return m_cancel == Cancel::Offered && m_dialog->wasCanceled();
}

void WalkProgress::setLabel(const QString &label)
{
    m_label = label;
    if (m_dialog)
        m_dialog->setLabelText(label);
}

void WalkProgress::setShowAfter(qint64 ms)
{
    s_showAfterMs = ms;
}

qint64 WalkProgress::showAfter()
{
    return s_showAfterMs;
}
