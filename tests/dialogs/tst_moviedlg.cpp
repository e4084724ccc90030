/*
 * Tests MovieDlg, which reads a movie from the file bday in a resources folder redirected into a
 * temporary home. init gives each test a new home and reset global state, so the file exists only
 * when a test writes it. For a missing, empty or non-movie file, InitApp fails, pMv stays null and
 * GenMovieDlg shows nothing. With a valid three-frame GIF, RunMovie plays once to the last frame
 * and pauses, the button replays it, and Return closes the modal dialog.
 */
#include "dialogs/MovieDlg.h"

#include "platform/AppPaths.h"
#include "shared/Globals.h"
#include "TestHome.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QtTest>

class TestMovieDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingOrNoMovie_data();
    void missingOrNoMovie();
    void playsOnceAndAgain();
    void returnCloses();

private:
    // Recreated in init so that each test starts in its own folder.
    std::unique_ptr<TestHome> m_home;
    QString m_path;
};

namespace {

// A 1×1 GIF of three frames that asks to loop for ever.
QByteArray threeFrameGif()
{
    QByteArray gif = QByteArray::fromHex("474946383961" "01000100" "800000" "ffffff" "000000"
                                         "21ff0b4e45545343415045322e30" "0301000000");
    const QByteArray frame = QByteArray::fromHex("21f90400010000" "00" "2c000000000100010000" "0202440100");
    gif += frame + frame + frame;
    gif += ';';
    return gif;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void TestMovieDlg::init()
{
    m_home = std::make_unique<TestHome>();
    Globals::resetState();
    AppPaths::setOverride(AppPaths::Folder::Resources, m_home->makeFolder("data"));
    // The movie path inside the redirected resources folder; a test writes it before building the
    // dialog, since InitApp reads it.
    m_path = m_home->file("data/bday");
}

void TestMovieDlg::missingOrNoMovie_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    // When exists is false nothing is written and the bytes are ignored; the "empty" row writes a
    // zero-length file.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a movie") << QByteArray("just text") << true;
    QTest::newRow("empty") << QByteArray() << true;
}

void TestMovieDlg::missingOrNoMovie()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    if (exists)
        writeFile(m_path, bytes);
    MovieDlg dialog;
    QVERIFY(!dialog.InitApp());
    QVERIFY(!dialog.pMv);
    // Because InitApp fails here, GenMovieDlg returns without leaving any modal widget.
    MovieDlg::GenMovieDlg(); // shows nothing and returns
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMovieDlg::playsOnceAndAgain()
{
    writeFile(m_path, threeFrameGif());
    MovieDlg dialog;
    QVERIFY(dialog.InitApp());
    QVERIFY(dialog.pMv);
    QCOMPARE(dialog.pMv->frameCount(), 3);
    dialog.show();
    dialog.RunMovie();
    QCOMPARE(dialog.MoviePlayer1->movie(), dialog.pMv);
    // Although the GIF asks to loop, the dialog plays it only once: it ends Paused on frame 2, the
    // last of frames 0 to 2.
    QTRY_COMPARE(dialog.pMv->state(), QMovie::Paused);
    QCOMPARE(dialog.pMv->currentFrameNumber(), 2);
    QTest::mouseClick(dialog.PushButton1, Qt::LeftButton);
    // Right after the click the movie has either rewound to an earlier frame or is running again,
    // depending on timing.
    QVERIFY(dialog.pMv->currentFrameNumber() < 2 || dialog.pMv->state() == QMovie::Running);
    QTRY_COMPARE(dialog.pMv->state(), QMovie::Paused);
}

void TestMovieDlg::returnCloses()
{
    writeFile(m_path, threeFrameGif());
    bool shown = false;
    // The zero-delay shot fires inside GenMovieDlg's modal event loop, so the dialog it finds is
    // the one just opened.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<MovieDlg *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    MovieDlg::GenMovieDlg();
    // shown proves the dialog appeared, and the empty modal stack proves Return closed it before
    // GenMovieDlg returned.
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestMovieDlg)
#include "tst_moviedlg.moc"
