/*
 * Tests the hand-over between a running copy, which listens on a named local socket, and a later
 * start, which sends its document paths to that socket through handOver and returns whether a copy
 * took them. Each test first sets up a TestHome and uses a socket name made distinct by the
 * process id. The running copy reports what it received through documentsReceived, whose first
 * argument is the path list. QTRY_COMPARE spins the event loop until the server side has handled
 * the connection.
 */
#include "platform/SingleInstance.h"

#include "TestHome.h"

#include <QLocalServer>
#include <QtTest>

#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void noRunningCopy();
    void handsDocumentsToRunningCopy();
    void staleSocketIsReplaced();
    void runningCopyKeepsItsSocket();
    void startWithoutDocumentsHandsOver();
};

void TestSingleInstance::noRunningCopy()
{
    TestHome home;
    SingleInstance second(QStringLiteral("quorvane-test-none"));
    // With no server under this name, handOver returns false within the 200 passed as its wait.
    QVERIFY(!second.handOver({QStringLiteral("/tmp/a.qzb")}, 200));
}

void TestSingleInstance::handsDocumentsToRunningCopy()
{
    TestHome home;
    const QString name = QStringLiteral("quorvane-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance running(name);
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::documentsReceived);

    const QStringList paths{QStringLiteral("/home/u/日記.qzb"), QStringLiteral("/home/u/予定.qzc")};
    // The second start runs in its own thread, as it would in its own process,
    // while this event loop serves the running copy.
    bool handed = false;
    std::thread second([&] { handed = SingleInstance(name).handOver(paths); });
    QTRY_COMPARE(received.count(), 1);
    second.join();
    QVERIFY(handed);
    // The paths arrive complete and in order, non-Latin file names included.
    QCOMPARE(received.at(0).at(0).toStringList(), paths);
}

void TestSingleInstance::staleSocketIsReplaced()
{
    TestHome home;
    const QString name = QStringLiteral("quorvane-stale-%1").arg(QCoreApplication::applicationPid());
    QString socketPath;
    {
        // A Qt server is opened and closed only to learn the full socket path Qt uses for this
        // name.
        QLocalServer probe;
        QVERIFY(probe.listen(name));
        socketPath = probe.fullServerName();
    }
    // A socket file left behind by a copy that crashed: bound, never unlinked.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // sun_path must keep room for the terminating zero, which the zero-initialised address
    // supplies.
    QVERIFY(size_t(encoded.size()) < sizeof(address.sun_path));
    memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(socketPath));

    // Connecting to a socket file that is bound but has no listener fails, so handOver reports no
    // running copy, and listen must then take over the name despite the leftover file.
    QVERIFY(!SingleInstance(name).handOver({QStringLiteral("/tmp/a.qzb")}, 200));
    SingleInstance fresh(name);
    QVERIFY(fresh.listen());
}

void TestSingleInstance::runningCopyKeepsItsSocket()
{
    TestHome home;
    const QString name = QStringLiteral("quorvane-live-%1").arg(QCoreApplication::applicationPid());
    SingleInstance running(name);
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::documentsReceived);
    // A second listen under a name in use fails rather than replacing the live socket.
    QVERIFY(!SingleInstance(name).listen());
    // The running copy still receives what later starts hand over.
    QVERIFY(SingleInstance(name).handOver({QStringLiteral("/tmp/b.qzc")}));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toStringList(), QStringList{"/tmp/b.qzc"});
}

void TestSingleInstance::startWithoutDocumentsHandsOver()
{
    TestHome home;
    const QString name = QStringLiteral("quorvane-empty-%1").arg(QCoreApplication::applicationPid());
    SingleInstance running(name);
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::documentsReceived);
    // An empty path list is still handed over and arrives as an empty list.
    QVERIFY(SingleInstance(name).handOver({}));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toStringList(), QStringList());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
