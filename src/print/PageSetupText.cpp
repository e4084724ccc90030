/*
 * Converts a QPageLayout to and from eight ";"-separated fields: size name, width, height,
 * orientation and four margins, all in points. toLayout rejects a wrong field count, unparsable or
 * negative numbers, a zero size, or a layout Qt finds invalid.
 */
#include "print/PageSetupText.h"

#include <QStringList>

namespace {

constexpr int kFields = 8;

QString number(qreal value)
{
    // Ten significant digits, so a size read back matches the one written to that precision.
    return QString::number(value, 'g', 10);
}

} // namespace

QString PageSetupText::fromLayout(const QPageLayout &layout)
{
    const QPageSize &size = layout.pageSize();
    const QSizeF points = size.size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return QStringList{size.key(),
                       number(points.width()),
                       number(points.height()),
                       layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                      : QStringLiteral("portrait"),
                       number(margins.left()),
                       number(margins.top()),
                       number(margins.right()),
                       number(margins.bottom())}
        .join(QLatin1Char(';'));
}

std::optional<QPageLayout> PageSetupText::toLayout(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() != kFields)
        return std::nullopt;
    qreal values[kFields] = {};
    // Fields 0 and 3 are not numbers: the size name is never read back, and the orientation is
    // matched by word.
    for (int i : {1, 2, 4, 5, 6, 7}) {
        bool ok = false;
        values[i] = fields[i].toDouble(&ok);
        if (!ok || values[i] < 0)
            return std::nullopt;
    }
    if (values[1] <= 0 || values[2] <= 0)
        return std::nullopt;
    const QPageLayout::Orientation orientation =
        fields[3] == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The size is rebuilt from its points; FuzzyMatch lets Qt take a standard size when the points
    // lie close to one.
    const QPageSize size(QSizeF(values[1], values[2]), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(size, orientation, QMarginsF(values[4], values[5], values[6], values[7]),
                       QPageLayout::Point);
    if (!layout.isValid())
        return std::nullopt;
    return layout;
}
