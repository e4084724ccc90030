#pragma once

#include "card/CardTransferJournal.h"
#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// The finished-card journal's parts laid out by hand, as an earlier version
// or a damaged disk leaves them: a count and a block per text (the list,
// the moves), or blocks alone (the postings).
namespace JournalBytes {

inline QByteArray counted(const QStringList &texts, qint32 count)
{
    BinaryStream out;
    out.writeInt32(count);
    for (const QString &text : texts)
        out.writeBlock(text.toUtf8());
    return out.data();
}

inline QByteArray counted(const QStringList &texts)
{
    return counted(texts, qint32(texts.size()));
}

inline QByteArray blocks(const QStringList &texts)
{
    return counted(texts).mid(4);
}

// Puts bytes where the journal is.
inline bool write(const QByteArray &bytes)
{
    QDir().mkpath(AppPaths::preferenceFolder());
    QFile file(CardTransferJournal::path());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace JournalBytes
