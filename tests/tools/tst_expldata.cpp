/*
 * Reads the generated explanation file once in initTestCase into members, and each later slot
 * checks one part of what was read. Those slots depend on initTestCase having run first. The
 * layout read is a P-string header, then 16-bit width, height and frame count, then width × height
 * 32-bit pixels per frame. After that come a P-string title, a 16-bit help count with that many
 * P-strings, and a 16-bit message count with its P-strings.
 */
#include "platform/BinaryStream.h"

#include "TestHome.h"

#include <QtTest>

// Checks the generated explanation file against its byte layout and the help
// indices that the windows' hover help hands over.
class TestExplData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void header();
    void frames();
    void helpTextsForEveryIndex_data();
    void helpTextsForEveryIndex();
    void noCommasAndNothingAfterTheMessages();

private:
    QByteArray m_header;
    qint16 m_width = 0;
    qint16 m_height = 0;
    QList<QList<quint32>> m_frames;
    QString m_title;
    QStringList m_help;
    qint16 m_messages = -1;
    bool m_atEnd = false;
};

void TestExplData::initTestCase()
{
    TestHome home;
    BinaryStream in = BinaryStream::fromFile(qEnvironmentVariable("QUORVANE_DATA_DIR") + "/expl");
    QVERIFY(in.ok());
    m_header = in.readPString();
    m_width = in.readInt16();
    m_height = in.readInt16();
    const qint16 count = in.readInt16();
    // The frame count must be 1 to 11 and both sides positive before the loops below use width ×
    // height; a 100 × 100 file reads 10000 pixels per frame.
    QVERIFY(in.ok() && count > 0 && count <= 11 && m_width > 0 && m_height > 0);
    for (int f = 0; f < count; ++f) {
        QList<quint32> pixels;
        for (int i = 0; i < m_width * m_height; ++i)
            pixels << in.readUInt32();
        m_frames << pixels;
    }
    m_title = QString::fromUtf8(in.readPString());
    const qint16 help = in.readInt16();
    for (int i = 0; i < help; ++i)
        m_help << QString::fromUtf8(in.readPString());
    // Message strings are read past and dropped; only their count is kept, and
    // noCommasAndNothingAfterTheMessages requires it to be 0.
    m_messages = in.readInt16();
    for (int i = 0; i < m_messages; ++i)
        in.readPString();
    QVERIFY(in.ok());
    // Taken after the last read, so any bytes left over make this false.
    m_atEnd = in.atEnd();
}

void TestExplData::header()
{
    QVERIFY(m_header.startsWith("expl"));
    const QList<QByteArray> fields = m_header.split(':');
    // Only a header with a third colon-separated field is checked: "expl:x:Joke" fails, while
    // "expl:x" passes.
    QVERIFY(fields.size() < 3 || fields[2] != "Joke");
    QVERIFY(!m_title.isEmpty());
}

void TestExplData::frames()
{
    // The assistant's canvas is 100 × 100; it needs frames 0 to 3, the
    // caution dialogs frame 4.
    QCOMPARE(m_width, qint16(100));
    QCOMPARE(m_height, qint16(100));
    QVERIFY(m_frames.size() >= 5);
    QVERIFY(m_frames[0] != m_frames[1]);
    QVERIFY(m_frames[2] != m_frames[0]);
    QVERIFY(m_frames[3] != m_frames[0]);
    for (const QList<quint32> &frame : m_frames) {
        for (quint32 v : frame)
            QCOMPARE(v >> 24, 0u);
        QCOMPARE(frame.first(), 0xFFFFFFu); // white, like the window behind it
    }
    // The caution icon is drawn at its own size into a 46 × 46 canvas: what
    // lies outside that corner is never seen and stays white.
    const QList<quint32> &icon = m_frames[4];
    int inside = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const bool white = icon[y * m_width + x] == 0xFFFFFFu;
            // Pixels with x or y of 46 or more must be white; non-white pixels in the top-left 46
            // × 46 corner are counted, and at least 201 are required.
            if (x >= 46 || y >= 46)
                QVERIFY(white);
            else
                inside += !white;
        }
    }
    QVERIFY(inside > 200);
}

void TestExplData::helpTextsForEveryIndex_data()
{
    QTest::addColumn<int>("index");
    const int used[] = {1,  2,  3,  4,  5,  13, 14, 15, 16, 17, 22, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                        39, 40, 41, 51, 52, 56, 57, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 82, 83, 84, 85, 86};
    for (int index : used)
        QTest::addRow("%d", index) << index;
}

void TestExplData::helpTextsForEveryIndex()
{
    QFETCH(int, index);
    // The index is checked against the list size first, so a short help list fails here instead of
    // indexing out of range.
    QVERIFY(index < m_help.size());
    QVERIFY(!m_help[index].isEmpty());
    QVERIFY(m_help[index].endsWith(QStringLiteral("。")));
}

void TestExplData::noCommasAndNothingAfterTheMessages()
{
    for (const QString &text : m_help)
        QVERIFY(!text.contains(','));
    QCOMPARE(m_messages, qint16(0));
    QVERIFY(m_atEnd);
}

QTEST_GUILESS_MAIN(TestExplData)
#include "tst_expldata.moc"
