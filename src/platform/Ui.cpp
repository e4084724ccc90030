/*
 * Keeps the program's one installed Ui in g_current, with a silent implementation as the fallback
 * that shows nothing and answers every question as cancelled. get() hands out the installed Ui
 * only on the main thread; calls from any other thread get the silent one and are counted.
 */
#include "Ui.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

// Used before any implementation is installed (window-less tools): every
// question is answered as if the user cancelled it.
class SilentUi final : public Ui
{
public:
    void messageBox(const QString &) override {}
    int caution(QObject *, int, const QString &, const QString &, const QString &, const QString &) override
    {
        return Cancel;
    }
    std::optional<QString> password(const QString &) override { return std::nullopt; }
    QString openFile(const QString &, const QString &, const QStringList &) override { return {}; }
    QString openDocument(const QString &, const QString &, const QString &,
                         const std::function<bool(const QString &)> &) override
    {
        return {};
    }
    QString saveFile(const QString &, const QString &, const QString &, const QStringList &) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<quint32> chooseColor(quint32, const QString &) override { return std::nullopt; }
    std::optional<QString> pageSetup(const QString &) override { return std::nullopt; }
    std::optional<PostingDate> postingDate(const QString &, const PostingDate &) override { return std::nullopt; }
    bool openExternal(const QUrl &) override { return false; }
};

SilentUi g_silent;
Ui *g_current = &g_silent;
// Atomic because it is incremented from whatever thread calls off the main one.
std::atomic<int> g_callsOffMainThread = 0;

} // namespace

bool Ui::onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no main thread to tell apart, so the call counts as
    // on it.
    if (!app || QThread::currentThread() == app->thread())
        return true;
    ++g_callsOffMainThread;
    qWarning("Ui called off the main thread: nothing was shown to the user");
    return false;
}

Ui &Ui::get()
{
    return onMainThread() ? *g_current : g_silent;
}

int Ui::callsOffMainThread()
{
    return g_callsOffMainThread;
}

void Ui::install(Ui *ui)
{
    // nullptr brings back the silent default, so g_current is never null.
    g_current = ui ? ui : &g_silent;
}
