/*
 * Writes whole files through QSaveFile, which replaces the target only on commit, and reports
 * failures on standard error with exit status 1.
 */
#include "common/OutputFiles.h"

#include <QSaveFile>

#include <cstdio>

namespace OutputFiles {

bool write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    fail(path + ": " + file.errorString());
    return false;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace OutputFiles
