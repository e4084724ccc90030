/*
 * Checks CheckKeyDown's helpers: gCheckKeyDown reads one bit of a KeyMap, and gGetKeyCode turns
 * either a KeyMap or a Qt key with its modifiers into one number, a key code plus modifier bits,
 * or -1. held builds a KeyMap from a list of codes. Rows for the two forms of gGetKeyCode expect
 * the same result for matching keys, e.g. 4614 for shift with Z.
 */
#include "util/CheckKeyDown.h"

#include "TestHome.h"

#include <QtTest>

using CheckKeyDown::KeyMap;

namespace {

KeyMap held(std::initializer_list<int> codes)
{
    KeyMap keys {};
    for (int code : codes)
        keys[std::size_t(code / 8)] |= quint8(1u << (code % 8));
    return keys;
}

} // namespace

// Registered so KeyMap can serve as a QTest data column.
Q_DECLARE_METATYPE(KeyMap)

class TestCheckKeyDown : public QObject
{
    Q_OBJECT

private slots:
    void readsBitOfByte();
    void heldKeyCodeOfKeyMap_data();
    void heldKeyCodeOfKeyMap();
    void heldKeyCodeOfKeyEvent_data();
    void heldKeyCodeOfKeyEvent();

private:
    TestHome m_home;
};

void TestCheckKeyDown::readsBitOfByte()
{
    KeyMap keys {};
    keys[0] = 0x80;
    // Bits are read least significant first: code 7 is 0x80 of byte 0, code 8 is 0x01 of byte 1.
    QVERIFY(CheckKeyDown::gCheckKeyDown(keys, 7));
    QVERIFY(!CheckKeyDown::gCheckKeyDown(keys, 8));
    keys = {};
    keys[1] = 0x01;
    QVERIFY(CheckKeyDown::gCheckKeyDown(keys, 8));
    QVERIFY(!CheckKeyDown::gCheckKeyDown(keys, 7));
    keys.fill(0xFF);
    QVERIFY(CheckKeyDown::gCheckKeyDown(keys, 127));
    QVERIFY(!CheckKeyDown::gCheckKeyDown(keys, 128));
    // Codes outside 0 to 127 read as not held even with every bit set.
    QVERIFY(!CheckKeyDown::gCheckKeyDown(keys, -1));
}

void TestCheckKeyDown::heldKeyCodeOfKeyMap_data()
{
    QTest::addColumn<KeyMap>("keys");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing") << held({}) << -1;
    // Codes 55, 56, 58 and 59 alone give -1, as do two ordinary keys or a key with code 60; codes
    // 57 and 63 leave the result unchanged.
    QTest::newRow("modifiers only") << held({55, 56, 58, 59}) << -1;
    QTest::newRow("two letters") << held({0, 1}) << -1;
    QTest::newRow("letter and right shift") << held({6, 60}) << -1;
    QTest::newRow("caps lock and A") << held({57, 0}) << 0;
    QTest::newRow("function and Z") << held({63, 6}) << 6;
    // The result is the key code plus modifier bits: 2084 = 36 + 2048, 4614 = 6 + 4096 + 512, 1542
    // = 6 + 1024 + 512.
    QTest::newRow("option and return") << held({58, 36}) << 2084;
    QTest::newRow("shift, command and Z") << held({56, 55, 6}) << 4614;
    QTest::newRow("command, control and Z") << held({55, 59, 6}) << 1542;
    QTest::newRow("code 127 is not examined") << held({127}) << -1;
}

void TestCheckKeyDown::heldKeyCodeOfKeyMap()
{
    QFETCH(KeyMap, keys);
    QFETCH(int, code);
    QCOMPARE(CheckKeyDown::gGetKeyCode(keys), code);
}

void TestCheckKeyDown::heldKeyCodeOfKeyEvent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("code");
    QTest::newRow("Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers() << 6;
    QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 36;
    // Qt modifiers give the same bits: control 512, shift 4096, meta 1024 and alt 2048, so ctrl Z
    // is 6 + 512 = 518.
    QTest::newRow("ctrl Z is command Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier) << 518;
    QTest::newRow("shift ctrl Z") << int(Qt::Key_Z) << (Qt::ShiftModifier | Qt::ControlModifier) << 4614;
    QTest::newRow("ctrl meta Z") << int(Qt::Key_Z) << (Qt::ControlModifier | Qt::MetaModifier) << 1542;
    QTest::newRow("alt return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << 2084;
    QTest::newRow("alt left arrow") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << 2171;
    // Shift with ! expects 4114 = 18 + 4096, a key code plus the shift bit.
    QTest::newRow("shifted symbol keeps its key") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                                  << 4114;
    // The keypad modifier gives other codes: keypad 1 is 83 and keypad Enter 76, while Return is
    // 36.
    QTest::newRow("keypad digit") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 83;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 76;
    QTest::newRow("F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << 122;
    QTest::newRow("shift key alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << -1;
    QTest::newRow("key without a code") << int(Qt::Key_MediaPlay) << Qt::KeyboardModifiers() << -1;
}

void TestCheckKeyDown::heldKeyCodeOfKeyEvent()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, code);
    QCOMPARE(CheckKeyDown::gGetKeyCode(key, modifiers), code);
}

QTEST_GUILESS_MAIN(TestCheckKeyDown)
#include "tst_checkkeydown.moc"
