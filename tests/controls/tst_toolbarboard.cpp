/*
 * Checks a toolbar that stores ToolButton items and shows each of them as a widget. The helpers
 * build coloured round icons, buttons and spacers, and fill() appends the same eight items to
 * every board under test: two toggles, a space, a push button, a separator, a push button, a
 * flexible space and a last push button. The first two tests use only the stored list through
 * Count, Item and Remove. The last two put the board in a shown main window and work through its
 * action widgets, so they need the window to be exposed.
 */
#include "controls/ToolbarBoard.h"

#include "TestHome.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Draws a filled circle inset by two pixels on a transparent square, e.g. size 32 gives a 28-pixel
// circle at (2,2), so each button gets a distinct visible icon.
QPixmap icon(const QColor &color, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(color);
    painter.drawEllipse(2, 2, size - 4, size - 4);
    return picture;
}

ToolButton button(ToolButton::Kind kind, const QString &name, const QString &caption, const QPixmap &picture = {})
{
    ToolButton item;
    item.kind = kind;
    item.Name = name;
    item.Caption = caption;
    item.Icon = picture;
    return item;
}

// A spacer sets only its kind, so Name, Caption and Icon keep their defaults; itemsKeepTheirFields
// relies on this when it finds an empty name on the separator.
ToolButton spacer(ToolButton::Kind kind)
{
    ToolButton item;
    item.kind = kind;
    return item;
}

// After filling, the positions are 0 Calendar, 1 List, 2 space, 3 Save, 4 separator, 5 Prev, 6
// flexible space and 7 Pref, and the tests address items by these positions.
void fill(ToolbarBoard &bar, int iconSize)
{
    ToolButton calendar = button(ToolButton::Kind::ToggleButton, "Calendar", "カレンダ", icon(Qt::blue, iconSize));
    // Only Calendar starts pushed, so the board has to keep the flag it was given on Append.
    calendar.Pushed = true;
    bar.Append(calendar);
    bar.Append(button(ToolButton::Kind::ToggleButton, "List", "リスト", icon(Qt::green, iconSize)));
    bar.Append(spacer(ToolButton::Kind::Space));
    bar.Append(button(ToolButton::Kind::PushButton, "Save", "保存", icon(Qt::gray, iconSize)));
    bar.Append(spacer(ToolButton::Kind::Separator));
    bar.Append(button(ToolButton::Kind::PushButton, "Prev", "前月", icon(Qt::red, iconSize)));
    bar.Append(spacer(ToolButton::Kind::FlexibleSpace));
    bar.Append(button(ToolButton::Kind::PushButton, "Pref", "設定", icon(Qt::darkYellow, iconSize)));
}

} // namespace

class TestToolbarBoard : public QObject
{
    Q_OBJECT

private slots:
    void itemsKeepTheirFields();
    void removeByIndex();
    void clickRaisesActionWithItem();
    void flexibleSpacePushesToRightEnd();

private:
    TestHome m_home;
};

void TestToolbarBoard::itemsKeepTheirFields()
{
    ToolbarBoard bar;
    fill(bar, 32);
    QCOMPARE(bar.Count(), 8);
    const ToolButton calendar = bar.Item(0);
    QCOMPARE(calendar.Name, QStringLiteral("Calendar"));
    QCOMPARE(calendar.Caption, QStringLiteral("カレンダ"));
    QCOMPARE(calendar.kind, ToolButton::Kind::ToggleButton);
    QVERIFY(calendar.Pushed);
    QVERIFY(!bar.Item(1).Pushed);
    QCOMPARE(bar.Item(4).kind, ToolButton::Kind::Separator);
    QVERIFY(bar.Item(4).Name.isEmpty());
    QCOMPARE(bar.Item(6).kind, ToolButton::Kind::FlexibleSpace);
    QCOMPARE(bar.Item(7).Name, QStringLiteral("Pref"));
    // An index past the end yields an item with an empty name rather than failing.
    QCOMPARE(bar.Item(99).Name, QString());
}

void TestToolbarBoard::removeByIndex()
{
    ToolbarBoard bar;
    fill(bar, 16);
    // Removing index 0 shifts the rest down, so List moves to the front.
    bar.Remove(0);
    QCOMPARE(bar.Item(0).Name, QStringLiteral("List"));
    while (bar.Count() > 0)
        bar.Remove(bar.Count() - 1);
    QCOMPARE(bar.Count(), 0);
    bar.Remove(0); // nothing left: nothing happens
    QCOMPARE(bar.Count(), 0);
}

void TestToolbarBoard::clickRaisesActionWithItem()
{
    QMainWindow window;
    auto *bar = new ToolbarBoard(&window);
    window.addToolBar(bar);
    fill(*bar, 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList clicked;
    // Records each emitted item's name with + or - for the Pushed state it carries at emission.
    connect(bar, &ToolbarBoard::Action, this,
            [&](const ToolButton &item) { clicked << item.Name + (item.Pushed ? "+" : "-"); });
    // Relies on actions() holding one action per appended item, spacers included, so action 1 is
    // List; clicking the toggle reports List+, so the item is sent with its new state.
    QTest::mouseClick(bar->widgetForAction(bar->actions().at(1)), Qt::LeftButton);
    // Action 3 is Save, a push button, which reports itself as not pushed.
    QTest::mouseClick(bar->widgetForAction(bar->actions().at(3)), Qt::LeftButton);
    QCOMPARE(clicked, (QStringList{"List+", "Save-"}));
}

void TestToolbarBoard::flexibleSpacePushesToRightEnd()
{
    QMainWindow window;
    // A 600-pixel window leaves the flexible space room to grow.
    window.resize(600, 200);
    auto *bar = new ToolbarBoard(&window);
    window.addToolBar(bar);
    fill(*bar, 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QWidget *pref = bar->widgetForAction(bar->actions().last());
    // Pref, the last action, has to end within 60 pixels of the bar's right edge.
    QVERIFY(pref->geometry().right() > bar->width() - 60);
    // Pref also has to start more than 100 pixels right of Prev (action 5), which holds only if
    // the flexible space between them expanded.
    QVERIFY(pref->geometry().left() > bar->widgetForAction(bar->actions().at(5))->geometry().right() + 100);
    // The grab is saved only when the variable is set, and then into the folder it names;
    // otherwise the test checks geometry alone.
    if (qEnvironmentVariableIsSet("QUORVANE_SHOT_DIR"))
        window.grab().save(qEnvironmentVariable("QUORVANE_SHOT_DIR") + QStringLiteral("/toolbar.png"));
}

QTEST_MAIN(TestToolbarBoard)
#include "tst_toolbarboard.moc"
