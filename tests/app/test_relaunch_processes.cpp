// A relaunch between two real processes loses no test result: the first instance
// of the session model (the window-less driver in tests/drivers, with the real
// session file, bench link and relaunch) queues two results while its link is
// down and relaunches itself; the second instance sends them from the session file
// right after its first auth_ok, and only then drops them from the file. Nor does
// a kill: results queued while the link is down are in the session file at once,
// and the next start sends them; results made while the link is up have left the
// process or are in the file, whenever the kill comes. The test bench on loopback
// decides when the link goes down and whether the second instance may
// authenticate.
#include "bench/session_store.h"
#include "build_config.h"
#include "support/test_bench.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <sys/wait.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

using namespace std::chrono_literals;

namespace {

constexpr int kTimeoutMs = 30000;
const QString flag = QStringLiteral("--velmyr-riapertura");

// Ends a process that is not a QProcess of ours and waits until it is gone.
bool killAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    const QDeadlineTimer deadline(10s);
    while (!deadline.hasExpired()) {
        int status = 0;
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped == pid)
            return true;
        // Not our child (the system reaps it): gone once it no longer exists.
        if (reaped < 0 && errno == ECHILD && ::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        QTest::qWait(10);
    }
    return false;
}

// The processes this test has adopted as their subreaper: every instance left over
// when the first one ended at an odd moment.
QList<pid_t> adoptedChildren()
{
    QList<pid_t> children;
#ifdef Q_OS_LINUX
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : file.readAll().split(' ')) {
            if (!pid.trimmed().isEmpty())
                children.append(pid_t(pid.trimmed().toLongLong()));
        }
    }
#endif
    return children;
}

} // namespace

class TestRelaunchProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queuedResultsLeaveFirstFromTheNewInstance();
    void queuedResultsStayInTheFileUntilSent();
    void queuedResultsOutliveAKilledInstance();
    void resultsThatCannotBeSavedKeepTheInstance();
    void answersOfABurstOutliveAKillWhileTheLinkIsUp_data();
    void answersOfABurstOutliveAKillWhileTheLinkIsUp();
    void aTestAskedDuringTheRelaunchIsAnsweredOnceByTheNewInstance();

private:
    // The driver's environment: its data folder, the bench and the events file,
    // and the variable `mode` set when one is named.
    QProcessEnvironment driverEnvironment(const QString &mode = {}) const;
    // Starts the driver in `process` with its output appended to the "output" file.
    void startDriver(QProcess &process, const QProcessEnvironment &environment);
    // The first instance continues the saved session until the bench has it connected.
    void startFirstUntilConnected(const QProcessEnvironment &environment);
    // The next start, after the first instance was killed, until the bench has
    // it connected; cleanup() stops it.
    void startNextUntilConnected();
    // Checks that `frames` are the two queued results, in order.
    void verifyTheTwoResults(const QStringList &frames);

    // Runs the first instance until it has relaunched and the second instance has
    // said hello; the bench holds back that hello's auth_ok.
    void relaunchUntilTheNewInstanceSaysHello();

    QString sessionFile() const
    {
        return m_dir->filePath(QStringLiteral("data/%1/diagnosi.json").arg(QLatin1String(BuildConfig::bundleIdentifier)));
    }
    std::optional<StoredSession> storedSession() const
    {
        return SessionStore::validSession(SessionStore(sessionFile()).load());
    }
    // Every "<pid> <what>" line the instances wrote so far.
    QStringList events() const;
    // The process of the second instance: the one started with the relaunch flag.
    std::optional<pid_t> secondInstance() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestBench> m_bench;
    std::unique_ptr<QProcess> m_first;
    std::unique_ptr<QProcess> m_next;
    // What the second instance does on the bench: its socket, and the results the
    // first instance stored for it, in order.
    int m_secondSocket = -1;
    QStringList m_stored;
    bool m_secondReaped = false;
};

void TestRelaunchProcesses::initTestCase()
{
#ifdef Q_OS_LINUX
    // The second instance is started detached by the first: as a subreaper this
    // test inherits it and can reap it.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
#endif
}

void TestRelaunchProcesses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_bench = std::make_unique<TestBench>();
    m_first = std::make_unique<QProcess>();
    QVERIFY(m_dir->isValid());
    m_secondSocket = -1;
    m_secondReaped = false;
    m_stored.clear();

    StoredSession session;
    session.diagnosisId = QStringLiteral("d-42");
    session.token = QStringLiteral("token-42");
    session.storeName = QStringLiteral("Banco Centrale");
    session.expiresAt = QDateTime::currentDateTimeUtc().addSecs(3600);
    QVERIFY(SessionStore(sessionFile()).save(session));
}

void TestRelaunchProcesses::cleanup()
{
    for (QProcess *process : {m_first.get(), m_next.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    QList<pid_t> left = adoptedChildren();
    if (const std::optional<pid_t> second = secondInstance(); second && !m_secondReaped && !left.contains(*second))
        left.append(*second);
    for (const pid_t pid : std::as_const(left))
        QVERIFY2(killAndReap(pid), "an instance did not end");
    if (QTest::currentTestFailed()) {
        QFile output(m_dir->filePath(QStringLiteral("output")));
        if (output.open(QIODevice::ReadOnly))
            qWarning().noquote() << "What the instances wrote:\n" << output.readAll();
    }
    m_first.reset();
    m_next.reset();
    m_bench.reset();
    m_dir.reset();
}

QStringList TestRelaunchProcesses::events() const
{
    QFile file(m_dir->filePath(QStringLiteral("events")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::optional<pid_t> TestRelaunchProcesses::secondInstance() const
{
    for (const QString &line : events()) {
        const QStringList words = line.split(u' ');
        if (words.value(1) == QLatin1String("started") && words.contains(flag))
            return pid_t(words.value(0).toLongLong());
    }
    return std::nullopt;
}

QProcessEnvironment TestRelaunchProcesses::driverEnvironment(const QString &mode) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("VELMYR_BASE_URL"), m_bench->baseUrl().toString());
    environment.insert(QStringLiteral("VELMYR_DRIVER_EVENTS"), m_dir->filePath(QStringLiteral("events")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!mode.isEmpty())
        environment.insert(mode, QStringLiteral("1"));
    return environment;
}

void TestRelaunchProcesses::startDriver(QProcess &process, const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(VELMYR_RELAUNCH_DRIVER));
    // A file, not a pipe: a relaunched instance inherits it and outlives the first.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(m_dir->filePath(QStringLiteral("output")), QIODevice::Append);
    process.start();
    QVERIFY(process.waitForStarted());
}

void TestRelaunchProcesses::startNextUntilConnected()
{
    m_next = std::make_unique<QProcess>();
    startDriver(*m_next, driverEnvironment());
    if (QTest::currentTestFailed())
        return;
    const QString next = QString::number(m_next->processId());
    QTRY_VERIFY_WITH_TIMEOUT(events().contains(next + QStringLiteral(" connected")), kTimeoutMs);
}

void TestRelaunchProcesses::startFirstUntilConnected(const QProcessEnvironment &environment)
{
    startDriver(*m_first, environment);
    if (QTest::currentTestFailed())
        return;
    const QString first = QString::number(m_first->processId());

    // The first instance continues the saved session and authenticates.
    QTRY_VERIFY_WITH_TIMEOUT(events().contains(first + QStringLiteral(" connected")), kTimeoutMs);
    QCOMPARE(m_bench->framesOf(0).size(), 1);
}

void TestRelaunchProcesses::verifyTheTwoResults(const QStringList &frames)
{
    QCOMPARE(frames.size(), 2);
    const QStringList expected[] = {{QStringLiteral("audio_channels"), QStringLiteral("run-1")},
                                    {QStringLiteral("microphone"), QStringLiteral("run-2")}};
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QJsonObject result = QJsonDocument::fromJson(frames.at(i).toUtf8()).object();
        QCOMPARE(result.value(QStringLiteral("type")).toString(), QStringLiteral("test_result"));
        QCOMPARE(result.value(QStringLiteral("test_code")).toString(), expected[i].at(0));
        QCOMPARE(result.value(QStringLiteral("run_id")).toString(), expected[i].at(1));
        QCOMPARE(result.value(QStringLiteral("udid")).toString(), QStringLiteral("mac-C02RELAUNCH1"));
    }
}

void TestRelaunchProcesses::relaunchUntilTheNewInstanceSaysHello()
{
    startFirstUntilConnected(driverEnvironment());
    if (QTest::currentTestFailed())
        return;
    const QString first = QString::number(m_first->processId());

    // Its link goes down and the bench takes no socket while it lives; it queues
    // two results and relaunches itself.
    m_bench->setRejectWith(0);
    m_bench->drop();
    QTRY_COMPARE_WITH_TIMEOUT(m_first->state(), QProcess::NotRunning, kTimeoutMs);
    QCOMPARE(m_first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_first->exitCode(), 0);
    QVERIFY(events().contains(first + QStringLiteral(" queued")));
    QCOMPARE(m_bench->framesOf(0).size(), 1); // nothing of them left on its link

    // The second instance, started with the relaunch flag alone, says hello.
    QTRY_VERIFY_WITH_TIMEOUT(secondInstance().has_value(), kTimeoutMs);
    const QString second = QString::number(*secondInstance());
    QVERIFY(events().contains(second + QStringLiteral(" started ") + flag));
    m_bench->setHelloAnswer(TestBench::HelloAnswer::Silent);
    m_bench->setRejectWith(-1);
    // A socket it opened before the bench took sockets again was refused before
    // hello; its next attempt follows the back-off.
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->connectionCount() > 1
                                 && !m_bench->framesOf(m_bench->connectionCount() - 1).isEmpty(),
                             kTimeoutMs);
    m_secondSocket = m_bench->connectionCount() - 1;
    const QList<QByteArray> frames = m_bench->framesOf(m_secondSocket);
    QCOMPARE(frames.size(), 1);
    const QJsonObject hello = QJsonDocument::fromJson(frames.first()).object();
    QCOMPARE(hello.value(QStringLiteral("type")).toString(), QStringLiteral("hello"));
    QCOMPARE(hello.value(QStringLiteral("token")).toString(), QStringLiteral("token-42"));
    QVERIFY(!hello.contains(QStringLiteral("intent")));

    // The two results wait in the session file, in the order they were queued.
    const std::optional<StoredSession> stored = storedSession();
    QVERIFY(stored);
    QVERIFY(stored->pendingFrames);
    m_stored = *stored->pendingFrames;
    verifyTheTwoResults(m_stored);
}

void TestRelaunchProcesses::queuedResultsLeaveFirstFromTheNewInstance()
{
    relaunchUntilTheNewInstanceSaysHello();
    if (QTest::currentTestFailed())
        return;

    m_bench->perform({TestBench::Step::authOk()});
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->framesOf(m_secondSocket).size(), 3, kTimeoutMs);
    // Right after hello, the two results as the first instance queued them.
    QCOMPARE(m_bench->framesOf(m_secondSocket).mid(1),
             (QList<QByteArray>{m_stored.at(0).toUtf8(), m_stored.at(1).toUtf8()}));

    // Once both have left, the file keeps the session without them.
    QTRY_VERIFY_WITH_TIMEOUT(storedSession() && !storedSession()->pendingFrames, kTimeoutMs);
    QCOMPARE(storedSession()->diagnosisId, QStringLiteral("d-42"));
    QCOMPARE(m_bench->framesOf(m_secondSocket).size(), 3);
    QCOMPARE(m_bench->connectionCount(), m_secondSocket + 1);
}

void TestRelaunchProcesses::queuedResultsStayInTheFileUntilSent()
{
    relaunchUntilTheNewInstanceSaysHello();
    if (QTest::currentTestFailed())
        return;

    // The second instance dies before its first auth_ok.
    QVERIFY(killAndReap(*secondInstance()));
    m_secondReaped = true;
    const std::optional<StoredSession> stored = storedSession();
    QVERIFY(stored);
    QCOMPARE(stored->pendingFrames, std::optional<QStringList>(m_stored));
    QCOMPARE(m_bench->framesOf(m_secondSocket).size(), 1);
}

void TestRelaunchProcesses::queuedResultsOutliveAKilledInstance()
{
    startFirstUntilConnected(driverEnvironment(QStringLiteral("VELMYR_DRIVER_STAY")));
    if (QTest::currentTestFailed())
        return;
    const QString first = QString::number(m_first->processId());

    // Its link goes down and stays down; it queues two results.
    m_bench->setRejectWith(0);
    m_bench->drop();
    QTRY_VERIFY_WITH_TIMEOUT(events().contains(first + QStringLiteral(" queued")), kTimeoutMs);
    // They are in the session file as soon as they are queued.
    const std::optional<StoredSession> stored = storedSession();
    QVERIFY(stored);
    QVERIFY(stored->pendingFrames);
    verifyTheTwoResults(*stored->pendingFrames);
    if (QTest::currentTestFailed())
        return;

    // Killed with no chance to save anything more.
    ::kill(pid_t(m_first->processId()), SIGKILL);
    QVERIFY(m_first->waitForFinished(kTimeoutMs));
    QCOMPARE(m_first->exitStatus(), QProcess::CrashExit);
    QCOMPARE(m_bench->framesOf(0).size(), 1);

    // The next start resumes the session and sends them first, once, in order.
    m_bench->setRejectWith(-1);
    const int before = m_bench->connectionCount();
    startNextUntilConnected();
    if (QTest::currentTestFailed())
        return;
    // The instance drops them from the file once they are written to its socket,
    // which can be before this process has read them: wait for the frames first.
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->framesOf(before).size(), 3, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(storedSession() && !storedSession()->pendingFrames, kTimeoutMs);
    QCOMPARE(m_bench->connectionCount(), before + 1);
    const QList<QByteArray> frames = m_bench->framesOf(before);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(QJsonDocument::fromJson(frames.first()).object().value(QStringLiteral("type")).toString(),
             QStringLiteral("hello"));
    QCOMPARE(frames.mid(1), (QList<QByteArray>{stored->pendingFrames->at(0).toUtf8(),
                                              stored->pendingFrames->at(1).toUtf8()}));
    QCOMPARE(m_bench->received(QStringLiteral("test_result")).size(), 2);
    QCOMPARE(storedSession()->diagnosisId, QStringLiteral("d-42"));
}

// With the link down and a data folder that cannot be written, the relaunch
// cannot put the two results into the session file: the instance tells so and
// stays, with no second instance, and once the bench takes its link again it
// delivers both itself.
void TestRelaunchProcesses::resultsThatCannotBeSavedKeepTheInstance()
{
    startFirstUntilConnected(driverEnvironment());
    if (QTest::currentTestFailed())
        return;
    const QString first = QString::number(m_first->processId());

    // A plain file takes the data folder's place: nothing can be saved there.
    const QString folder = QFileInfo(sessionFile()).absolutePath();
    QVERIFY(QDir().rename(folder, folder + QStringLiteral(".aside")));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    m_bench->setRejectWith(0);
    m_bench->drop();
    QTRY_VERIFY_WITH_TIMEOUT(events().contains(first + QStringLiteral(" stays"))
                                 || m_first->state() == QProcess::NotRunning,
                             kTimeoutMs);
    QVERIFY2(m_first->state() == QProcess::Running, "the instance quit with results that were saved nowhere");
    QVERIFY(events().contains(first + QStringLiteral(" queued")));
    QVERIFY(events().contains(first + QStringLiteral(" unsaved")));
    QVERIFY(!secondInstance());

    // The bench takes sockets again: the same instance sends both, in order.
    m_bench->setRejectWith(-1);
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->received(QStringLiteral("test_result")).size(), 2, kTimeoutMs);
    QStringList results;
    for (const QJsonObject &result : m_bench->received(QStringLiteral("test_result")))
        results.append(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
    verifyTheTwoResults(results);
    QCOMPARE(m_first->state(), QProcess::Running);
    QVERIFY(!secondInstance());
}

void TestRelaunchProcesses::answersOfABurstOutliveAKillWhileTheLinkIsUp_data()
{
    QTest::addColumn<int>("killAfterMs");
    QTest::newRow("at the first answer") << 0;
    QTest::newRow("2 ms later") << 2;
    QTest::newRow("10 ms later") << 10;
}

void TestRelaunchProcesses::answersOfABurstOutliveAKillWhileTheLinkIsUp()
{
    QFETCH(int, killAfterMs);
    startFirstUntilConnected(driverEnvironment(QStringLiteral("VELMYR_DRIVER_STAY")));
    if (QTest::currentTestFailed())
        return;

    // A stream of requests, five a millisecond, each answered at once (a code this
    // Mac has no test for): a test_started and a test_result each. The instance is
    // killed while it answers them, a few milliseconds after the first answer came.
    int run = 0;
    const auto requestMore = [&] {
        for (int request = 0; request < 5; ++request, ++run)
            m_bench->sendText(
                QStringLiteral(R"({"type":"run_test","test_code":"mac_toaster","run_id":%1})").arg(run).toUtf8());
        QTest::qWait(1);
    };
    while (m_bench->received(QStringLiteral("test_result")).isEmpty() && run < 20000)
        requestMore();
    for (const QDeadlineTimer kill(killAfterMs); !kill.hasExpired();)
        requestMore();
    ::kill(pid_t(m_first->processId()), SIGKILL);
    QVERIFY(m_first->waitForFinished(kTimeoutMs));
    QCOMPARE(m_first->exitStatus(), QProcess::CrashExit);

    // What the instance wrote to its socket before it died reaches the bench.
    const auto runsOf = [](const QList<QByteArray> &frames, const QString &type) {
        QList<int> runs;
        for (const QByteArray &frame : frames) {
            const QJsonObject object = QJsonDocument::fromJson(frame).object();
            if (object.value(QStringLiteral("type")).toString() == type)
                runs.append(object.value(QStringLiteral("run_id")).toInt());
        }
        return runs;
    };
    for (qsizetype settled = -1; settled != m_bench->framesOf(0).size();) {
        settled = m_bench->framesOf(0).size();
        QTest::qWait(100);
    }
    const QList<QByteArray> beforeKill = m_bench->framesOf(0);
    const QList<int> started = runsOf(beforeKill, QStringLiteral("test_started"));
    QVERIFY(!started.isEmpty());

    // The next start sends what was kept for the bench; then the file keeps no
    // result.
    const int before = m_bench->connectionCount();
    startNextUntilConnected();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(storedSession() && !storedSession()->pendingFrames, kTimeoutMs);

    // Every request that the first instance started is answered, before the kill
    // or by the next start, whose frames the bench reads in its own time.
    const auto answered = [&] {
        return runsOf(beforeKill, QStringLiteral("test_result"))
               + runsOf(m_bench->framesOf(before), QStringLiteral("test_result"));
    };
    for (const int startedRun : started)
        QTRY_VERIFY2_WITH_TIMEOUT(answered().contains(startedRun),
                                  qPrintable(QStringLiteral("run %1 started and never answered").arg(startedRun)),
                                  kTimeoutMs);
    QCOMPARE(storedSession()->diagnosisId, QStringLiteral("d-42"));
}


// The bench asks a guided test while the first instance relaunches itself: the
// first starts nothing (no test_started, no screen) and hands the request over
// in the session file; the second runs it once its link is authenticated, and
// the bench receives exactly one test_result for it.
void TestRelaunchProcesses::aTestAskedDuringTheRelaunchIsAnsweredOnceByTheNewInstance()
{
    startFirstUntilConnected(driverEnvironment(QStringLiteral("VELMYR_DRIVER_ASK_DURING_RELAUNCH")));
    if (QTest::currentTestFailed())
        return;
    const QString first = QString::number(m_first->processId());

    QTRY_VERIFY_WITH_TIMEOUT(events().contains(first + QStringLiteral(" relaunching")), kTimeoutMs);
    m_bench->sendText(
        R"({"type":"run_test","test_code":"mac_keyboard_backlight","run_id":"run-5","position":5,"total":5})");
    QTRY_VERIFY_WITH_TIMEOUT(events().contains(first + QStringLiteral(" held")), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_first->state(), QProcess::NotRunning, kTimeoutMs);
    QCOMPARE(m_first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_first->exitCode(), 0);
    QCOMPARE(m_bench->framesOf(0).size(), 1); // its hello alone
    QVERIFY(!events().contains(first + QStringLiteral(" presented mac_keyboard_backlight")));

    QTRY_VERIFY_WITH_TIMEOUT(secondInstance().has_value(), kTimeoutMs);
    const QString second = QString::number(*secondInstance());
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->received(QStringLiteral("test_result")).size(), 1, kTimeoutMs);
    QVERIFY(events().contains(second + QStringLiteral(" presented mac_keyboard_backlight")));
    const int socket = m_bench->connectionCount() - 1;
    QStringList messages;
    for (const QByteArray &frame : m_bench->framesOf(socket)) {
        const QJsonObject message = QJsonDocument::fromJson(frame).object();
        messages << message.value(QStringLiteral("type")).toString() + u' '
                        + message.value(QStringLiteral("test_code")).toString() + u' '
                        + message.value(QStringLiteral("run_id")).toString() + u' '
                        + message.value(QStringLiteral("status")).toString();
    }
    QCOMPARE(messages, (QStringList{"hello   ", "test_started mac_keyboard_backlight run-5 ",
                                    "test_result mac_keyboard_backlight run-5 pass"}));
    // The request has left the file; no further answer comes.
    QTRY_VERIFY_WITH_TIMEOUT(storedSession() && !storedSession()->heldRequests, kTimeoutMs);
    QTest::qWait(200);
    QCOMPARE(m_bench->received(QStringLiteral("test_result")).size(), 1);
    QCOMPARE(m_bench->received(QStringLiteral("test_started")).size(), 1);
}

QTEST_GUILESS_MAIN(TestRelaunchProcesses)
#include "test_relaunch_processes.moc"
