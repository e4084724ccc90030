#include "FileMeta.h"

#include "DocContainer.h"

#include <QFile>
#include <QFileInfo>

QByteArray FileMeta::macType(const QString &path)
{
    return DocContainer::kindOf(path);
}

QByteArray FileMeta::macCreator(const QString &path)
{
    if (DocContainer::kindOf(path).isEmpty())
        return {};
    DocContainer doc;
    return doc.open(path) ? doc.creator() : QByteArray();
}

QDateTime FileMeta::created(const QString &path)
{
    if (!DocContainer::kindOf(path).isEmpty()) {
        DocContainer doc;
        if (doc.open(path) && doc.creationDate().isValid())
            return doc.creationDate();
    }
    const QFileInfo info(path);
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

QDateTime FileMeta::modified(const QString &path)
{
    return QFileInfo(path).lastModified();
}

bool FileMeta::setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(when, QFileDevice::FileModificationTime);
}
