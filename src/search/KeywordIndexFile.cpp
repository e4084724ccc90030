#include "search/KeywordIndexFile.h"

#include "platform/AppPaths.h"
#include "util/DecimalText.h"

#include <QFile>
#include <QTextStream>

QString KeywordIndexFile::path()
{
    return AppPaths::preferenceFolder() + fileName();
}

std::optional<QStringList> KeywordIndexFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    in.readLine();
    const qint32 count = DecimalText::leadingNumber(in.readLine().toUtf8());
    QStringList keywords;
    QString line;
    while (keywords.size() < count && in.readLineInto(&line))
        keywords << line;
    return keywords;
}
