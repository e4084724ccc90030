#include "TestHome.h"

#include <QtTest>

// Checks that the generated birthday movie is an animation the platform's
// image readers play once, frame by frame, with the colours it was drawn in.
class TestMovieData : public QObject
{
    Q_OBJECT

private slots:
    void playsOnceAsAnimation();
    void framesDecodeToTheDrawing();
};

namespace {

QString movieFile()
{
    return qEnvironmentVariable("QUORVANE_DATA_DIR") + "/bday";
}

} // namespace

void TestMovieData::playsOnceAsAnimation()
{
    QImageReader reader(movieFile());
    QVERIFY(reader.canRead());
    QVERIFY(reader.supportsAnimation());
    QCOMPARE(reader.loopCount(), 0);
    QVERIFY(reader.imageCount() >= 8);
    QMovie movie(movieFile());
    QVERIFY(movie.isValid());
}

void TestMovieData::framesDecodeToTheDrawing()
{
    QImageReader reader(movieFile());
    QList<QImage> frames;
    QImage frame;
    while (reader.read(&frame))
        frames << frame;
    QCOMPARE(frames.size(), reader.imageCount());
    for (const QImage &f : frames) {
        QCOMPARE(f.size(), QSize(320, 240));
        QCOMPARE(f.pixel(160, 170) & 0xFFFFFF, 0xFFCC99u); // the cake
    }
    QVERIFY(frames.first() != frames.last());
    // The candles are lit one by one: the first frame has no flame yet.
    const QRgb flame = frames.last().pixel(110, 90);
    QCOMPARE(frames.first().pixel(110, 90) & 0xFFFFFF, 0xFFFFFFu);
    QVERIFY(qRed(flame) == 255 && qBlue(flame) < 160);
}

QTEST_MAIN(TestMovieData)
#include "tst_moviedata.moc"
