#include "BinaryStream.h"

#include "FaultPoint.h"
#include "MemberBuffers.h"
#include "SavedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Appends to a stream's buffer, which grows by doubling: appending alone may
// grow it only by what is appended, copying a member of many megabytes at
// every write.
void appendGrowing(QByteArray &data, const char *bytes, qsizetype count)
{
    const qsizetype size = data.size();
    if (size + count > data.capacity())
        data.reserve(qMax(size + count, 2 * data.capacity()));
    // Most writes are a few bytes: copied in place, without append's
    // general path.
    data.resize(size + count);
    std::memcpy(data.data() + size, bytes, size_t(count));
}

// Reads the regular file at path, at most maxBytes of it when maxBytes is
// not negative, into bytes; 0, or why not as errno says. What is not a
// regular file is never opened, and the open does not wait: something
// put there between the look and the open is refused as well.
int readRegular(const QString &path, qint64 maxBytes, QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (FaultPoint::fails(QStringLiteral("open"), path))
        return EIO;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error = EINVAL;
    char buffer[65536];
    while (error == 0 && (maxBytes < 0 || bytes.size() < maxBytes)) {
        const qint64 room = maxBytes < 0 ? qint64(sizeof buffer) : qMin<qint64>(sizeof buffer, maxBytes - bytes.size());
        const ssize_t got = ::read(fd, buffer, size_t(room));
        if (got == 0)
            break;
        if (got > 0)
            bytes.append(buffer, got);
        else if (errno != EINTR)
            error = errno;
    }
    ::close(fd);
    return error;
}

} // namespace

BinaryStream::BinaryStream(const QByteArray &data)
    : m_data(data)
{
}

BinaryStream::~BinaryStream()
{
    if (m_kept)
        MemberBuffers::keep(m_data);
}

BinaryStream BinaryStream::fromFile(const QString &path, qint64 maxBytes)
{
    QByteArray bytes;
    const int error = readRegular(path, maxBytes, bytes);
    if (error != 0) {
        BinaryStream failed;
        failed.m_ok = false;
        failed.m_fileError = error;
        return failed;
    }
    return BinaryStream(bytes);
}

bool BinaryStream::saveToFile(const QString &path) const
{
    return SavedFile::write(path, m_data);
}

bool BinaryStream::seek(qint64 pos)
{
    if (pos < 0 || pos > m_data.size())
        return false;
    m_pos = pos;
    return true;
}

bool BinaryStream::take(qint64 count)
{
    if (!m_ok || count < 0 || count > bytesLeft()) {
        m_ok = false;
        return false;
    }
    return true;
}

quint8 BinaryStream::readUInt8()
{
    if (!take(1))
        return 0;
    return quint8(m_data.at(m_pos++));
}

qint8 BinaryStream::readInt8()
{
    return qint8(readUInt8());
}

quint16 BinaryStream::readUInt16()
{
    if (!take(2))
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + m_pos);
    m_pos += 2;
    return quint16((p[0] << 8) | p[1]);
}

qint16 BinaryStream::readInt16()
{
    return qint16(readUInt16());
}

quint32 BinaryStream::readUInt32()
{
    if (!take(4))
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + m_pos);
    m_pos += 4;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

qint32 BinaryStream::readInt32()
{
    return qint32(readUInt32());
}

QByteArray BinaryStream::readBytes(qint64 count)
{
    if (!take(count))
        return {};
    QByteArray bytes = m_data.mid(m_pos, count);
    m_pos += count;
    return bytes;
}

QByteArrayView BinaryStream::readPStringView()
{
    const qint64 start = m_pos;
    return view(start, readUInt8());
}

QByteArrayView BinaryStream::readBlockView()
{
    const qint64 start = m_pos;
    return view(start, readUInt32());
}

QByteArrayView BinaryStream::view(qint64 start, qint64 length)
{
    // The length is checked against the bytes left before anything is taken.
    if (!take(length)) {
        m_pos = start;
        return {};
    }
    const QByteArrayView bytes(m_data.constData() + m_pos, length);
    m_pos += length;
    return bytes;
}

void BinaryStream::reserve(qint64 bytes)
{
    if (m_data.isEmpty()) {
        m_data = MemberBuffers::takeRoom(bytes);
        m_kept = true;
        return;
    }
    m_data.reserve(m_data.size() + bytes);
}

void BinaryStream::writeUInt8(quint8 v)
{
    const char byte = char(v);
    appendGrowing(m_data, &byte, 1);
}

void BinaryStream::writeUInt16(quint16 v)
{
    const char bytes[] = {char(v >> 8), char(v & 0xFF)};
    appendGrowing(m_data, bytes, 2);
}

void BinaryStream::writeUInt32(quint32 v)
{
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v & 0xFF)};
    appendGrowing(m_data, bytes, 4);
}

void BinaryStream::writeBytes(const QByteArray &bytes)
{
    appendGrowing(m_data, bytes.constData(), bytes.size());
}

bool BinaryStream::writePString(const QByteArray &bytes)
{
    const bool fits = bytes.size() <= 255;
    const QByteArray kept = fits ? bytes : bytes.left(255);
    writeUInt8(quint8(kept.size()));
    writeBytes(kept);
    return fits;
}

void BinaryStream::writeBlock(const QByteArray &bytes)
{
    writeUInt32(quint32(bytes.size()));
    writeBytes(bytes);
}
