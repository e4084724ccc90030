#include "GridFont.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace GridFont {

namespace {

const QString kJapaneseFamily = QStringLiteral("Noto Sans CJK JP");
constexpr int kDefaultSize = 12;

void installSubstitutions()
{
    for (const char *name : {"System", "Osaka", "osaka", "Osaka-Mono", "Osaka−等幅"})
        QFont::insertSubstitution(QString::fromUtf8(name), kJapaneseFamily);
}

Face makeFace(const QString &family, int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(family.isEmpty() ? kJapaneseFamily : family);
    font.setPixelSize(pixelSize > 0 ? pixelSize : kDefaultSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    const QFontMetrics whole(font);
    return Face{font, QFontMetricsF(font), whole.height(), whole.ascent()};
}

// A line of text shaped once.
struct Shaped {
    QList<QGlyphRun> runs;
    qreal ascent = 0;
    qreal width = 0;
};

// Shaped lines are kept up to this many; then the store starts afresh.
constexpr qsizetype kShapedLimit = 20000;

const Shaped &shaped(const Face &face, const QString &text)
{
    static QHash<QPair<const Face *, QString>, Shaped> store;
    const QPair<const Face *, QString> key(&face, text);
    const auto found = store.constFind(key);
    if (found != store.constEnd())
        return *found;
    if (store.size() >= kShapedLimit)
        store.clear();
    QTextLayout layout(text, face.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    Shaped result;
    if (layout.lineCount() > 0) {
        result.ascent = layout.lineAt(0).ascent();
        result.width = layout.lineAt(0).naturalTextWidth();
    }
    result.runs = layout.glyphRuns();
    return *store.insert(key, result);
}

// The shaped beginning of text that reaches width, or the whole text when it
// is narrower. The first beginning tried holds as many characters as
// full-width ones fill the width; narrower text doubles it until it reaches.
// The cut lies past width, so the glyphs before it stand where they stand in
// the whole line. Every glyph shaped is read from the font file, and the
// few that a cell shows are what keeps a month of long diary lines cheap.
const Shaped &shapedReaching(const Face &face, const QString &text, qreal width)
{
    const qreal em = qMax(1, face.font.pixelSize());
    const qsizetype first = qIsFinite(width) ? qMax(qsizetype(1), qsizetype(std::ceil(width / em))) : text.size();
    for (qsizetype length = first; length < text.size(); length *= 2) {
        const qsizetype cut = text.at(length - 1).isHighSurrogate() ? length + 1 : length;
        const Shaped &beginning = shaped(face, text.left(cut));
        if (beginning.width >= width)
            return beginning;
    }
    return shaped(face, text);
}

} // namespace

qreal drawText(QPainter &g, const QPointF &baseline, const Face &face, const QString &text, qreal width)
{
    if (text.isEmpty())
        return 0;
    const Shaped &line = shapedReaching(face, text, width);
    const QPointF origin = baseline - QPointF(0, line.ascent);
    for (const QGlyphRun &run : line.runs)
        g.drawGlyphRun(origin, run);
    return line.width;
}

void drawLines(QPainter &g, const QPointF &baseline, const Face &face, const QString &text, qreal width)
{
    const QStringList lines = text.split(QChar(13));
    const qint32 spacing = qRound(face.metrics.lineSpacing());
    for (qsizetype l = 0; l < lines.size(); ++l)
        drawText(g, baseline + QPointF(0, qint32(l) * spacing), face, lines[l], width);
}

const Face &face(const QString &family, int pixelSize, bool bold, bool italic, bool underline)
{
    // Asked for once per style run and line of every cell: the key is built
    // without allocating.
    using Key = QPair<QString, int>;
    static QHash<Key, std::shared_ptr<Face>> faces;
    if (faces.isEmpty())
        installSubstitutions();
    const Key key(family, pixelSize * 8 + (bold ? 1 : 0) + (italic ? 2 : 0) + (underline ? 4 : 0));
    std::shared_ptr<Face> &slot = faces[key];
    if (!slot)
        slot = std::make_shared<Face>(makeFace(family, pixelSize, bold, italic, underline));
    return *slot;
}

} // namespace GridFont
