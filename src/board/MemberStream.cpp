/*
 * Wraps BinaryStream so that member fields travel as counted strings through Enigma with the
 * document key, and numbers and colours as decimal text. readStringView and writeString share
 * m_text, so a view from readStringView is overwritten by the next string read or written.
 */
#include "MemberStream.h"

#include "util/Enigma.h"

MemberStream::MemberStream(const QByteArray &bytes)
    : m_stream(bytes)
{
}

QByteArray MemberStream::readString()
{
    const QByteArrayView stored = m_stream.readPStringView();
    // A failed read yields an empty array rather than decoding whatever view came back.
    return m_stream.ok() ? Enigma::nDecode(stored, Enigma::kDocumentKey) : QByteArray();
}

QByteArrayView MemberStream::readStringView()
{
    const QByteArrayView stored = m_stream.readPStringView();
    m_text.resize(stored.size());
    Enigma::nDecode(stored, Enigma::kDocumentKey, m_text.data());
    return m_text;
}

qint32 MemberStream::readCount(qint32 limit)
{
    const qint32 count = readNumber();
    // Every entry takes at least its length byte.
    if (!ok() || count < 0 || count > limit || count > m_stream.bytesLeft()) {
        // Asking for one byte more than is left forces the failure, so every later read fails too.
        m_stream.readBytes(m_stream.bytesLeft() + 1); // fails the stream
        return -1;
    }
    return count;
}

QList<qint32> MemberStream::readNumbers(qint32 limit)
{
    const qint32 count = readCount(limit);
    QList<qint32> values;
    for (qint32 i = 0; i < count && ok(); ++i)
        values.append(readNumber());
    return values;
}

void MemberStream::writeNumbers(const QList<qint32> &values)
{
    // Example: {2, 7, 8, 9} gives last = 2, so 3 is written and then 2, 7, 8; {9, 1} bounds last
    // to 1; an empty list writes only 0.
    const qint32 last = values.isEmpty() ? -1 : qBound<qint32>(0, values[0], qint32(values.size()) - 1);
    writeNumber(last + 1);
    for (qint32 i = 0; i <= last; ++i)
        writeNumber(values[i]);
}

void MemberStream::writeDocumentSettings(const QList<qint32> &values, ZeroColor zero)
{
    writeNumber(51);
    for (int i = 0; i <= 50; ++i) {
        // value() gives 0 past the list's end, so a shorter list is padded to 51 settings.
        const qint32 value = values.value(i);
        if (i < 31 || i > 38)
            writeNumber(value);
        else if (value == 0 && zero == ZeroColor::Empty)
            writeString({});
        else
            writeColor(value);
    }
}

void MemberStream::writeString(QByteArrayView bytes)
{
    const QByteArrayView kept = fitted(bytes);
    m_text.resize(kept.size());
    Enigma::nEncode(kept, Enigma::kDocumentKey, m_text.data());
    m_stream.writePString(m_text);
}

QByteArray MemberStream::fitted(const QByteArray &bytes, int limit)
{
    return bytes.left(fitted(QByteArrayView(bytes), limit).size());
}

QByteArrayView MemberStream::fitted(QByteArrayView bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    qsizetype end = limit;
    // Step back over continuation bytes so that no character is split.
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.first(end);
}
