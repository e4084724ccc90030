/*
 * Checks that PictureFile reads PNG files into QImage without Qt's image format plugins. The test
 * files include one with no extension. Each row writes bytes into a temporary directory and
 * compares the decoded pixels or a null image. The last check proves that the plugin probe works
 * by letting QImage guess a format, which loads plugins.
 */
#include "platform/PictureFile.h"

#include <QTemporaryDir>
#include <QtTest>

// A 2 × 1 PNG: an opaque red pixel and a half-transparent blue one.
const QByteArray kTwoPixels = QByteArray(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f\x7a\x03"
    "\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    71);

class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void readsPng_data();
    void readsPng();
    void loadsNoImageFormatPlugin();

private:
    static bool imagePluginLoaded();
    QString write(const QString &name, const QByteArray &bytes) const;

    // Removed with the test object; every row writes into it.
    QTemporaryDir m_dir;
};

// Qt's image plugins load as libraries from an "imageformats" directory, so their path appears in
// the process's memory map once loaded.
bool TestPictureFile::imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Returns an empty path when the file cannot be written whole, which the callers' checks turn into
// a failure.
QString TestPictureFile::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestPictureFile::readsPng_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("png") << "two.png" << kTwoPixels << true;
    // Pictures are found by name without an extension.
    QTest::newRow("no extension") << "two" << kTwoPixels << true;
    QTest::newRow("not a png") << "note.png" << QByteArray("GIF89a not a picture") << false;
    QTest::newRow("cut short") << "short.png" << kTwoPixels.left(40) << false;
    QTest::newRow("empty") << "empty.png" << QByteArray() << false;
}

void TestPictureFile::readsPng()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());
    const QImage image = PictureFile::read(path);
    QCOMPARE(!image.isNull(), read);
    if (read) {
        QCOMPARE(image.size(), QSize(2, 1));
        QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0, 255));
        QCOMPARE(image.pixelColor(1, 0), QColor(0, 0, 255, 128));
    }
    // A missing file must also give a null image, checked in every row.
    QVERIFY(PictureFile::read(m_dir.filePath(QStringLiteral("missing.png"))).isNull());
}

// Declared and run last, because the guessed load leaves plugins mapped, and an earlier plugin
// check would then fail.
void TestPictureFile::loadsNoImageFormatPlugin()
{
    QVERIFY(!PictureFile::read(write(QStringLiteral("again.png"), kTwoPixels)).isNull());
    QVERIFY(!imagePluginLoaded());
    // The check can see a plugin: a reader left to guess loads them all.
    QImage guessed(write(QStringLiteral("guessed.png"), kTwoPixels));
    QVERIFY(!guessed.isNull());
    QVERIFY(imagePluginLoaded());
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
