#pragma once

#include "platform/BinaryStream.h"
#include "util/DecimalText.h"
#include "util/TextEnco.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The stream of a board document member or old board file: counted strings
// (one length byte, then at most 255 bytes) scrambled with the document key,
// numbers as their decimal text, and the plain 32-bit integers and blocks of
// BinaryStream. Reading never goes past the end; once a read fails the
// stream stays failed, so a reader checks ok() once per entry.
class MemberStream
{
public:
    MemberStream() = default;
    explicit MemberStream(const QByteArray &bytes);

    bool ok() const { return m_stream.ok(); }
    BinaryStream &binary() { return m_stream; }
    const QByteArray &data() const { return m_stream.data(); }

    // Unscrambled bytes of the next counted string.
    QByteArray readString();
    // The same, valid until the next read: the stream's own buffer serves
    // string after string, so reading many entries allocates nothing per string.
    QByteArrayView readStringView();
    // The same, declared UTF-8.
    QString readText() { return TextEnco::gEncDefUTF8(readString()); }
    // The leading decimal number of the next string, 0 when it holds none.
    qint32 readNumber() { return DecimalText::leadingNumber(readString()); }
    // A count of entries that follow; -1 (and the stream failed) when it is
    // negative or larger than limit or than the bytes left could hold.
    qint32 readCount(qint32 limit);
    // A count of at most limit and that many numbers.
    QList<qint32> readNumbers(qint32 limit);

    // Scrambled through the stream's own buffer: writing many entries
    // allocates nothing per string.
    void writeString(QByteArrayView bytes);
    void writeText(const QString &text) { writeString(text.toUtf8()); }
    void writeNumber(qint64 value) { writeString(QByteArray::number(value)); }
    // A colour by the pattern "########": unsigned digits, no sign.
    void writeColor(qint32 value) { writeString(colorText(value)); }
    // A settings table: its element 0 names its last index (kept within the
    // table); the count, then elements 0 to that index.
    void writeNumbers(const QList<qint32> &values);
    // How a colour of 0 is written among the document settings: a board
    // writes the digit, a card an empty text; both read back as 0.
    enum class ZeroColor { Digit, Empty };
    // The 51 document settings of a board or card: the count, then elements
    // 0 to 50, the colours 31 to 38 by the pattern "########".
    void writeDocumentSettings(const QList<qint32> &values, ZeroColor zero = ZeroColor::Digit);

    static QByteArray colorText(qint32 value) { return QByteArray::number(quint32(value)); }
    // bytes cut to at most limit bytes without splitting a UTF-8 character.
    static QByteArray fitted(const QByteArray &bytes, int limit = 255);
    static QByteArrayView fitted(QByteArrayView bytes, int limit = 255);

private:
    BinaryStream m_stream;
    QByteArray m_text; // the string last read or written
};
