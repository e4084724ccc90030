/*
 * Parses resources.qrc in initTestCase into an alias-to-file map for the /pictures prefix, and
 * every later slot loads its pictures from the resources folder through that map. Data rows
 * require each toolbar icon and mask at 32 × 32, three file icons at 16 × 16, and the moon
 * pictures m01 to m30 at 46 × 46. Three named pictures are checked at their own sizes. Other slots
 * check that masks hold only opaque black or fully clear pixels and that toolbar icons have clear
 * top corners. They also check that the lit area of the moons rises up to day 15 and falls after
 * it.
 */
#include "TestHome.h"

#include <QtTest>

// Checks that every picture the windows load by name is listed in the
// resource file under that name, with the size its window draws it at.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listedWithSize_data();
    void listedWithSize();
    void masksAreBlackOrClear();
    void iconsHaveClearCorners();
    void moonsWaxAndWane();

private:
    QImage picture(const QString &name) const;
    // Filled only from file elements inside a qresource whose prefix is /pictures; keys are the
    // alias attributes, values the paths relative to the resources folder.
    QMap<QString, QString> m_files; // alias -> file
};

namespace {

const QString kResources = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/");

const QStringList kToolbarIcons{"cal", "list", "disk", "prev", "present", "fwd", "wiz", "drawer", "refresh", "pref",
                                "pagenew", "pagedelete", "pagesave", "folder32", "naviboard", "navicard", "navidel",
                                "navidup", "naviren", "note_new", "note_edit", "note_delete", "back", "forward"};
const QStringList kMasks{"cell_mask", "disk_mask", "round_mask", "drawer_mask", "refresh_mask", "pref_mask",
                         "pagenew_mask", "pagesave_mask", "folder32_mask", "navi_mask", "navidel_mask",
                         "navidup_mask", "note_edit_mask", "note_delete_mask", "back_mask", "forward_mask"};

} // namespace

void TestPictures::initTestCase()
{
    QFile qrc(kResources + "resources.qrc");
    QVERIFY(qrc.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&qrc);
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        // The prefix is kept across elements, so each file element is judged by the last qresource
        // opened before it.
        if (xml.isStartElement() && xml.name() == u"qresource")
            prefix = xml.attributes().value("prefix").toString();
        if (xml.isStartElement() && xml.name() == u"file" && prefix == "/pictures") {
            const QString alias = xml.attributes().value("alias").toString();
            m_files.insert(alias, xml.readElementText());
        }
    }
    QVERIFY(!xml.hasError());
}

QImage TestPictures::picture(const QString &name) const
{
    // A name missing from the map gives just the resources folder path, which does not load, so
    // the null image fails the size comparison.
    return QImage(kResources + m_files.value(name));
}

void TestPictures::listedWithSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const QString &name : kToolbarIcons + kMasks)
        QTest::newRow(qPrintable(name)) << name << QSize(32, 32);
    for (const char *name : {"fileBo", "fileCo", "fileAny"})
        QTest::newRow(name) << QString(name) << QSize(16, 16);
    for (int day = 1; day <= 30; ++day) {
        // Day numbers are zero-padded to two digits: day 3 gives m03, day 30 gives m30.
        const QString name = QStringLiteral("m%1").arg(day, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << name << QSize(46, 46);
    }
    QTest::newRow("Fuki0") << "Fuki0" << QSize(98, 105);
    QTest::newRow("Fuki1") << "Fuki1" << QSize(98, 105);
    QTest::newRow("titlePict") << "titlePict" << QSize(256, 170);
}

void TestPictures::listedWithSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Checked first so a missing alias is reported by its name rather than as a size mismatch.
    QVERIFY2(m_files.contains(name), qPrintable(name));
    QCOMPARE(picture(name).size(), size);
}

void TestPictures::masksAreBlackOrClear()
{
    for (const QString &name : kMasks) {
        // Converted to ARGB32 so pixel() carries alpha whatever format the file was stored in.
        const QImage mask = picture(name).convertToFormat(QImage::Format_ARGB32);
        int covered = 0;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb px = mask.pixel(x, y);
                // Each pixel is either fully transparent, whatever its colour, or exactly opaque
                // black; a half-transparent edge fails.
                QVERIFY(qAlpha(px) == 0 || px == qRgba(0, 0, 0, 255));
                covered += qAlpha(px) != 0;
            }
        }
        // More than 100 opaque pixels are needed, so a mask that is entirely clear fails.
        QVERIFY2(covered > 100, qPrintable(name));
    }
}

void TestPictures::iconsHaveClearCorners()
{
    for (const QString &name : kToolbarIcons) {
        const QImage icon = picture(name);
        QVERIFY(icon.hasAlphaChannel());
        // Only the two top corners of each icon are checked; x = 31 is the last column of a
        // 32-wide icon.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(31, 0)), 0);
    }
}

void TestPictures::moonsWaxAndWane()
{
    // The lit share of the disc grows to full moon and shrinks again.
    const auto lit = [this](int day) {
        const QImage moon = picture(QStringLiteral("m%1").arg(day, 2, 10, QLatin1Char('0')));
        int count = 0;
        for (int y = 0; y < moon.height(); ++y) {
            for (int x = 0; x < moon.width(); ++x)
                count += qGray(moon.pixel(x, y)) > 160 && qAlpha(moon.pixel(x, y)) > 200;
        }
        return count;
    };
    // All comparisons are strict: the lit count must rise from day 1 through 4 and 8 to 15, then
    // fall through 22 to 29.
    QVERIFY(lit(1) < lit(4));
    QVERIFY(lit(4) < lit(8));
    QVERIFY(lit(8) < lit(15));
    QVERIFY(lit(22) < lit(15));
    QVERIFY(lit(29) < lit(22));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
