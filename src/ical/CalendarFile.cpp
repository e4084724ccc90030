#include "CalendarFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

bool CalendarFile::read(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("カレンダーファイル「%1」を読み込めませんでした。").arg(displayName(path));
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("カレンダーファイル「%1」を読み込めませんでした。").arg(displayName(path));
        return false;
    }
    return true;
}

bool CalendarFile::save(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    // The buffered bytes are pushed out before the commit, so that a write
    // that fails late (a full disk, a size limit) is seen and nothing replaces
    // the old file.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (written && file.commit())
        return true;
    file.cancelWriting();
    error = QStringLiteral("カレンダーファイル「%1」に書き込めませんでした。元のファイルは変わっていません。")
                .arg(displayName(path));
    return false;
}
