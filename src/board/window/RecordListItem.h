#pragma once

#include "board/RecordListRows.h"

#include <QTreeWidgetItem>

#include <memory>

// A row of a board window's record list: the date, the item text and, in a
// hidden column, the record's index (with the item's place as its user
// data). Its texts are made when the list shows or reads them, from the
// record as the board held it when the list was filled: a long diary's list
// makes thousands of rows and shows a few dozen.
//
// Rows of equal text keep the order of their records and items, whichever
// way the list is sorted.
class RecordListItem : public QTreeWidgetItem
{
public:
    static constexpr int kIndexColumn = 2;

    RecordListItem(const RecordListRows::Row &row, std::shared_ptr<const RecordListRows::Division> division);

    QVariant data(int column, int role) const override;
    bool operator<(const QTreeWidgetItem &other) const override;

    qint32 record() const { return m_row.record; }
    qint32 item() const { return m_row.item; }
    // The record's new index after the board renumbered its records.
    void setRecord(qint32 record) { m_row.record = record; }

private:
    // The item text as the list shows it: its lines joined by spaces.
    const QString &shownText() const;

    RecordListRows::Row m_row;
    std::shared_ptr<const RecordListRows::Division> m_division;
    // Made once asked for: sorting by the text reads it many times.
    mutable QString m_text;
    mutable bool m_textMade = false;
};
