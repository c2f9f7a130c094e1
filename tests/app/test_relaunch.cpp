/*
 * Checks how the application starts a new instance of itself and then quits: it waits for outgoing
 * messages, settles, prepares, launches, and either quits or reports a failure. Except in the last
 * test, a Recorder stands in for the system, and its steps write to one event list that is
 * compared with the expected order. performRelaunch() is awaited to its end, while relaunchApp()
 * returns first and needs the event loop to go on. Both read hooks shared by the whole process,
 * which are reset before each test. The last test starts this program as its own child, which
 * main() sends to recordStart().
 */
#include "app/relaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace std::chrono_literals;

namespace {

// When this variable names a file, the program is the child of the real relaunch
// test: it writes its own executable and its arguments there and exits.
constexpr char kRecordVariable[] = "VELMYR_TEST_RELAUNCH_RECORD";

// Runs in the child only. The parent watches for the file, not for this exit status, so a failure
// here shows up there as a timeout.
int recordStart(int argc, char **argv, const QString &recordPath)
{
    // The link in /proc names the executable really running, whatever the starter passed as
    // argv[0]. That is why the loop below begins at 1: a right start gives the array [executable
    // path, "--velmyr-riapertura"].
    QJsonArray started{QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))};
    for (int i = 1; i < argc; ++i)
        started.append(QString::fromLocal8Bit(argv[i]));
    // QSaveFile writes to a temporary file and renames it on commit(), so the parent, which reads
    // as soon as the file exists, cannot find it half written.
    QSaveFile file(recordPath);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(started).toJson());
    // A failed write also makes commit() fail, so the result of write() needs no check of its own.
    return file.commit() ? 0 : 1;
}

// A relaunch system that records what happens instead of sleeping, starting and quitting.
struct Recorder {
    QStringList events;
    // What the launch step answers: empty means the new instance was started, a text is the error
    // it failed with.
    std::optional<QString> launchError;
    RelaunchSystem system;

    // The steps capture this, as do the functions from prepare() and failure(). A Recorder must
    // therefore stay where it is, uncopied, and outlive the relaunch using it; tests of
    // relaunchApp() wait for the final event before they return.
    Recorder()
    {
        // Finishes without suspending, so 50 steps of 100 ms take no real time. A QCoro task
        // starts running when called, so the event is in the list before the caller awaits it.
        system.sleep = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            events << QStringLiteral("sleep %1").arg(duration.count());
            co_return;
        };
        system.launch = [this](const QString &program, const QStringList &arguments) {
            events << QStringLiteral("launch");
            launchedProgram = program;
            launchedArguments = arguments;
            return launchError;
        };
        system.quit = [this] { events << QStringLiteral("quit"); };
    }
    QString launchedProgram;
    QStringList launchedArguments;

    // Answers false (what the new instance needs is not on disk) this many times first.
    int refusals = 0;

    std::function<RelaunchReadiness()> prepare()
    {
        return [this] {
            events << QStringLiteral("prepare");
            // Compares before it decrements: with refusals = 2 the calls see 2, 1 and 0, so two
            // are refused and the third is ready. Later calls see negative numbers and stay ready.
            if (refusals-- <= 0)
                return RelaunchReadiness(true);
            return RelaunchReadiness::notSaved(SessionStore::SaveProblem::NoSpace);
        };
    }
    RelaunchFailed failure()
    {
        return [this](const RelaunchFailure &failure) {
            events << (failure.kind == RelaunchFailure::Kind::NotSaved
                           ? QStringLiteral("failure: not saved, %1").arg(int(failure.problem))
                           : QStringLiteral("failure: not started, ") + failure.error);
        };
    }
};

// Events of the waiting phase: one "sleep 100" for each step spent on outgoing messages, then the
// settling "sleep 300", which comes even without any such step. sleeps(0) is just "sleep 300";
// sleeps(2) is "sleep 100", "sleep 100", "sleep 300".
QStringList sleeps(int steps)
{
    QStringList events;
    for (int i = 0; i < steps; ++i)
        events << QStringLiteral("sleep 100");
    events << QStringLiteral("sleep 300");
    return events;
}

} // namespace

class TestRelaunch : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Tests install hooks that capture their local
    // variables by reference; left in place, these would be called by the next relaunch after
    // those variables are gone.
    void init()
    {
        relaunchShouldWait() = [] { return false; };
        relaunchPrepare() = [] { return true; };
        relaunchRecover() = [] {};
    }

    void startsOwnExecutableWithTheFlagAlone()
    {
        Recorder recorder;
        QCoro::waitFor(performRelaunch(recorder.prepare(), recorder.failure(), recorder.system));
        QCOMPARE(recorder.events, (sleeps(0) + QStringList{"prepare", "launch", "quit"}));
        QCOMPARE(recorder.launchedProgram, QCoreApplication::applicationFilePath());
        QCOMPARE(recorder.launchedArguments, QStringList{"--velmyr-riapertura"});
    }

    void waitsWhileMessagesAreGoingOut_data()
    {
        QTest::addColumn<int>("busyAnswers");
        QTest::addColumn<int>("expectedSteps");
        QTest::newRow("queue empties after three steps") << 3 << 3;
        // 1000 busy answers outlast the limit, so the hook still says to wait when the steps run
        // out. The relaunch then goes ahead all the same, with prepare, launch and quit.
        QTest::newRow("link down: at most fifty steps") << 1000 << 50;
    }
    void waitsWhileMessagesAreGoingOut()
    {
        QFETCH(int, busyAnswers);
        QFETCH(int, expectedSteps);
        int questions = 0;
        relaunchShouldWait() = [&] { return ++questions <= busyAnswers; };
        Recorder recorder;
        QCoro::waitFor(performRelaunch(recorder.prepare(), recorder.failure(), recorder.system));
        QCOMPARE(questions, 50);
        QCOMPARE(recorder.events, (sleeps(expectedSteps) + QStringList{"prepare", "launch", "quit"}));
    }

    // A connect during the wait installs another hook; the next question asks it.
    void asksTheCurrentHook()
    {
        relaunchShouldWait() = [] { return true; };
        Recorder recorder;
        recorder.system.sleep = [&](std::chrono::milliseconds duration) -> QCoro::Task<> {
            recorder.events << QStringLiteral("sleep %1").arg(duration.count());
            // Replaces the hook between the first and the second question. Asked anew, it answers
            // false and one step is recorded; a copy taken at the start would keep answering true
            // up to the limit.
            relaunchShouldWait() = [] { return false; };
            co_return;
        };
        QCoro::waitFor(performRelaunch(recorder.prepare(), recorder.failure(), recorder.system));
        QCOMPARE(recorder.events, (sleeps(1) + QStringList{"prepare", "launch", "quit"}));
    }

    // While the prepare step cannot put on disk what the new instance needs, it
    // is tried again every 100 ms, at most 50 times; then nothing is started, the
    // application does not quit, and the failure is reported.
    void startsOnlyOncePrepared_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("started");
        QTest::newRow("saved at the third try") << 2 << 3 << true;
        // The limit from both sides: 49 refusals leave the 50th attempt to succeed, while in the
        // next row the 50th is refused too and ends the relaunch.
        QTest::newRow("saved at the last try") << 49 << 50 << true;
        QTest::newRow("never saved: stays") << 1000 << 50 << false;
    }
    void startsOnlyOncePrepared()
    {
        QFETCH(int, refusals);
        QFETCH(int, attempts);
        QFETCH(bool, started);
        Recorder recorder;
        recorder.refusals = refusals;
        QCoro::waitFor(performRelaunch(recorder.prepare(), recorder.failure(), recorder.system));
        QStringList expected = sleeps(0);
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            expected << QStringLiteral("prepare");
            // Pauses lie between attempts, with none after the last: three attempts give prepare,
            // sleep 100, prepare, sleep 100, prepare, and then the launch or the failure follows
            // directly.
            if (attempt < attempts)
                expected << QStringLiteral("sleep 100");
        }
        if (started)
            expected << QStringLiteral("launch") << QStringLiteral("quit");
        else
            expected << QStringLiteral("failure: not saved, %1").arg(int(SessionStore::SaveProblem::NoSpace));
        QCOMPARE(recorder.events, expected);
    }

    void failedStartReportsAndStays()
    {
        Recorder recorder;
        recorder.launchError = QStringLiteral("no such file");
        QCoro::waitFor(performRelaunch(recorder.prepare(), recorder.failure(), recorder.system));
        QCOMPARE(recorder.events, (sleeps(0) + QStringList{"prepare", "launch", "failure: not started, no such file"}));
    }

    // relaunchApp returns before anything happens and takes the prepare and recover
    // hooks as they are at the call.
    void relaunchAppUsesTheHooksOfItsCall()
    {
        Recorder recorder;
        // The launch has to fail, since the recover hook runs only when the relaunch does not
        // succeed.
        recorder.launchError = QStringLiteral("refused");
        relaunchPrepare() = [&] {
            recorder.events << QStringLiteral("prepare A");
            return true;
        };
        relaunchRecover() = [&] { recorder.events << QStringLiteral("recover A"); };
        // With both functions empty, relaunchApp() falls back on the prepare and recover hooks.
        // The B hooks are installed after this call but before the event loop runs, so any "B" in
        // the list would mean the hooks were read too late.
        relaunchApp({}, {}, recorder.system);
        QVERIFY(recorder.events.isEmpty());
        relaunchPrepare() = [&] {
            recorder.events << QStringLiteral("prepare B");
            return true;
        };
        relaunchRecover() = [&] { recorder.events << QStringLiteral("recover B"); };

        QTRY_VERIFY(recorder.events.contains(QStringLiteral("recover A")));
        QCOMPARE(recorder.events, (sleeps(0) + QStringList{"prepare A", "launch", "recover A"}));
    }

    void relaunchAppWithOwnSteps()
    {
        Recorder recorder;
        relaunchApp(recorder.prepare(), recorder.failure(), recorder.system);
        QTRY_VERIFY(recorder.events.contains(QStringLiteral("quit")));
        QCOMPARE(recorder.events, (sleeps(0) + QStringList{"prepare", "launch", "quit"}));
    }

    // The window of a relaunch opens with relaunchApp(), before anything of the
    // relaunch runs, and closes when it ends: once the new instance has been
    // started, or after a failure once whatever tells the person lets go.
    void theWindowLastsFromTheCallToTheEnd_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("told");
        QTest::newRow("new instance started") << true << false;
        QTest::newRow("not started") << false << false;
        QTest::newRow("not started, told") << false << true;
    }
    void theWindowLastsFromTheCallToTheEnd()
    {
        QFETCH(bool, started);
        QFETCH(bool, told);
        RelaunchWindow &window = RelaunchWindow::shared();
        QSignalSpy opened(&window, &RelaunchWindow::opened);
        QSignalSpy closed(&window, &RelaunchWindow::closed);
        Recorder recorder;
        if (!started)
            recorder.launchError = QStringLiteral("refused");
        std::shared_ptr<RelaunchWindow::Holder> telling;
        relaunchApp(recorder.prepare(),
                    [&](const RelaunchFailure &) {
                        recorder.events << QStringLiteral("failure");
                        // Holding what tell() returns is what keeps the window open after the
                        // relaunch has ended; without it the window closes as soon as the failure
                        // has been reported.
                        if (told)
                            telling = window.tell();
                    },
                    recorder.system);
        QVERIFY(window.isOpen());
        QVERIFY(!window.isTelling());
        QCOMPARE(opened.count(), 1);
        QVERIFY(recorder.events.isEmpty());

        QTRY_VERIFY(recorder.events.contains(started ? QStringLiteral("quit") : QStringLiteral("failure")));
        QCOMPARE(window.isOpen(), told);
        QCOMPARE(window.isTelling(), told);
        // Lets go of the telling, which closes the window at once. In the rows where nobody was
        // told the pointer is already null and the window already closed, so closed is still
        // counted once.
        telling.reset();
        QVERIFY(!window.isOpen());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(closed.count(), 1);
    }

    // Abandoned before it starts the new instance, a relaunch ends at its next
    // step without a word: nothing is started, the application does not quit,
    // no failure is reported; the token relaunchApp() returned is requested, and
    // a telling ends too.
    void anAbandonedRelaunchEndsWithoutAWord_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("waiting for the link") << "sleep 100" << QStringList{"sleep 100"};
        QTest::newRow("settling") << "sleep 300" << QStringList{"sleep 300"};
        // Abandoned in the pause after a refused save: that pause is still recorded, but no second
        // prepare follows.
        QTest::newRow("between saves") << "prepare" << QStringList{"sleep 300", "prepare", "sleep 100"};
        QTest::newRow("telling") << "failure" << (sleeps(0) + QStringList{"prepare", "launch", "failure"});
    }
    void anAbandonedRelaunchEndsWithoutAWord()
    {
        QFETCH(QString, when);
        QFETCH(QStringList, events);
        RelaunchWindow &window = RelaunchWindow::shared();
        Recorder recorder;
        // Each case needs a relaunch that reaches the step named by when: a busy link for a "sleep
        // 100" before settling, endless refusals for a pause after "prepare", a failed launch for
        // "failure".
        if (when == u"sleep 100")
            relaunchShouldWait() = [] { return true; };
        if (when == u"prepare")
            recorder.refusals = 1000;
        if (when == u"failure")
            recorder.launchError = QStringLiteral("refused");
        const auto sleep = recorder.system.sleep;
        recorder.system.sleep = [&recorder, &window, sleep, when](std::chrono::milliseconds duration) {
            // Must be worked out before sleep() is called, because that call appends its own
            // event. The first test matches the event just before this pause, as for "prepare";
            // the second matches the pause itself, as for "sleep 300". On an empty list value(-1)
            // gives an empty string, which matches no row.
            const bool abandonNow = recorder.events.value(recorder.events.size() - 1) == when
                                    || QStringLiteral("sleep %1").arg(duration.count()) == when;
            QCoro::Task<> slept = sleep(duration);
            if (abandonNow)
                window.abandon();
            return slept;
        };
        std::shared_ptr<RelaunchWindow::Holder> telling;
        bool tellingEnded = false;
        std::optional<std::stop_callback<std::function<void()>>> onEnd;
        const std::stop_token abandoned = relaunchApp(recorder.prepare(),
                                                      [&](const RelaunchFailure &) {
                                                          recorder.events << QStringLiteral("failure");
                                                          telling = window.tell();
                                                          // The callback runs inside abandon() below, on the
                                                          // same thread, so tellingEnded is set before the
                                                          // failure function returns.
                                                          onEnd.emplace(telling->stopToken(),
                                                                        [&] { tellingEnded = true; });
                                                          window.abandon();
                                                      },
                                                      recorder.system);
        QTRY_VERIFY(abandoned.stop_requested());
        // In the "telling" row the test itself still holds the window open, so waiting for it to
        // close would time out; in the other rows its closing shows that the relaunch has ended
        // and the list is complete.
        QTRY_VERIFY(!window.isOpen() || telling);
        QCOMPARE(recorder.events, events);
        QCOMPARE(tellingEnded, when == u"failure");
        onEnd.reset();
        telling.reset();
        QVERIFY(!window.isOpen());
    }

    // The real launcher: this test program is started again and records how.
    void realRelaunchStartsThisExecutable()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString record = dir.filePath(QStringLiteral("started.json"));
        qputenv(kRecordVariable, QFile::encodeName(record));
        // A failed check returns from the test at once; the guard still removes the variable then,
        // so no later child of this process takes itself for the recording one.
        const auto unset = qScopeGuard([] { qunsetenv(kRecordVariable); });

        // Only quit and sleep are replaced, so that the test program keeps running and does not
        // wait; launch stays the real one.
        RelaunchSystem system;
        bool quit = false;
        std::optional<QString> failure;
        system.quit = [&] { quit = true; };
        system.sleep = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        QCoro::waitFor(performRelaunch({}, [&](const RelaunchFailure &failed) { failure = failed.error; }, system));
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        QVERIFY(quit);

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray started = QJsonDocument::fromJson(file.readAll()).array();
        QCOMPARE(started.toVariantList(),
                 (QVariantList{QCoreApplication::applicationFilePath(), QStringLiteral("--velmyr-riapertura")}));
    }
};

int main(int argc, char **argv)
{
    // Has to come before the test runner: the child inherits the variable and would otherwise go
    // on to the tests instead of recording its start. Recording needs no QCoreApplication.
    const QString record = qEnvironmentVariable(kRecordVariable);
    if (!record.isEmpty())
        return recordStart(argc, argv, record);

    QCoreApplication app(argc, argv);
    TestRelaunch test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_relaunch.moc"
