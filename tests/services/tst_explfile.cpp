/*
 * Tests ExplFile, which parses an explanation-character file into frames, a title, help texts and
 * dialog messages, and applies the result to tables that MessageTable::initRscs filled first.
 * parse works on raw bytes and returns an empty result for malformed input. apply copies a parsed
 * result into a Target of references. open reads a chosen file, falls back to a standard file, and
 * reports problems through the UI, which ScriptedUi records. build writes the format field by
 * field from a Spec whose defaults form a small valid file.
 */
#include "services/ExplFile.h"
#include "services/MessageTable.h"

#include "platform/BinaryStream.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

#include <array>

class TestExplFile : public QObject
{
    Q_OBJECT

private slots:
    void readsWholeFile();
    void helpAndMessageCounts_data();
    void helpAndMessageCounts();
    void header_data();
    void header();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void missingFiles();
    void fallsBackToStandardFile();

private:
    // Holds every table an explanation file can change, pre-filled with the built-in texts so that
    // loaded values can be told apart from defaults. target() returns references to these members,
    // so the State must outlive any use of it.
    struct State {
        QStringList dialog;
        QStringList help;
        QString title;
        std::array<QImage, 11> frames;
        bool joke = false;
        bool loaded = false;
        State()
        {
            MessageTable::initRscs(dialog, help, title);
        }
        ExplFile::Target target() { return {dialog, help, title, frames, joke, loaded}; }
    };
};

namespace {

// The defaults describe one 2 × 1 frame, two help texts and one message.
struct Spec {
    QByteArray header = "expl:1";
    qint16 width = 2;
    qint16 height = 1;
    QList<QList<quint32>> frames = {{0xFF0000, 0x0000FF}};
    QByteArray title = "タイトル";
    QList<QByteArray> help = {"ヘルプ,1", "help2"};
    QList<QByteArray> messages = {"m,0"};
};

// The layout is a header string; a 16-bit width, height and frame count; each frame as width ×
// height 32-bit pixels; the title; then a 16-bit count and strings for help, and the same again
// for messages.
QByteArray build(const Spec &spec)
{
    BinaryStream out;
    out.writePString(spec.header);
    out.writeInt16(spec.width);
    out.writeInt16(spec.height);
    out.writeInt16(qint16(spec.frames.size()));
    for (const auto &frame : spec.frames) {
        for (quint32 pixel : frame)
            out.writeUInt32(pixel);
    }
    out.writePString(spec.title);
    out.writeInt16(qint16(spec.help.size()));
    for (const QByteArray &text : spec.help)
        out.writePString(text);
    out.writeInt16(qint16(spec.messages.size()));
    for (const QByteArray &text : spec.messages)
        out.writePString(text);
    return out.data();
}

QList<QByteArray> numbered(const char *prefix, int count)
{
    QList<QByteArray> texts;
    for (int i = 0; i < count; ++i)
        texts << prefix + QByteArray::number(i);
    return texts;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void TestExplFile::readsWholeFile()
{
    Spec spec;
    // The second frame's first pixel has a top byte set, to show that the top byte is discarded.
    spec.frames << QList<quint32>{0xAB00FF00u, 0x123456};
    State state;
    const auto content = ExplFile::parse(build(spec));
    QVERIFY(content);
    ExplFile::apply(*content, state.target());
    QVERIFY(state.loaded);
    QVERIFY(!state.joke);
    QCOMPARE(state.title, QStringLiteral("タイトル"));
    QCOMPARE(state.frames[0].size(), QSize(2, 1));
    QCOMPARE(state.frames[0].pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    QCOMPARE(state.frames[1].pixel(0, 0) & 0xFFFFFFu, 0x00FF00u); // the top byte is ignored
    QCOMPARE(state.frames[1].pixel(1, 0) & 0xFFFFFFu, 0x123456u);
    QVERIFY(state.frames[2].isNull());
    // Commas are removed from help and message texts, so "ヘルプ,1" becomes "ヘルプ1".
    QCOMPARE(state.help.value(0), QStringLiteral("ヘルプ1"));
    QCOMPARE(state.help.value(1), QStringLiteral("help2"));
    QCOMPARE(state.dialog.value(0), QStringLiteral("m0"));
    // Messages beyond the file's count keep their built-in text.
    QCOMPARE(state.dialog.value(1), MessageTable::builtIn(1));
}

void TestExplFile::helpAndMessageCounts_data()
{
    QTest::addColumn<int>("helpCount");
    QTest::addColumn<int>("messageCount");
    QTest::addColumn<int>("helpSize");
    QTest::addColumn<int>("dialogSize");
    // Help never shrinks below 18 entries and dialog never below 101; longer lists from the file
    // grow them, as 25 and 120 show.
    QTest::newRow("10 help, 40 messages") << 10 << 40 << 18 << 101;
    QTest::newRow("25 help, 120 messages") << 25 << 120 << 25 << 120;
    QTest::newRow("none") << 0 << 0 << 18 << 101;
}

void TestExplFile::helpAndMessageCounts()
{
    QFETCH(int, helpCount);
    QFETCH(int, messageCount);
    QFETCH(int, helpSize);
    QFETCH(int, dialogSize);
    Spec spec;
    spec.help = numbered("h", helpCount);
    spec.messages = numbered("m", messageCount);
    State state;
    const auto content = ExplFile::parse(build(spec));
    QVERIFY(content);
    ExplFile::apply(*content, state.target());
    QCOMPARE(state.help.size(), helpSize);
    QCOMPARE(state.dialog.size(), dialogSize);
    for (int i = 0; i < helpSize; ++i)
        QCOMPARE(state.help[i], i < helpCount ? QStringLiteral("h%1").arg(i) : QString());
    // For each of the first 62 dialog entries the file does not supply, the built-in text must
    // remain.
    for (int i = 0; i < 62; ++i)
        QCOMPARE(state.dialog[i], i < messageCount ? QStringLiteral("m%1").arg(i) : MessageTable::builtIn(i));
}

void TestExplFile::header_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("joke");
    // Only a header that starts with exactly "expl" is accepted. The joke flag is set for the
    // "expl:x:Joke" form, but not when another field comes between.
    QTest::newRow("joke") << QByteArray("expl:x:Joke") << true << true;
    QTest::newRow("joke later") << QByteArray("expl:x:y:Joke") << true << false;
    QTest::newRow("two fields") << QByteArray("expl:x") << true << false;
    QTest::newRow("bare") << QByteArray("explanation") << true << false;
    QTest::newRow("other") << QByteArray("Expl:x:Joke") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
}

void TestExplFile::header()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, accepted);
    QFETCH(bool, joke);
    Spec spec;
    spec.header = header;
    const auto content = ExplFile::parse(build(spec));
    QCOMPARE(bool(content), accepted);
    if (content)
        QCOMPARE(content->joke, joke);
}

void TestExplFile::damagedFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    Spec tooMany;
    tooMany.frames = QList<QList<quint32>>(12, {0, 0});
    Spec negative;
    negative.width = -2;
    const QByteArray whole = build(Spec());
    QTest::newRow("12 frames") << build(tooMany);
    QTest::newRow("negative width") << build(negative);
    // The first 7 bytes are the header string. After them, a width and height of 0x7FFF with one
    // frame would need far more pixel data than exists.
    QTest::newRow("huge frame") << whole.left(7) + QByteArray::fromHex("7fff7fff0001");
    // 15 bytes are 7 header bytes, 6 size bytes and only 2 of the first frame's 8 bytes.
    QTest::newRow("cut in frames") << whole.left(15);
    // The message section at the end is 6 bytes: a 2-byte count and "m,0" as a 4-byte string.
    // These rows cut 6, 4 and 1 bytes from it.
    QTest::newRow("cut in help") << whole.left(whole.size() - 6);
    QTest::newRow("cut before messages") << whole.left(whole.size() - 4);
    QTest::newRow("cut in last message") << whole.chopped(1);
}

void TestExplFile::damagedFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!ExplFile::parse(bytes));

    TestHome home;
    ScriptedUi ui;
    writeFile(home.file("expl"), bytes);
    State state;
    const QStringList before = state.dialog;
    // The same path is given as both the chosen file and the standard file, so no fallback can
    // rescue it.
    ExplFile::open(home.file("expl"), home.file("expl"), state.target());
    QVERIFY(!state.loaded);
    QCOMPARE(state.dialog, before);
    // A refused file leaves the title at its built-in value.
    QCOMPARE(state.title, QStringLiteral("説明キャラ"));
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("explファイルが正しくありません。explファイルの妥当性を確認して下さい。")});
}

void TestExplFile::missingFiles()
{
    TestHome home;
    ScriptedUi ui;
    State state;
    // An empty name leads to the data folder itself, which is no file.
    ExplFile::open(home.path(), home.file("expl"), state.target());
    QVERIFY(!state.loaded);
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("explファイルがありません。アニメーションとヘルプは機能しません。")});
    QCOMPARE(state.dialog.at(2), MessageTable::builtIn(2));
}

void TestExplFile::fallsBackToStandardFile()
{
    TestHome home;
    ScriptedUi ui;
    writeFile(home.file("expl"), build(Spec()));
    State state;
    // "mine" does not exist, so open loads the standard file and reports this once.
    ExplFile::open(home.file("mine"), home.file("expl"), state.target());
    QVERIFY(state.loaded);
    QCOMPARE(state.title, QStringLiteral("タイトル"));
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("指定されたexplファイルがありません。標準のexplファイルを使用します。")});
}

QTEST_GUILESS_MAIN(TestExplFile)
#include "tst_explfile.moc"
