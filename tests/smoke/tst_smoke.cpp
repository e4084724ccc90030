#include "TestHome.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

// Starts the real program under the offscreen platform and sees it come up,
// take a second start's document and quit cleanly.
class TestSmoke : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAndQuits();

private:
    QProcessEnvironment environment(const TestHome &home) const;
    static bool listening(const QString &socket);

    QString m_executable;
};

void TestSmoke::initTestCase()
{
    m_executable = qEnvironmentVariable("QUORVANE_EXECUTABLE");
    QVERIFY2(QFileInfo(m_executable).isExecutable(), "QUORVANE_EXECUTABLE must name the built program");
}

QProcessEnvironment TestSmoke::environment(const TestHome &home) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral(".config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral(".local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

bool TestSmoke::listening(const QString &socket)
{
    QLocalSocket probe;
    probe.connectToServer(socket);
    const bool up = probe.waitForConnected(100);
    probe.abort();
    return up;
}

void TestSmoke::startsAndQuits()
{
    TestHome home;
    const QString socket = home.path() + QStringLiteral("run/quorvane.socket");

    QProcess program;
    program.setProcessEnvironment(environment(home));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(m_executable, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(listening(socket), 30000);

    // A second start hands its document over and ends at once; the document
    // does not exist, which the second start reports in its exit code.
    QProcess second;
    second.setProcessEnvironment(environment(home));
    second.start(m_executable, {home.file(QStringLiteral("日記.qzb"))});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(program.state(), QProcess::Running);

    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
