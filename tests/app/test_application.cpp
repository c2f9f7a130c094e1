// The built executable as a person starts it: in probe mode it prints its one
// line and exits; as the application it opens its window and, asked to quit,
// ends cleanly and leaves no process of its own behind.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QString executable()
{
    return QStringLiteral(VELMYR_BINARY_DIR "/velmyr-mac");
}

QProcessEnvironment isolatedEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("VELMYR_BASE_URL"), QStringLiteral("http://127.0.0.1:9"));
    return environment;
}

// Whether `pid` has its own handler for `signal` (its SigCgt mask).
bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// The processes whose parent is this test (orphans come here: see initTestCase).
QList<qint64> childrenOfThisProcess()
{
    QList<qint64> children;
    const QString self = QString::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:") && QString::fromLatin1(line.mid(5).trimmed()) == self)
                children << pid;
        }
    }
    return children;
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probeFlagPrintsOneLineAndExits();
    void quittingLeavesNoProcessBehind();
};

void TestApplication::initTestCase()
{
    QVERIFY(QFile::exists(executable()));
    // Whatever the application leaves running when it ends becomes our child.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestApplication::probeFlagPrintsOneLineAndExits()
{
    QTemporaryDir home;
    QProcess app;
    app.setProcessEnvironment(isolatedEnvironment(home));
    app.start(executable(), {QStringLiteral("--velmyr-sonda")});
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    const QByteArray output = app.readAllStandardOutput();
    QVERIFY2(output.startsWith("VELMYR-SONDA:{"), output.constData());
    QCOMPARE(output.count('\n'), 1);
    QVERIFY(output.endsWith('\n'));
    QVERIFY(childrenOfThisProcess().isEmpty());
}

void TestApplication::quittingLeavesNoProcessBehind()
{
    QTemporaryDir home;
    QProcess app;
    app.setProcessEnvironment(isolatedEnvironment(home));
    app.start(executable(), {});
    QVERIFY(app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(app.processId(), SIGTERM), 20000);
    QVERIFY(app.state() == QProcess::Running); // the window is up: no probe line, no exit
    QVERIFY(app.readAllStandardOutput().isEmpty());

    app.terminate();
    QVERIFY(app.waitForFinished(20000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(childrenOfThisProcess().isEmpty(), 5000);
}

QTEST_GUILESS_MAIN(TestApplication)
#include "test_application.moc"
