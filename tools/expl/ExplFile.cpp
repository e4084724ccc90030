/*
 * Serializes the assistant's frames and texts into one byte stream: a header P-string, the frame
 * width, height and count as 16-bit values, every pixel of every frame, then the title and two
 * counted string lists. Checks run while writing, and *file is assigned only after every part
 * succeeds, so a failure leaves it untouched with the reason in *error.
 */
#include "expl/ExplFile.h"

#include "platform/BinaryStream.h"

namespace ExplFile {

namespace {

// Commas are dropped by the reader, so none may carry meaning here.
bool writeStrings(BinaryStream &out, const QStringList &texts, QString *error)
{
    // The count is written before any text is checked; a failure drops the whole stream in build
    // anyway.
    out.writeInt16(qint16(texts.size()));
    for (const QString &text : texts) {
        if (text.contains(',') || !out.writePString(text.toUtf8())) {
            *error = "not storable in the explanation file: " + text;
            return false;
        }
    }
    return true;
}

} // namespace

bool build(const QList<QImage> &frames, const QString &title, const QStringList &help,
           const QStringList &messages, QByteArray *file, QString *error)
{
    if (frames.isEmpty() || frames.size() > kMaxFrames) {
        *error = QStringLiteral("between 1 and %1 frames expected").arg(kMaxFrames);
        return false;
    }
    const QSize size = frames.first().size();
    BinaryStream out;
    out.writePString("expl:Quorvane:Normal");
    out.writeInt16(qint16(size.width()));
    out.writeInt16(qint16(size.height()));
    out.writeInt16(qint16(frames.size()));
    for (const QImage &frame : frames) {
        if (frame.size() != size) {
            *error = "frames of different sizes";
            return false;
        }
        // Rows outer, columns inner, with alpha masked off, so a 100 × 100 frame adds 10,000
        // words.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                out.writeUInt32(frame.pixel(x, y) & 0xFFFFFFu);
        }
    }
    if (!out.writePString(title.toUtf8())) {
        *error = "title too long";
        return false;
    }
    if (!writeStrings(out, help, error) || !writeStrings(out, messages, error))
        return false;
    *file = out.data();
    return true;
}

} // namespace ExplFile
