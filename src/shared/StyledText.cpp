#include "shared/StyledText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QChar kCR(13);

// An explicit pixel size wins, then a point size rounded and used as it is. With neither, the
// fallback font's pixel size is used when it has one, else its point size rounded: 10.5 points
// gives 11.
qint32 sizeOf(const QTextCharFormat &format, const QFont &fallback)
{
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return format.intProperty(QTextFormat::FontPixelSize);
    if (format.hasProperty(QTextFormat::FontPointSize))
        return qRound(format.fontPointSize());
    return fallback.pixelSize() > 0 ? fallback.pixelSize() : qRound(fallback.pointSizeF());
}

StyledText::Run runOf(const QTextCharFormat &format, const QFont &fallback)
{
    StyledText::Run run;
    // A weight counts as bold only from QFont::Bold up, so a demibold weight reads as not bold.
    // Each flag that format leaves unset comes from the fallback font.
    run.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::Bold : fallback.bold();
    run.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : fallback.italic();
    // Either underline property counts as set, and fontUnderline() then gives the value.
    run.underline = format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle)
                        ? format.fontUnderline()
                        : fallback.underline();
    run.size = sizeOf(format, fallback);
    // Without a foreground brush, color keeps the Run default, black.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.color = format.foreground().color();
    const QStringList families = format.fontFamilies().toStringList();
    // Only the first of several families is kept.
    run.font = !families.isEmpty() ? families.first() : fallback.family();
    return run;
}

// Appends text in run's style, joining it to the last run when the styles match.
void append(QList<StyledText::Run> &runs, StyledText::Run run)
{
    if (!runs.isEmpty() && runs.last().sameStyle(run))
        runs.last().text += run.text;
    else
        runs.append(std::move(run));
}

QTextCharFormat formatOf(const StyledText::Run &run)
{
    QTextCharFormat format;
    // Weight, italic, underline and colour are always set, so they override the document's own;
    // size and family are set only when the run names them.
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    if (run.size > 0)
        format.setProperty(QTextFormat::FontPixelSize, run.size);
    format.setForeground(run.color);
    if (!run.font.isEmpty())
        format.setFontFamilies(QStringList{run.font});
    return format;
}

} // namespace

bool StyledText::Run::sameStyle(const Run &other) const
{
    // Colours compare through rgb(), which ignores alpha, so colours that differ only in alpha
    // count as one style.
    return bold == other.bold && italic == other.italic && underline == other.underline && size == other.size
           && color.rgb() == other.color.rgb() && font == other.font;
}

QString StyledText::text() const
{
    QString all;
    for (const Run &run : runs)
        all += run.text;
    return all;
}

StyledText StyledText::fromDocument(const QTextDocument &doc)
{
    StyledText styled;
    const QFont fallback = doc.defaultFont();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            Run run = runOf(it.fragment().charFormat(), fallback);
            run.text = it.fragment().text();
            append(styled.runs, std::move(run));
        }
        // Only blocks followed by another block get a CR, so N paragraphs give N - 1 CRs and the
        // text never ends in one.
        if (block.next().isValid()) {
            Run lineEnd = runOf(block.charFormat(), fallback);
            // length() counts the block's separator, so 1 means an empty paragraph, whose CR takes
            // the block's own format. Otherwise the CR copies the last run's style and merges into
            // it: bold "ab" followed by a new paragraph gives the single run "ab" + CR.
            if (!styled.runs.isEmpty() && block.length() > 1)
                lineEnd = styled.runs.last();
            lineEnd.text = kCR;
            append(styled.runs, std::move(lineEnd));
        }
    }
    return styled;
}

void StyledText::toDocument(QTextDocument &doc) const
{
    doc.clear();
    QTextCursor cursor(&doc);
    for (const Run &run : runs) {
        const QTextCharFormat format = formatOf(run);
        // Each CR starts a new block carrying the run's format. "ab" CR "cd" inserts "ab", then a
        // block, then "cd". A run ending in CR leaves an empty last piece, so its new paragraph
        // stays empty.
        const QStringList lines = run.text.split(kCR);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), format);
            cursor.insertText(lines.at(i), format);
        }
    }
}
