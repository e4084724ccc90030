#include "board/window/RecordListItem.h"

#include "BoardEditFixture.h"
#include "Screenshot.h"

#include "controls/ToolButton.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeWidget>

// The record list's first fill puts its rows into the list at once and
// shows them in the order, and with the texts, that rows sorted into the
// list one by one take.
class TestRecordListFill : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }
    void rowsGoInAtOnceInTheirOrder_data();
    void rowsGoInAtOnceInTheirOrder();

private:
    // The order of the rows of list as (record, item) pairs, and their texts.
    static QStringList shown(const QTreeWidget &list);

    BoardEditFixture f;
};

QStringList TestRecordListFill::shown(const QTreeWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const auto *row = dynamic_cast<const RecordListItem *>(list.topLevelItem(i));
        if (!row)
            return {QStringLiteral("a row of another kind")};
        rows << QStringLiteral("%1/%2 %3 %4").arg(row->record()).arg(row->item()).arg(row->text(0), row->text(1));
    }
    return rows;
}

void TestRecordListFill::rowsGoInAtOnceInTheirOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::newRow("by date, oldest first") << 0 << 1;
    QTest::newRow("by date, newest first") << 0 << -1;
    QTest::newRow("by text, ascending") << 1 << 1;
    QTest::newRow("by text, descending") << 1 << -1;
}

void TestRecordListFill::rowsGoInAtOnceInTheirOrder()
{
    QFETCH(int, column);
    QFETCH(int, direction);
    // Records out of date order, days with several records, items of equal
    // text on one day and on others, and empty items.
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &b) {
        b.pPref[46] = 2; // items end at an empty line
        b.pPref2[7] = column;
        b.pPref2[8] = direction;
        const QStringList texts{QStringLiteral("雨\r\r散歩\r\r読書"), QStringLiteral("散歩"),
                                QStringLiteral("晴れ\r\r\r\r散歩"), QStringLiteral("読書\r\r雨")};
        for (int i = 0; i < 60; ++i) {
            const QDate day = QDate(2003, 1, 1).addDays((i * 37) % 400);
            BoardEditFixture::addText(b, day.year(), day.month(), day.day(), texts.at(i % texts.size()));
        }
    }));
    QSignalSpy inserted(w->ItemList->model(), &QAbstractItemModel::rowsInserted);
    w->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::ToggleButton, {}, QStringLiteral("List"), {}, false});
    QCOMPARE(inserted.count(), 1);
    QVERIFY(w->ItemList->topLevelItemCount() > 60);

    // The same rows sorted into a list like it one by one.
    QTreeWidget reference;
    reference.setColumnCount(w->ItemList->columnCount());
    reference.header()->setSortIndicator(column, direction < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    reference.setSortingEnabled(true);
    const auto division = std::make_shared<const RecordListRows::Division>(RecordListRows::division(*w->pBrd));
    for (const RecordListRows::Row &row : RecordListRows::rows(*w->pBrd))
        reference.addTopLevelItem(new RecordListItem(row, division));
    QCOMPARE(shown(*w->ItemList), shown(reference));
    QVERIFY(saveScreenshot(*w, QStringLiteral("recordlistfill-%1-%2.png").arg(column).arg(direction)));
}

QTEST_MAIN(TestRecordListFill)
#include "tst_recordlistfill.moc"
