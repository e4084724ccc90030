#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// A big-endian stream of bytes in memory, read or written the way every binary
// file of the program is laid out: 8/16/32-bit integers, P-strings (one length
// byte and that many bytes) and blocks (a 32-bit length and that many bytes).
//
// Reading never goes past the end: each read first checks the bytes left; a
// read that does not fit sets the stream's failure flag, returns zero or empty
// and leaves the position where it was. Once failed, every later read fails
// too, so a loader can read a whole record and test ok() once.
class BinaryStream
{
public:
    BinaryStream() = default;
    explicit BinaryStream(const QByteArray &data);
    // A buffer taken by reserve() is kept for the next writer once the
    // bytes written are no longer used.
    ~BinaryStream();
    BinaryStream(const BinaryStream &) = default;
    BinaryStream(BinaryStream &&) = default;
    BinaryStream &operator=(const BinaryStream &) = default;
    BinaryStream &operator=(BinaryStream &&) = default;

    // Reads a regular file into a stream, whole or its first maxBytes bytes;
    // ok() is false when it cannot be read, and fileError() then says why as
    // errno does: ENOENT when nothing is at path. Anything else at path (a
    // pipe, a device, a folder) is refused, never waited on: the program's
    // own files are read at the start, where a pipe would hold it forever.
    static BinaryStream fromFile(const QString &path, qint64 maxBytes = -1);
    // Puts a file of the stream's bytes at path (see SavedFile). False, with
    // the old file kept, when any step fails.
    bool saveToFile(const QString &path) const;

    bool ok() const { return m_ok; }
    int fileError() const { return m_fileError; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    qint64 position() const { return m_pos; }
    qint64 bytesLeft() const { return m_data.size() - m_pos; }
    bool seek(qint64 pos);
    const QByteArray &data() const { return m_data; }

    quint8 readUInt8();
    qint8 readInt8();
    quint16 readUInt16();
    qint16 readInt16();
    quint32 readUInt32();
    qint32 readInt32();
    QByteArray readBytes(qint64 count);
    QByteArray readPString() { return readPStringView().toByteArray(); }
    // The next P-string's bytes where they lie in the stream: no copy, valid
    // for as long as the stream's data is.
    QByteArrayView readPStringView();
    QByteArray readBlock() { return readBlockView().toByteArray(); }
    // The next block's bytes where they lie, as readPStringView().
    QByteArrayView readBlockView();

    // Makes room for bytes more bytes, so that writing them never grows the
    // buffer again: a writer that knows what it will write sizes the buffer
    // once instead of letting it grow by doubling, which touches about twice
    // the final size in fresh memory. More room than is written costs no
    // memory that is touched. The buffer of a stream that holds nothing yet
    // is one the library keeps, touched by an earlier writer or reader.
    void reserve(qint64 bytes);

    void writeUInt8(quint8 v);
    void writeInt8(qint8 v) { writeUInt8(quint8(v)); }
    void writeUInt16(quint16 v);
    void writeInt16(qint16 v) { writeUInt16(quint16(v)); }
    void writeUInt32(quint32 v);
    void writeInt32(qint32 v) { writeUInt32(quint32(v)); }
    void writeBytes(const QByteArray &bytes);
    // A P-string holds at most 255 bytes: a longer one is cut to 255 and false
    // is returned so that the caller can choose another form.
    bool writePString(const QByteArray &bytes);
    void writeBlock(const QByteArray &bytes);

private:
    bool take(qint64 count);
    // The next length bytes, or (the stream failed) nothing and the position
    // back at start, where the entry they belong to began.
    QByteArrayView view(qint64 start, qint64 length);

    QByteArray m_data;
    qint64 m_pos = 0;
    bool m_ok = true;
    // Why fromFile() could not read its file; 0 when it could.
    int m_fileError = 0;
    // Whether m_data is a buffer the library keeps.
    bool m_kept = false;
};
