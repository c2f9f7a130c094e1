// The built executable as a person starts it: in probe mode it prints its one
// line and exits; as the application it opens its window without loading Qt
// Multimedia and, asked to quit, ends cleanly without waiting for its link, a
// test or a system tool, and leaves no process of its own behind.
#include "bench/session_store.h"
#include "build_config.h"
#include "support/app_process.h"
#include "support/test_bench.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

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
    void codeScreenLoadsOnlyWhatItShows_data();
    void codeScreenLoadsOnlyWhatItShows();
    void quittingLeavesNoProcessBehind_data();
    void quittingLeavesNoProcessBehind();
};

void TestApplication::initTestCase()
{
    QVERIFY(QFile::exists(velmyrExecutable()));
    // Whatever the application leaves running when it ends becomes our child.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestApplication::probeFlagPrintsOneLineAndExits()
{
    QTemporaryDir home;
    QProcess app;
    app.setProcessEnvironment(isolatedEnvironment(home));
    app.start(velmyrExecutable(), {QStringLiteral("--velmyr-sonda")});
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    const QByteArray output = app.readAllStandardOutput();
    QVERIFY2(output.startsWith("VELMYR-SONDA:{"), output.constData());
    QCOMPARE(output.count('\n'), 1);
    QVERIFY(output.endsWith('\n'));
    QVERIFY(childrenOfThisProcess().isEmpty());
}

// Qt Multimedia and the libraries it brings are loaded only when audio or a
// camera is needed, not to show the code screen nor to read the identity: as a
// recorded Mac, whose identity answers as a Mac's does, and as this machine,
// whose backend finds its cameras in the kernel's list. Every text is drawn in
// the bundled fonts, which are read from the executable: no font file of the
// system's is opened for a family nobody sees.
void TestApplication::codeScreenLoadsOnlyWhatItShows_data()
{
    QTest::addColumn<QString>("recordedMac");
    QTest::newRow("recorded Mac") << QStringLiteral("m1-laptop");
    QTest::newRow("this machine") << QString();
}

void TestApplication::codeScreenLoadsOnlyWhatItShows()
{
    QFETCH(QString, recordedMac);
    QTemporaryDir home;
    QProcessEnvironment environment = isolatedEnvironment(home);
    if (!recordedMac.isEmpty())
        environment.insert(QStringLiteral("VELMYR_RECORDED_MAC"), recordedMac);
    environment.insert(QStringLiteral("VELMYR_REPORT_SHOWN"), QStringLiteral("1"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(velmyrExecutable());
    QVERIFY(app.waitForStarted());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += app.readAllStandardOutput()).contains("shown"), 20000);
    // What follows the first paint (the rest of the identity) has run too.
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(app.processId(), SIGTERM), 20000);
    QTest::qWait(500);

    QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Widgets"));
    QVERIFY(!mapped.contains("Multimedia"));
    QVERIFY(!mapped.contains("libpulse"));
    const qsizetype fontFile = mapped.indexOf("/fonts/");
    QVERIFY2(fontFile < 0, mapped.mid(fontFile, mapped.indexOf('\n', fontFile) - fontFile).constData());

    app.terminate();
    QVERIFY(app.waitForFinished(20000));
    QCOMPARE(app.exitCode(), 0);
}

void TestApplication::quittingLeavesNoProcessBehind_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("code screen") << "code screen";
    // With a live link to the bench and a test waiting for the preflight's question.
    QTest::newRow("connected") << "connected";
    // While reading the Mac, whose first system tool runs until it is stopped.
    QTest::newRow("system tool running") << "tool";
}

void TestApplication::quittingLeavesNoProcessBehind()
{
    QFETCH(QString, situation);
    const bool connected = situation == u"connected";
    const bool tool = situation == u"tool";
    QTemporaryDir home;
    TestBench bench;
    QProcessEnvironment environment = isolatedEnvironment(home);
    QStringList arguments;
    const QString sessionFile =
        home.filePath(QStringLiteral("data/%1/diagnosi.json").arg(QLatin1String(BuildConfig::bundleIdentifier)));
    if (connected) {
        StoredSession session;
        session.diagnosisId = QStringLiteral("d-7");
        session.token = QStringLiteral("token-7");
        session.storeName = QStringLiteral("Riparazioni Rossi");
        session.expiresAt = QDateTime::currentDateTimeUtc().addSecs(3600);
        QVERIFY(SessionStore(sessionFile).save(session));
        environment.insert(QStringLiteral("VELMYR_BASE_URL"), bench.baseUrl().toString());
        // As after a relaunch: the saved diagnosis continues without a question.
        arguments << QStringLiteral("--velmyr-riapertura");
    }
    // The tool notes its start, and notes a terminate signal before it ends on
    // it; the kill signal leaves no note.
    const QString toolStarted = home.filePath(QStringLiteral("tool-started"));
    const QString toolTerminated = home.filePath(QStringLiteral("tool-terminated"));
    if (tool) {
        const QJsonObject standIn{
            {"path", "/usr/sbin/system_profiler"},
            {"arguments", QJsonArray{"SPHardwareDataType"}},
            {"program", QJsonArray{"/bin/sh", "-c",
                                   "trap 'echo > \"$2\"; exit 0' TERM; echo > \"$1\"\n"
                                   "while :; do sleep 1; done",
                                   "sh", toolStarted, toolTerminated}}};
        const QString description = home.filePath(QStringLiteral("macs/slow.json"));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("macs"))));
        QFile file(description);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"platform", QJsonObject{}}, {"tools", QJsonArray{standIn}}}).toJson());
        file.close();
        environment.insert(QStringLiteral("VELMYR_RECORDED_MAC"), description);
    }
    QProcess app;
    app.setProcessEnvironment(environment);
    if (tool) {
        // On one processor, as on a Mac with one core to spare: the window
        // must still paint and quit while the tool holds a worker thread.
        app.setChildProcessModifier([] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            if (sched_setaffinity(0, sizeof(one), &one) != 0)
                _exit(127); // not on one processor: the row would prove nothing
        });
    }
    app.start(velmyrExecutable(), arguments);
    QVERIFY(app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(app.processId(), SIGTERM), 20000);
    if (connected) {
        QTRY_COMPARE_WITH_TIMEOUT(bench.received(QStringLiteral("hello")).size(), 1, 20000);
        bench.sendText("{\"type\":\"run_test\",\"test_code\":\"device_info\",\"run_id\":\"r-1\"}");
        QTRY_COMPARE_WITH_TIMEOUT(bench.received(QStringLiteral("test_started")).size(), 1, 20000);
    }
    if (tool)
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(toolStarted), 20000);
    QVERIFY(app.state() == QProcess::Running); // the window is up: no probe line, no exit
    QVERIFY(app.readAllStandardOutput().isEmpty());

    // Quitting waits for nothing: not for a question to the event loop that
    // has ended, nor for the reading of the Mac or the test, which would hold
    // it for good.
    app.terminate();
    QVERIFY(app.waitForFinished(20000));
    // Under the sanitizers, a leak that the quit leaves fails the exit: the
    // report is shown.
    QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
             app.readAllStandardError().constData());
    if (tool) {
        // Nor for a tool's grace: the tool is asked to end, and ends at once,
        // before any kill signal.
        QTRY_VERIFY2(QFile::exists(toolTerminated), "the tool got no terminate signal");
    }
    QTRY_VERIFY_WITH_TIMEOUT(childrenOfThisProcess().isEmpty(), 5000);

    if (connected) {
        // Nor for the link's end: quitting ends no diagnosis. The link goes
        // down with no end_diagnosis on it and no short-lived link to send one;
        // the test gets no answer, so that the resumed diagnosis runs it again;
        // and the session stays saved for the next start.
        QTRY_VERIFY_WITH_TIMEOUT(!bench.isConnected(), 20000);
        QCOMPARE(bench.connectionCount(), 1);
        QCOMPARE(bench.receivedTypes().join(u' '), QStringLiteral("hello test_started"));
        QVERIFY(std::holds_alternative<SessionStore::Valid>(SessionStore(sessionFile).load()));
    }
}

QTEST_GUILESS_MAIN(TestApplication)
#include "test_application.moc"
