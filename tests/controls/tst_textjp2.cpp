/*
 * Runs every test for both TextAreaJP2 and TextFieldJP2 through addKinds, holding each as a
 * QWidget and casting it only to reach its own signals and Vek_DiscardTextEntry. The tests check
 * the order of focus, key and input method notifications: a pending composition is in the text by
 * the time LostFocusSub fires, KeyDownSub fires before the key changes the text, and KeyUpSub
 * comes after a repaint. They also check that Vek_DiscardTextEntry confirms a composition that
 * arrived after focus left, and confirms nothing in a control that never had focus. Fixture
 * provides a shown window with a second QLineEdit to move focus to.
 */
#include "controls/TextAreaJP2.h"
#include "controls/TextFieldJP2.h"

#include "TestHome.h"

#include <QtTest>
#include <QtWidgets>

namespace {

enum class Kind { Area, Field };

QWidget *makeControl(Kind kind, QWidget *parent)
{
    if (kind == Kind::Area)
        return new TextAreaJP2(parent);
    return new TextFieldJP2(parent);
}

QString textOf(QWidget *control)
{
    // A QTextEdit cast identifies the area; any other control is taken to be a QLineEdit.
    if (auto *area = qobject_cast<QTextEdit *>(control))
        return area->toPlainText();
    return static_cast<QLineEdit *>(control)->text();
}

void compose(QWidget *control, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(control, &event);
}

void discardTextEntry(QWidget *control)
{
    if (auto *area = qobject_cast<TextAreaJP2 *>(control))
        area->Vek_DiscardTextEntry();
    else
        static_cast<TextFieldJP2 *>(control)->Vek_DiscardTextEntry();
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A shown, active window with the control under test and a second field.
struct Fixture {
    QWidget window;
    QWidget *control;
    QLineEdit *other;

    explicit Fixture(Kind kind)
    {
        auto *layout = new QVBoxLayout(&window);
        control = makeControl(kind, &window);
        other = new QLineEdit(&window);
        layout->addWidget(control);
        layout->addWidget(other);
        window.show();
        // The window is activated so that setFocus produces real focus-in and focus-out events.
        window.activateWindow();
    }
};

} // namespace

class TestTextJP2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compositionCommittedBeforeLostFocus_data();
    void compositionCommittedBeforeLostFocus();
    void keyDownCannotSuppressKey_data();
    void keyDownCannotSuppressKey();
    void keyUpAfterRedraw_data();
    void keyUpAfterRedraw();
    void neverFocusedControlCommitsNothing_data();
    void neverFocusedControlCommitsNothing();
    void documentKeptAfterFocusLeft_data();
    void documentKeptAfterFocusLeft();

private:
    void addKinds();
    TestHome m_home;
};

void TestTextJP2::initTestCase()
{
    QVERIFY(m_home.isValid());
}

void TestTextJP2::addKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("area") << Kind::Area;
    QTest::newRow("field") << Kind::Field;
}

void TestTextJP2::compositionCommittedBeforeLostFocus_data()
{
    addKinds();
}

void TestTextJP2::compositionCommittedBeforeLostFocus()
{
    QFETCH(Kind, kind);
    Fixture f(kind);
    // The SIGNAL macro connects by name, so it works on the QWidget pointer without knowing the
    // concrete type.
    QSignalSpy gotFocus(f.control, SIGNAL(GotFocusSub()));
    f.control->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(f.control->hasFocus());
    QCOMPARE(gotFocus.count(), 1);

    compose(f.control, QStringLiteral("にほんご"));
    // The preedit is not yet part of the text.
    QCOMPARE(textOf(f.control), QString());

    // This placeholder remains if LostFocusSub never fires.
    QString textAtLostFocus = QStringLiteral("(not raised)");
    QSignalSpy lostFocus(f.control, SIGNAL(LostFocusSub()));
    // Read the text at the moment the owner hears of the focus loss.
    if (auto *area = qobject_cast<TextAreaJP2 *>(f.control))
        connect(area, &TextAreaJP2::LostFocusSub, this, [&] { textAtLostFocus = textOf(f.control); });
    else
        connect(static_cast<TextFieldJP2 *>(f.control), &TextFieldJP2::LostFocusSub, this,
                [&] { textAtLostFocus = textOf(f.control); });

    f.other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(lostFocus.count(), 1);
    // The text already holds the composition when the owner hears LostFocusSub, and none of it
    // reaches the other field.
    QCOMPARE(textAtLostFocus, QStringLiteral("にほんご"));
    QCOMPARE(textOf(f.control), QStringLiteral("にほんご"));
    QCOMPARE(f.other->text(), QString());
}

void TestTextJP2::keyDownCannotSuppressKey_data()
{
    addKinds();
}

void TestTextJP2::keyDownCannotSuppressKey()
{
    QFETCH(Kind, kind);
    Fixture f(kind);
    f.control->setFocus();
    QStringList seen;
    QSignalSpy keyDown(f.control, SIGNAL(KeyDownSub(QString)));
    // Records the key together with the text as it is at signal time.
    auto record = [&](const QString &key) { seen << key + QLatin1Char('|') + textOf(f.control); };
    if (auto *area = qobject_cast<TextAreaJP2 *>(f.control))
        connect(area, &TextAreaJP2::KeyDownSub, this, record);
    else
        connect(static_cast<TextFieldJP2 *>(f.control), &TextFieldJP2::KeyDownSub, this, record);

    QTest::keyClicks(f.control, QStringLiteral("ab"));
    // "a|" shows the text was still empty when the signal for a fired, and "b|a" shows the same
    // for b.
    QCOMPARE(seen, (QStringList{QStringLiteral("a|"), QStringLiteral("b|a")}));
    QCOMPARE(textOf(f.control), QStringLiteral("ab"));
}

void TestTextJP2::keyUpAfterRedraw_data()
{
    addKinds();
}

void TestTextJP2::keyUpAfterRedraw()
{
    QFETCH(Kind, kind);
    Fixture f(kind);
    f.control->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    auto *area = qobject_cast<QTextEdit *>(f.control);
    // The text area paints on its viewport, and the field paints on itself.
    QWidget *surface = area ? area->viewport() : f.control;
    PaintCounter counter;
    surface->installEventFilter(&counter);

    QTest::keyPress(f.control, Qt::Key_X);
    // Pending paints from the key press are processed before the baseline count is taken.
    QCoreApplication::processEvents();
    const int paintsBeforeRelease = counter.count;
    int paintsAtKeyUp = -1;
    QString keyAtKeyUp;
    auto record = [&](const QString &key) {
        paintsAtKeyUp = counter.count;
        keyAtKeyUp = key;
    };
    if (auto *jp2 = qobject_cast<TextAreaJP2 *>(f.control))
        connect(jp2, &TextAreaJP2::KeyUpSub, this, record);
    else
        connect(static_cast<TextFieldJP2 *>(f.control), &TextFieldJP2::KeyUpSub, this, record);
    QTest::keyRelease(f.control, Qt::Key_X);
    QCOMPARE(keyAtKeyUp, QStringLiteral("x"));
    // At least one repaint must happen between the release and KeyUpSub.
    QVERIFY(paintsAtKeyUp > paintsBeforeRelease);
}

void TestTextJP2::neverFocusedControlCommitsNothing_data()
{
    addKinds();
}

void TestTextJP2::neverFocusedControlCommitsNothing()
{
    QFETCH(Kind, kind);
    QWidget window;
    // The control is never shown or focused.
    QWidget *control = makeControl(kind, &window);
    compose(control, QStringLiteral("かな"));
    discardTextEntry(control);
    // Without any earlier focus, discarding confirms nothing.
    QCOMPARE(textOf(control), QString());
}

void TestTextJP2::documentKeptAfterFocusLeft_data()
{
    addKinds();
}

void TestTextJP2::documentKeptAfterFocusLeft()
{
    QFETCH(Kind, kind);
    Fixture f(kind);
    f.control->setFocus();
    QTRY_VERIFY(f.control->hasFocus());
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());

    // A composition that reaches the control after the focus has gone is
    // confirmed into it through the document it remembered.
    compose(f.control, QStringLiteral("あと"));
    // The composition arrives after focus has left, so it is not in the text until
    // Vek_DiscardTextEntry runs.
    QCOMPARE(textOf(f.control), QString());
    discardTextEntry(f.control);
    QCOMPARE(textOf(f.control), QStringLiteral("あと"));
    QCOMPARE(f.other->text(), QString());
}

QTEST_MAIN(TestTextJP2)
#include "tst_textjp2.moc"
