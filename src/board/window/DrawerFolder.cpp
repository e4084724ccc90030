/*
 * Manages one temporary folder that is made on first need. ensure creates it with an empty
 * dummy.html inside; writePage writes index.html there as UTF-8; remove, or destruction, deletes
 * it with its contents through QTemporaryDir.
 */
#include "board/window/DrawerFolder.h"

#include "platform/BinaryStream.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>

DrawerFolder::DrawerFolder() = default;

DrawerFolder::~DrawerFolder() = default;

QString DrawerFolder::path() const
{
    return m_dir ? m_dir->path() + QLatin1Char('/') : QString();
}

bool DrawerFolder::ensure()
{
    // Once made, the folder is reused, so each later page overwrites the same index.html.
    if (m_dir)
        return true;
    // Named by its creation time, as a person looking into the temporary
    // folder expects; the random end keeps two windows' folders apart.
    const QString name = Clock::now().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral("-XXXXXX");
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + name);
    if (!dir->isValid())
        return false;
    QFile dummy(dir->filePath(QStringLiteral("dummy.html")));
    // On failure the local QTemporaryDir is destroyed at return, deleting the new folder, and
    // m_dir stays null so the next call tries again.
    if (!dummy.open(QIODevice::WriteOnly))
        return false;
    m_dir = std::move(dir);
    return true;
}

QString DrawerFolder::writePage(const QString &page)
{
    if (!ensure())
        return {};
    const QString path = m_dir->filePath(QStringLiteral("index.html"));
    return BinaryStream(page.toUtf8()).saveToFile(path) ? path : QString();
}

void DrawerFolder::remove()
{
    m_dir.reset();
}
