// The small members of a board document: "header", "pref", "pref2", "hday"
// and "pref3", each a run of scrambled counted strings.
#include "BoardDB.h"

#include "app/PasswordVerifier.h"
#include "board/MemberStream.h"
#include "shared/Globals.h"

namespace {

// No settings table of a document is longer; a larger count is damage.
constexpr qint32 kMaxSettings = 1000;
// Bits 20-28 of a day word name a row of the holiday list.
constexpr qint32 kMaxHolidayRows = 511;

QList<qint32> readNumbers(MemberStream &in)
{
    const qint32 count = in.readCount(kMaxSettings);
    QList<qint32> values;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        values.append(in.readNumber());
    return values;
}

QStringList readTexts(MemberStream &in)
{
    const qint32 count = in.readCount(kMaxSettings);
    QStringList values;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        values.append(in.readText());
    return values;
}

// The last index a settings table writes: its element 0, kept within the table.
qint32 lastIndex(qint32 stored, qsizetype size)
{
    return qBound<qint32>(0, stored, qint32(size) - 1);
}

void writeNumbers(MemberStream &out, const QList<qint32> &values)
{
    const qint32 last = values.isEmpty() ? -1 : lastIndex(values[0], values.size());
    out.writeNumber(last + 1);
    for (qint32 i = 0; i <= last; ++i)
        out.writeNumber(values[i]);
}

void writeTexts(MemberStream &out, const QStringList &values)
{
    const qint32 stored = values.isEmpty() ? -1 : DecimalText::leadingNumber(values[0].toUtf8());
    const qint32 last = values.isEmpty() ? -1 : lastIndex(stored, values.size());
    out.writeNumber(last + 1);
    for (qint32 i = 0; i <= last; ++i)
        out.writeText(values[i]);
}

} // namespace

bool BoardDB::LoadContentHead(const QByteArray &member, bool *scrambled)
{
    MemberStream in(member);
    const QList<QByteArray> fields = in.readString().split(':');
    if (!in.ok())
        return false;
    if (fields.value(0) != "board") {
        caution(Globals::gDialog.value(16) + QStringLiteral("(BDB4)"));
        m_told = true;
        return false;
    }
    const QString password = in.readText();
    if (!in.ok())
        return false;
    pPass = password;
    *scrambled = fields.value(2) == "enigma";
    return true;
}

QString BoardDB::documentPassword() const
{
    const QString password = Globals::gPrefS.value(9);
    if (Globals::gPref.value(19) != 1 || pPref.value(9) <= 0 || password.isEmpty())
        return QStringLiteral("no");
    if (PasswordVerifier::isVerifier(password))
        return password;
    // An application password still held in the clear (an older preferences
    // file) is never written as such: the document keeps a verifier of it.
    const QString verifier = PasswordVerifier::make(password);
    return verifier.isEmpty() ? QStringLiteral("no") : verifier;
}

QByteArray BoardDB::SaveContentHead() const
{
    MemberStream out;
    QByteArray kind = "board";
    kind += pPref.value(9) > 0 ? ":pass" : ":none";
    kind += pPref.value(10) > 0 ? ":enigma" : ":none";
    out.writeString(kind);
    out.writeText(documentPassword());
    return out.data();
}

bool BoardDB::LoadContentPref(const QByteArray &member)
{
    MemberStream in(member);
    const QList<qint32> numbers = readNumbers(in);
    const QStringList texts = readTexts(in);
    if (!in.ok())
        return false;
    pPref = numbers;
    pPrefS = texts;
    return true;
}

QByteArray BoardDB::SaveContentPref() const
{
    MemberStream out;
    out.writeNumber(51);
    for (int i = 0; i <= 50; ++i) {
        const qint32 value = pPref.value(i);
        if (i >= 31 && i <= 38)
            out.writeColor(value);
        else
            out.writeNumber(value);
    }
    out.writeNumber(21);
    for (int i = 0; i <= 20; ++i)
        out.writeText(pPrefS.value(i));
    return out.data();
}

bool BoardDB::LoadContentPref2(const QByteArray &member)
{
    MemberStream in(member);
    QList<qint32> numbers = readNumbers(in);
    QStringList texts = readTexts(in);
    if (!in.ok())
        return false;
    // The window reads settings 1-8 and string 1 whatever the file held.
    while (numbers.size() < 9)
        numbers.append(0);
    if (texts.size() < 2)
        texts.resize(2);
    pPref2 = numbers;
    pPrefS2 = texts;
    return true;
}

QByteArray BoardDB::SaveContentPref2() const
{
    MemberStream out;
    writeNumbers(out, pPref2);
    writeTexts(out, pPrefS2);
    return out.data();
}

bool BoardDB::LoadContentHday(const QByteArray &member)
{
    MemberStream in(member);
    const qint32 rows = in.readCount(kMaxHolidayRows);
    QList<HolidayRow> table;
    for (qint32 r = 0; r < rows && in.ok(); ++r)
        table.append({in.readText(), in.readText(), in.readText()});
    if (!in.ok())
        return false;
    pHmax = rows;
    if (rows > 0)
        pHday = table;
    return true;
}

QByteArray BoardDB::SaveContentHday() const
{
    MemberStream out;
    const qint32 rows = qBound<qint32>(0, pHmax, qint32(pHday.size()));
    out.writeNumber(rows);
    for (qint32 r = 0; r < rows; ++r)
        for (const QString &column : pHday[r])
            out.writeText(column);
    return out.data();
}

bool BoardDB::LoadContentPref3(const QByteArray &member)
{
    MemberStream in(member);
    QList<qint32> numbers = readNumbers(in);
    QStringList texts = readTexts(in);
    if (!in.ok())
        return false;
    // The drawer reads settings 1-13 and string 1: a shorter table is filled
    // up with their defaults.
    BoardDB defaults;
    defaults.InitPref3();
    for (qsizetype i = numbers.size(); i < 14; ++i)
        numbers.append(defaults.pPref3[i]);
    for (qsizetype i = texts.size(); i < 2; ++i)
        texts.append(defaults.pPrefS3[i]);
    if (numbers[0] < 13)
        numbers[0] = qint32(numbers.size()) - 1;
    if (DecimalText::leadingNumber(texts[0].toUtf8()) < 1)
        texts[0] = QString::number(texts.size() - 1);
    pPref3 = numbers;
    pPrefS3 = texts;
    return true;
}

QByteArray BoardDB::SaveContentPref3() const
{
    MemberStream out;
    writeNumbers(out, pPref3);
    writeTexts(out, pPrefS3);
    return out.data();
}
