#pragma once

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Runs the tests of class Test on one offscreen screen of the given size, as
// a desktop's screen is, instead of the test platform's small default one.
template <typename Test>
int runOnScreen(QSize size, int argc, char *argv[])
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                     "\"height\": %2, \"logicalDpi\": 96, \"dpr\": 1}]}")
                          .arg(size.width())
                          .arg(size.height())
                          .toUtf8())
               < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// The screen of the given size as the windows, from the bottom of the stack
// to its top, show on it: each window's frame and content.
inline QImage screenPicture(QSize size, const QList<QWidget *> &bottomToTop)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0x5a, 0x6e, 0x82));
    QPainter painter(&picture);
    for (QWidget *window : bottomToTop) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        painter.fillRect(window->frameGeometry(), QColor(0xd8, 0xd8, 0xd8));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
        painter.setPen(Qt::black);
        painter.drawRect(window->frameGeometry().adjusted(0, 0, -1, -1));
    }
    return picture;
}
