#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class QUrl;

// Every question the program puts to the user goes through this interface:
// the running program installs the widget implementation, tests install one
// that answers from a script. Document and format code asks only through it.
class Ui
{
public:
    // The caution results: which button closed a caution dialog.
    enum CautionResult { Third = 0, Cancel = 1, Main = 2 };

    // A date as the posting-date dialog shows it: day 1 to 31, or a
    // weekday-in-month code 33 to 44 with its weekday (0 = Sunday).
    struct PostingDate {
        qint32 year = 0;
        qint32 month = 0;
        qint32 day = 0;
        qint32 weekday = 0;
    };

    virtual ~Ui() = default;

    // The installed Ui. Only the main thread may talk to the user: called on
    // any other thread, it warns, counts the call in callsOffMainThread()
    // and gives the Ui that answers nothing, so that no window or list of
    // the main thread is touched from there.
    static Ui &get();
    // True on the main thread; on any other, warns and counts the call in
    // callsOffMainThread(): what would show something to the user does not.
    static bool onMainThread();
    static int callsOffMainThread();
    // Installs ui (not owned) as the program's one Ui; nullptr restores the default,
    // which answers nothing: every question is cancelled.
    static void install(Ui *ui);

    // The plain message box with one button.
    virtual void messageBox(const QString &text) = 0;

    // A caution dialog of type 1 (main button only), 2 (main and cancel) or 3
    // (main, cancel and third), as a sheet on window when one is given.
    // Returns a CautionResult.
    virtual int caution(QObject *window, int type, const QString &third, const QString &cancel,
                        const QString &main, const QString &message) = 0;

    // Asks for a password; nullopt when the user cancels.
    virtual std::optional<QString> password(const QString &prompt) = 0;

    // File and folder choosers; an empty path when the user cancels.
    virtual QString openFile(const QString &title, const QString &folder, const QStringList &filters) = 0;
    // The chooser of the program's documents: its first filter, captioned
    // caption, lists the files for which isDocument is true, whatever their
    // names; its second lists every file.
    virtual QString openDocument(const QString &title, const QString &folder, const QString &caption,
                                 const std::function<bool(const QString &path)> &isDocument) = 0;
    virtual QString saveFile(const QString &title, const QString &folder, const QString &name,
                             const QStringList &filters = {}) = 0;
    virtual QString chooseFolder(const QString &title, const QString &folder) = 0;

    // The colour chooser; nullopt when the user cancels. Colours are 0xRRGGBB.
    virtual std::optional<quint32> chooseColor(quint32 initial, const QString &prompt) = 0;

    // The page set-up dialog, starting from setup (a PageSetupText; empty =
    // the printer's default); the chosen set-up, or nullopt when cancelled.
    virtual std::optional<QString> pageSetup(const QString &setup) = 0;

    // The posting-date dialog for a finished card's heading, starting at
    // proposed; nullopt when the user cancels.
    virtual std::optional<PostingDate> postingDate(const QString &heading, const PostingDate &proposed) = 0;

    // Opens a web page or a file in the application the desktop chooses.
    // False when nothing could open it.
    virtual bool openExternal(const QUrl &url) = 0;
};
