/*
 * Converts between StyledText runs and a style table of 20-byte run records whose starts are byte
 * offsets into the text's Shift-JIS encoding. fromStyledText writes the count and one record per
 * run; toStyledText reads records back against the Shift-JIS bytes and turns each stretch between
 * two starts into a run; styleString goes through a QTextDocument to a style string.
 */
#include "StyleScrap.h"

#include "platform/BinaryStream.h"
#include "shared/GlobalsStyle.h"
#include "util/TextEnco.h"

#include <QFont>
#include <QTextDocument>

namespace {

constexpr int kRunBytes = 20;
constexpr qint32 kDefaultSize = 12;

QByteArray toShiftJis(const QString &text)
{
    return TextEnco::gEncText(text.toUtf8(), QStringLiteral("UTF-8"), QStringLiteral("Shift-JIS"));
}

QString fromShiftJis(const QByteArray &bytes)
{
    return QString::fromUtf8(TextEnco::gEncText(bytes, QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8")));
}

qint16 familyNumber(const QString &font)
{
    return qint16(Globals::gGetFontNum(font));
}

} // namespace

QByteArray StyleScrap::fromStyledText(const StyledText &text)
{
    BinaryStream out;
    out.writeUInt16(quint16(text.runs.size()));
    quint32 start = 0;
    for (const StyledText::Run &run : text.runs) {
        // A run without a positive size is written at 12.
        const qint16 size = qint16(run.size > 0 ? run.size : kDefaultSize);
        out.writeUInt32(start);
        // A quarter of the size, rounded up, is added: 12 gives 12 + 15 / 4 = 15, and 10 gives 13.
        out.writeInt16(qint16(size + (size + 3) / 4)); // line height
        out.writeInt16(size);                          // ascent
        out.writeInt16(familyNumber(run.font));
        // Face bits are 1 bold, 2 italic and 4 underline, followed by a zero byte.
        out.writeUInt8(quint8((run.bold ? 1 : 0) | (run.italic ? 2 : 0) | (run.underline ? 4 : 0)));
        out.writeUInt8(0);
        out.writeInt16(size);
        // Times 257 stretches 8 bits to 16: 255 gives 65535 and 0x80 gives 0x8080; reading takes
        // the high byte back.
        out.writeUInt16(quint16(run.color.red() * 257));
        out.writeUInt16(quint16(run.color.green() * 257));
        out.writeUInt16(quint16(run.color.blue() * 257));
        // Starts count Shift-JIS bytes, not characters, so each run moves the next start by its
        // encoded length.
        start += quint32(toShiftJis(run.text).size());
    }
    return out.data();
}

StyledText StyleScrap::toStyledText(const QByteArray &shiftJis, const QByteArray &styleData)
{
    BinaryStream in(styleData);
    const int count = in.readUInt16();
    struct Element {
        qint64 start;
        StyledText::Run style;
    };
    QList<Element> elements;
    // Only whole 20-byte records are read, however large the stored count.
    for (int i = 0; i < count && in.bytesLeft() >= kRunBytes; ++i) {
        Element e;
        // A start beyond the text is pulled back to its end.
        e.start = qBound<qint64>(0, in.readUInt32(), shiftJis.size());
        in.readBytes(4); // line height, ascent
        e.style.font = Globals::gGetFontName(in.readInt16());
        const quint8 face = in.readUInt8();
        in.readUInt8();
        e.style.bold = face & 1;
        e.style.italic = face & 2;
        e.style.underline = face & 4;
        e.style.size = in.readInt16();
        const int red = in.readUInt16() >> 8;
        const int green = in.readUInt16() >> 8;
        e.style.color = QColor(red, green, in.readUInt16() >> 8);
        // Runs only move forward through the text.
        if (elements.isEmpty() || e.start >= elements.last().start)
            elements.append(e);
    }
    StyledText text;
    // Text before the first record, or all of it when there are none, gets a default run: a first
    // start of 6 adds one over bytes 0-6.
    if (elements.isEmpty() || elements.first().start > 0)
        elements.prepend({0, StyledText::Run()});
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const qint64 end = i + 1 < elements.size() ? elements[i + 1].start : shiftJis.size();
        StyledText::Run run = elements[i].style;
        run.text = fromShiftJis(shiftJis.mid(elements[i].start, end - elements[i].start));
        // Of two records with the same start the first gets no text and is dropped; an only run
        // stays even when empty, so an empty text still has one run.
        if (!run.text.isEmpty() || elements.size() == 1)
            text.runs.append(run);
    }
    return text;
}

QByteArray StyleScrap::styleString(const QByteArray &shiftJis, const QByteArray &styleData)
{
    QTextDocument doc;
    useSystemFont(doc);
    toStyledText(shiftJis, styleData).toDocument(doc);
    return Globals::gStyleGet(doc);
}

void StyleScrap::useSystemFont(QTextDocument &doc)
{
    QFont font = doc.defaultFont();
    font.setFamilies({QStringLiteral("System")});
    doc.setDefaultFont(font);
}
