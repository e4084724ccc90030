/*
 * Gives each test a private home. The constructor points HOME and the XDG variables into a
 * temporary folder and sets the program's preferences, support and documents folders to new
 * folders inside it; the destructor drops those overrides again.
 */
#include "TestHome.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

TestHome::TestHome()
{
    // m_dir is constructed before this body runs, so the temporary folder already exists; path()
    // ends in "/", so names append directly.
    const QString home = path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral(".config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral(".cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("run")).toUtf8());
    // Owner-only, as the desktop makes it: Qt refuses a runtime folder others can read.
    QDir().mkpath(home + QStringLiteral("run"));
    QFile::setPermissions(home + QStringLiteral("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Overrides left by an earlier home are dropped before the new ones are set.
    AppPaths::clearOverrides();
    AppPaths::setOverride(AppPaths::Folder::Preferences, makeFolder(QStringLiteral(".config/Quorvane初期設定")));
    AppPaths::setOverride(AppPaths::Folder::Support, makeFolder(QStringLiteral(".local/share/Quorvane II")));
    AppPaths::setOverride(AppPaths::Folder::Documents, makeFolder(QStringLiteral("Documents")));
}

TestHome::~TestHome()
{
    AppPaths::clearOverrides();
}

QString TestHome::path() const
{
    return AppPaths::asFolder(m_dir.path());
}

QString TestHome::makeFolder(const QString &relative) const
{
    const QString folder = AppPaths::asFolder(path() + relative);
    QDir().mkpath(folder);
    return folder;
}
