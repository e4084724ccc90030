#include "CardTransferJournal.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"

#include <QFile>

namespace {

// Five texts per card and the count: more is damage.
constexpr qint32 kMaxTexts = 5 * 100000 + 1;

QStringList empty()
{
    return {QStringLiteral("0")};
}

} // namespace

namespace CardTransferJournal {

QString path()
{
    return AppPaths::asFolder(AppPaths::preferenceFolder()) + QStringLiteral("完了カード転記リスト");
}

QStringList load()
{
    if (!QFile::exists(path()))
        return empty();
    BinaryStream in = BinaryStream::fromFile(path());
    const qint32 count = in.readInt32();
    if (!in.ok() || count < 1 || count > kMaxTexts || count > in.bytesLeft() / 4)
        return empty();
    QStringList list;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        list.append(QString::fromUtf8(in.readBlock()));
    const qint32 cards = list.value(0).toInt();
    if (!in.ok() || cards < 0 || list.size() != 1 + 5 * cards)
        return empty();
    return list;
}

bool save(const QStringList &list)
{
    BinaryStream out;
    out.writeInt32(qint32(list.size()));
    for (const QString &text : list)
        out.writeBlock(text.toUtf8());
    return out.saveToFile(path());
}

void clear()
{
    QFile::remove(path());
}

} // namespace CardTransferJournal
