#include "shared/Globals.h"

#include "platform/BinaryStream.h"
#include "shared/MacFonts.h"

#include <algorithm>
#include <cstring>

#include <QStringDecoder>
#include <QTextBlock>
#include <QVarLengthArray>
#include <QTextDocument>

namespace Globals {

namespace {

constexpr qsizetype kAttributeBytes = 9;

quint32 colourWord(const QColor &color)
{
    return color.rgb() & 0xFFFFFF;
}

void writeRecord(BinaryStream &out, const StyledText::Run &run)
{
    out.writeUInt8(run.bold ? 1 : 0);
    out.writeUInt8(run.italic ? 1 : 0);
    out.writeUInt8(run.underline ? 1 : 0);
    out.writeInt16(qint16(qBound(-32768, run.size, 32767)));
    out.writeUInt32(colourWord(run.color));
    // A zero byte ends each field, so none may stand inside one.
    out.writeBytes(run.font.toUtf8().replace('\0', QByteArray()));
    out.writeUInt8(0);
    out.writeBytes(run.text.toUtf8().replace('\0', QByteArray()));
    out.writeUInt8(0);
}

// The bytes from pos up to the next zero byte; false when there is none.
bool readField(const QByteArray &bytes, qsizetype &pos, QByteArray &field)
{
    const qsizetype end = bytes.indexOf('\0', pos);
    if (end < 0)
        return false;
    field = bytes.mid(pos, end - pos);
    pos = end + 1;
    return true;
}

// Reads the record at pos into run; false when the record is damaged.
bool readRecord(const QByteArray &bytes, qsizetype &pos, StyledText::Run &run)
{
    if (bytes.size() - pos < kAttributeBytes)
        return false;
    BinaryStream in(bytes.mid(pos, kAttributeBytes));
    run.bold = in.readUInt8() == 1;
    run.italic = in.readUInt8() == 1;
    run.underline = in.readUInt8() == 1;
    run.size = in.readInt16();
    run.color = QColor::fromRgb(in.readUInt32() & 0xFFFFFF);
    qsizetype next = pos + kAttributeBytes;
    QByteArray font;
    QByteArray text;
    if (!readField(bytes, next, font) || !readField(bytes, next, text))
        return false;
    run.font = QString::fromUtf8(font);
    run.text = QString::fromUtf8(text);
    pos = next;
    return true;
}

int alignmentCode(const QTextBlockFormat &format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return 0;
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return 2;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return 3;
    if (horizontal & (Qt::AlignLeft | Qt::AlignLeading))
        return 1;
    return 0;
}

// Calls take(text) with the UTF-8 text field of each record in turn, up to
// the first CR when firstLine is set, until take returns false. Each record:
// its attributes, the font name and the text, both ended by a zero byte; a
// damaged record ends the text as it ends the runs.
template <typename Take>
void forEachRunText(const QByteArray &style, bool firstLine, Take take)
{
    qsizetype pos = 0;
    while (style.size() - pos >= kAttributeBytes) {
        const qsizetype fontEnd = style.indexOf('\0', pos + kAttributeBytes);
        const qsizetype textEnd = fontEnd < 0 ? -1 : style.indexOf('\0', fontEnd + 1);
        if (textEnd < 0)
            return;
        const char *begin = style.constData() + fontEnd + 1;
        const qsizetype length = textEnd - fontEnd - 1;
        const auto *cr = firstLine ? static_cast<const char *>(std::memchr(begin, '\r', length)) : nullptr;
        if (!take(QByteArrayView(begin, cr ? cr - begin : length)) || cr)
            return;
        pos = textEnd + 1;
    }
}

// Appends the decoded run at out, as QString::fromUtf8 decodes it.
QChar *appendRun(QStringDecoder &decoder, QChar *out, QByteArrayView run)
{
    // The decoder drops a byte order mark that starts its input, which
    // QString::fromUtf8 keeps as a character.
    if (!run.startsWith("\xEF\xBB\xBF"))
        return decoder.appendToBuffer(out, run);
    const QString kept = QString::fromUtf8(run);
    return std::copy(kept.cbegin(), kept.cend(), out);
}

QString plainText(const QByteArray &style, bool firstLine)
{
    // The runs are decoded into one buffer and the text is made once: a
    // search decodes thousands of texts. No UTF-8 byte gives more than one
    // UTF-16 unit, so the style string's size bounds the text's.
    QVarLengthArray<QChar, 2048> buffer(style.size());
    QChar *out = buffer.data();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    forEachRunText(style, firstLine, [&](QByteArrayView run) {
        out = appendRun(decoder, out, run);
        return true;
    });
    return QString(buffer.constData(), out - buffer.constData());
}

} // namespace

QByteArray gStyleGet(const QTextDocument &doc)
{
    BinaryStream out;
    for (const StyledText::Run &run : StyledText::fromDocument(doc).runs)
        writeRecord(out, run);
    return out.data();
}

StyledText gStyleSetAlt(const QByteArray &style, const QString &defaultFont)
{
    StyledText styled;
    qsizetype pos = 0;
    StyledText::Run run;
    while (pos < style.size() && readRecord(style, pos, run)) {
        if (run.font.isEmpty())
            run.font = defaultFont;
        styled.runs.append(run);
    }
    return styled;
}

StyledText gStyleSet(const QByteArray &style)
{
    return gStyleSetAlt(style, QString());
}

QString gStyleText(const QByteArray &style)
{
    return plainText(style, false);
}

QString gStyleFirstLine(const QByteArray &style)
{
    return plainText(style, true);
}

void gStyleRunTexts(const QByteArray &style, const std::function<bool(QByteArrayView)> &take)
{
    forEachRunText(style, false, take);
}

bool gStyleCount(const QByteArray &style)
{
    const QList<StyledText::Run> runs = gStyleSet(style).runs;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        for (qsizetype j = i + 1; j < runs.size(); ++j) {
            if (!runs.at(i).sameStyle(runs.at(j)))
                return true;
        }
    }
    return false;
}

QString gGetPAlign(const QTextDocument &doc)
{
    if (doc.isEmpty())
        return {};
    QStringList codes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        codes << QString::number(alignmentCode(block.blockFormat()));
    return codes.join(QLatin1Char(','));
}

void gStyleGetFname(const QByteArray &styleData, QStringList &names)
{
    constexpr qsizetype kElement = 20;
    constexpr qsizetype kFamilyOffset = 8;
    const qint32 count = gBinToInt(styleData.left(2));
    for (qint32 k = 0; k < count; ++k) {
        const qsizetype at = 2 + kElement * k + kFamilyOffset;
        if (at + 2 > styleData.size())
            return;
        names << gGetFontName(qint16(gBinToInt(styleData.mid(at, 2))));
    }
}

QString gGetFontName(qint32 family)
{
    return MacFonts::familyName(qint16(family));
}

qint32 gGetFontNum(const QString &name)
{
    return MacFonts::familyNumber(name);
}

qint32 gBinToInt(const QByteArray &twoBytes)
{
    if (twoBytes.size() < 2)
        return 0;
    return quint8(twoBytes.at(0)) * 256 + quint8(twoBytes.at(1));
}

QString gStandardCRLF(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return result;
}

} // namespace Globals
