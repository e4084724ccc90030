/*
 * Reads and writes calendar files whole, reporting each failure as a Japanese message that names
 * the file without its folder.
 */
#include "CalendarFile.h"

#include "platform/BinaryStream.h"

#include <QFile>
#include <QFileInfo>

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
    // readAll() can fail after a successful open, so the device error is checked as well.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("カレンダーファイル「%1」を読み込めませんでした。").arg(displayName(path));
        return false;
    }
    return true;
}

bool CalendarFile::save(const QString &path, const QByteArray &bytes, QString &error)
{
    // All writing is left to BinaryStream::saveToFile; this function only turns its false into the
    // message.
    if (BinaryStream(bytes).saveToFile(path))
        return true;
    error = QStringLiteral("カレンダーファイル「%1」に書き込めませんでした。元のファイルは変わっていません。")
                .arg(displayName(path));
    return false;
}
