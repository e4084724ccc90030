/*
 * Picks the word of the day. It reads the P-string fields of the word file after its header. The
 * number kept in numeric preferences 34 to 37 is reused while it names today and a field that
 * exists; otherwise a new one is drawn and stored with today's date. The chosen field is decoded
 * and returned as UTF-8 text.
 */
#include "services/WordOfDay.h"

#include "platform/BinaryStream.h"
#include "shared/Globals.h"
#include "shared/GlobalsFiles.h"
#include "util/Enigma.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// These are indices into pref: the date of the last draw and the 1-based number drawn.
constexpr int kYear = 34;
constexpr int kMonth = 35;
constexpr int kDay = 36;
constexpr int kNumber = 37;

// The word fields after the header; a field cut short at the end is dropped.
QList<QByteArray> words(BinaryStream &in)
{
    in.readPString(); // the header is skipped
    QList<QByteArray> fields;
    while (in.ok() && !in.atEnd()) {
        const QByteArray field = in.readPString();
        // A field cut short leaves the stream not ok, so it is dropped and the loop ends.
        if (in.ok())
            fields << field;
    }
    return fields;
}

bool chosenToday(std::span<const qint32> pref, const QDate &today, qint32 count)
{
    // A stored number outside 1 to count, as when the file shrank, forces a new draw even on the
    // same day.
    return pref[kNumber] >= 1 && pref[kNumber] <= count && pref[kYear] == today.year()
           && pref[kMonth] == today.month() && pref[kDay] == today.day();
}

} // namespace

QString WordOfDay::openWord(const QString &path, std::span<qint32> pref, const QDate &today)
{
    if (!QFileInfo(path).isFile())
        return welcome();
    BinaryStream in = BinaryStream::fromFile(path);
    const QList<QByteArray> fields = words(in);
    const qint32 count = qint32(fields.size());
    if (count == 0)
        return welcome();
    if (!chosenToday(pref, today, count)) {
        pref[kYear] = today.year();
        pref[kMonth] = today.month();
        pref[kDay] = today.day();
        // bounded(count) gives 0 to count-1, so adding 1 gives a 1-based number; with count 5, 1
        // to 5.
        pref[kNumber] = qint32(QRandomGenerator::global()->bounded(count)) + 1;
    }
    return QString::fromUtf8(Enigma::Decode(fields.at(pref[kNumber] - 1), Enigma::kFileKey));
}

QString WordOfDay::OpenWord()
{
    using namespace Globals;
    return openWord(gGetDataFolder(QStringLiteral("word")), gPref, QDate(gYY, gMM, gDD));
}
