#include "MemberStream.h"

#include "util/Enigma.h"

MemberStream::MemberStream(const QByteArray &bytes)
    : m_stream(bytes)
{
}

QByteArray MemberStream::readString()
{
    const QByteArray stored = m_stream.readPString();
    return m_stream.ok() ? Enigma::nDecode(stored, Enigma::kDocumentKey) : QByteArray();
}

qint32 MemberStream::readCount(qint32 limit)
{
    const qint32 count = readNumber();
    // Every entry takes at least its length byte.
    if (!ok() || count < 0 || count > limit || count > m_stream.bytesLeft()) {
        m_stream.readBytes(m_stream.bytesLeft() + 1); // fails the stream
        return -1;
    }
    return count;
}

void MemberStream::writeString(const QByteArray &bytes)
{
    m_stream.writePString(Enigma::nEncode(fitted(bytes), Enigma::kDocumentKey));
}

QByteArray MemberStream::fitted(const QByteArray &bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    qsizetype end = limit;
    // Step back over continuation bytes so that no character is split.
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}
