#pragma once

#include <QList>
#include <QString>

// The almanac items (solar terms and seasonal days): each falls in the same
// month every year, on a day that is worked out for each year.
class AlmanacTable
{
public:
    // The day field of the day-flag word holds five bits.
    static constexpr int kMaxItems = 31;

    struct Item
    {
        QString name;
        int month = 0;
        QList<int> days; // day of the month, one per year from the first year
    };

    // Reads lines "name <tab> rule" and works out the days of the years
    // first to last; false when a rule is malformed, an item changes month
    // from one year to another, or there are too many items.
    bool load(const QString &path, int firstYear, int lastYear, QString *error);

    const QList<Item> &items() const { return m_items; }

private:
    QList<Item> m_items;
};
