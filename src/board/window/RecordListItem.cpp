/*
 * Serves a list row's texts on demand from its row and shared division. Rows sort by date or by
 * shown text, and ties fall back to record and item index.
 */
#include "board/window/RecordListItem.h"

#include "shared/Globals.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <tuple>

using namespace Globals;

RecordListItem::RecordListItem(const RecordListRows::Row &row,
                               std::shared_ptr<const RecordListRows::Division> division)
    : m_row(row)
    , m_division(std::move(division))
{
}

const QString &RecordListItem::shownText() const
{
    if (!m_textMade) {
        // Made once and cached in the mutable members. Line breaks become spaces so that an entry
        // shows on one line.
        m_text = RecordListRows::text(m_row, *m_division).replace(gCR, QStringLiteral(" "));
        m_textMade = true;
    }
    return m_text;
}

QVariant RecordListItem::data(int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (column) {
        case 0:
            return RecordListRows::dateText(m_row);
        case 1:
            return shownText();
        // The hidden column shows the record index as text, while its UserRole value carries the
        // item's place.
        case kIndexColumn:
            return QString::number(m_row.record);
        default:
            break;
        }
    }
    if (role == Qt::TextAlignmentRole && column == 0)
        return int(Qt::AlignCenter);
    if (role == Qt::UserRole && column == kIndexColumn)
        return m_row.item;
    return QTreeWidgetItem::data(column, role);
}

bool RecordListItem::operator<(const QTreeWidgetItem &other) const
{
    const auto *row = dynamic_cast<const RecordListItem *>(&other);
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    // Other item types, and columns past the text column, fall back to the base class's text
    // comparison.
    if (!row || column > 1)
        return QTreeWidgetItem::operator<(other);
    // The date text orders as the date does.
    const auto date = [](const RecordListRows::Row &r) { return std::tuple(r.year, r.month, r.day); };
    if (column == 0 && date(m_row) != date(row->m_row))
        return date(m_row) < date(row->m_row);
    if (column == 1 && shownText() != row->shownText())
        return shownText() < row->shownText();
    // Equal dates or texts order by record, then item. The comparison flips when descending, so
    // the tie order survives the reversed sort. For example, records 3 and 5 with equal text come
    // out 3 before 5 in both directions.
    const auto key = [](const RecordListItem &r) { return std::pair(r.record(), r.item()); };
    const bool descending = treeWidget() && treeWidget()->header()->sortIndicatorOrder() == Qt::DescendingOrder;
    return descending ? key(*row) < key(*this) : key(*this) < key(*row);
}
