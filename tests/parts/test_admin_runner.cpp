#include "parts/admin_runner.h"

#include "support/task_runner.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

Q_DECLARE_METATYPE(AdminResult)

namespace {

using namespace std::chrono_literals;
using Clock = AdminRunner::Clock;

const QString scriptPath = QStringLiteral(VELMYR_SOURCE_DIR "/resources/scripts/verifiche-avanzate.sh");

AdminResult declined(const QString &reason)
{
    return AdminDeclined{reason};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a program to its end; its exit status and output.
std::pair<int, QString> runProgram(const QString &program, const QStringList &arguments)
{
    const auto child = ChildProcess::create(program, arguments);
    try {
        child->start();
    } catch (const std::system_error &error) {
        return {-1, QString::fromLocal8Bit(error.what())};
    }
    const ChildProcess::Result result = child->wait();
    return {result.exitStatus, QString::fromUtf8(result.output)};
}

// A clock the test moves by hand, and a sleep that records what it was asked
// and returns at once, or, while held, once the test lets it go.
struct ManualTime {
    std::atomic<Clock::rep> ticks{std::chrono::duration_cast<Clock::duration>(1000s).count()};
    std::mutex lock;
    std::condition_variable released;
    bool held = false;
    std::vector<Clock::duration> sleeps;

    Clock::time_point now() const { return Clock::time_point(Clock::duration(ticks.load())); }
    void advance(Clock::duration by) { ticks += by.count(); }
    void sleep(Clock::duration duration)
    {
        std::unique_lock guard(lock);
        sleeps.push_back(duration);
        released.wait(guard, [this] { return !held; });
    }
    void hold(bool on)
    {
        {
            const std::lock_guard guard(lock);
            held = on;
        }
        released.notify_all();
    }
    std::vector<Clock::duration> recordedSleeps()
    {
        const std::lock_guard guard(lock);
        return sleeps;
    }
};

// Launches /bin/sh with a command of the test in place of osascript, and keeps
// the children it made.
struct ShellLauncher {
    std::mutex lock;
    QString command;
    std::vector<std::shared_ptr<ChildProcess>> children;

    std::shared_ptr<ChildProcess> latest()
    {
        const std::lock_guard guard(lock);
        return children.empty() ? nullptr : children.back();
    }
    std::shared_ptr<ChildProcess> at(std::size_t index)
    {
        const std::lock_guard guard(lock);
        return index < children.size() ? children[index] : nullptr;
    }
    std::size_t count()
    {
        const std::lock_guard guard(lock);
        return children.size();
    }
};

AdminRunner::Hooks hooksWith(const std::shared_ptr<ShellLauncher> &shell, const std::shared_ptr<ManualTime> &time)
{
    AdminRunner::Hooks hooks;
    hooks.launcher = [shell](const QString &, const QString &) {
        const std::lock_guard guard(shell->lock);
        auto child = ChildProcess::create(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shell->command});
        child->setKillDelay(200ms);
        shell->children.push_back(child);
        return child;
    };
    hooks.now = [time] { return time->now(); };
    hooks.sleep = [time](Clock::duration duration) { time->sleep(duration); };
    return hooks;
}

// A runner whose administrator child is /bin/sh with `command`, on the manual clock.
struct ShellRunner {
    explicit ShellRunner(const QString &command)
    {
        shell->command = command;
    }

    std::shared_ptr<ShellLauncher> shell = std::make_shared<ShellLauncher>();
    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    AdminRunner runner{hooksWith(shell, time)};
};

std::optional<AdminResult> runToEnd(AdminRunner &runner, std::stop_token stop = {})
{
    const auto outcome = runTask(runner.run(QStringLiteral("prompt"), std::move(stop)), 20000);
    return outcome->value;
}

// Waits until the launcher's latest child is running.
bool childRunning(ShellLauncher &shell, std::size_t count)
{
    return QTest::qWaitFor([&] {
        const auto child = shell.latest();
        return shell.count() == count && child && child->isRunning();
    }, 10000);
}

} // namespace

class TestAdminRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(Q_OS_LINUX)
        // On one processor, as a machine with one free processor is: the
        // runner must not count on more threads than runs at once.
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        int first = 0;
        while (!CPU_ISSET(first, &allowed))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
        QCOMPARE(QThread::idealThreadCount(), 1);
#endif
    }

    void shippedScriptMatchesItsDigest()
    {
        // Changing the script without changing the digest in the source fails here.
        const QByteArray source = fileBytes(scriptPath);
        QVERIFY(!source.isEmpty());
        QCOMPARE(AdminRunner::sha256Hex(source), QString::fromLatin1(AdminRunner::expectedDigest));
        QCOMPARE(AdminRunner::shippedScript(), std::optional(source));
    }

    void scriptPassesShellChecks_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sh -n") << QStringLiteral("/bin/sh") << QStringList{QStringLiteral("-n"), scriptPath};
        QTest::newRow("shellcheck") << QStringLiteral("/usr/bin/shellcheck")
                                    << QStringList{QStringLiteral("--shell=sh"), scriptPath};
    }

    void scriptPassesShellChecks()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const auto [status, output] = runProgram(program, arguments);
        QVERIFY2(status == 0, qPrintable(output));
    }

    void scriptRunsHereAndReports()
    {
        // The shipped script, unprivileged, through /bin/sh as osascript would hand it over.
        AdminRunner::Hooks hooks;
        std::atomic<int> launches = 0;
        QString prompt;
        hooks.launcher = [&](const QString &script, const QString &shownPrompt) {
            ++launches;
            prompt = shownPrompt;
            return ChildProcess::create(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        };
        AdminRunner runner(hooks);
        const auto outcome = runTask(runner.run(QStringLiteral("Velmyr chiede")), 60000);
        QVERIFY(outcome->value);
        const AdminReport *report = adminReport(*outcome->value);
        QVERIFY(report);
        const auto [status, machine] = runProgram(QStringLiteral("/usr/bin/uname"), {QStringLiteral("-m")});
        QCOMPARE(status, 0);
        QCOMPARE(report->arch, machine.trimmed());
        QVERIFY(report->complete);
        QCOMPARE(launches.load(), 1);
        QCOMPARE(prompt, QStringLiteral("Velmyr chiede"));
    }

    void refusesAnAlteredScript_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("script");
        QTest::addColumn<QString>("digest");

        const QByteArray shipped = fileBytes(scriptPath);
        QByteArray altered = shipped;
        altered[altered.size() / 2] = altered[altered.size() / 2] ^ 1;
        const QByteArray notUtf8("echo \xff\n");
        QTest::newRow("missing") << std::optional<QByteArray>() << QString::fromLatin1(AdminRunner::expectedDigest);
        QTest::newRow("one byte changed")
            << std::optional(altered) << QString::fromLatin1(AdminRunner::expectedDigest);
        QTest::newRow("digest in capitals")
            << std::optional(shipped) << QString::fromLatin1(AdminRunner::expectedDigest).toUpper();
        QTest::newRow("not UTF-8") << std::optional(notUtf8) << AdminRunner::sha256Hex(notUtf8);
    }

    void refusesAnAlteredScript()
    {
        QFETCH(std::optional<QByteArray>, script);
        QFETCH(QString, digest);
        AdminRunner::Hooks hooks;
        hooks.loadScript = [script] { return script; };
        hooks.expectedDigest = digest;
        bool launched = false;
        hooks.launcher = [&launched](const QString &, const QString &) {
            launched = true;
            return ChildProcess::create(QStringLiteral("/bin/true"), {});
        };
        AdminRunner runner(hooks);
        QCOMPARE(runToEnd(runner), std::optional(declined(AdminDeclined::scriptInvalid)));
        QVERIFY(!launched);
    }

#if !defined(Q_OS_MACOS)
    void neverEscalatesOutsideMacOS()
    {
        AdminRunner runner;
        QCOMPARE(runToEnd(runner), std::optional(declined(AdminDeclined::checksFailed)));
    }
#endif

    void buildsTheOsascriptArguments()
    {
        const QStringList arguments = AdminRunner::arguments(QStringLiteral("echo 'x'"), QStringLiteral("Prompt"));
        QCOMPARE(arguments.size(), 8);
        QCOMPARE(arguments.mid(0, 3), (QStringList{QStringLiteral("-e"), QStringLiteral("on run argv"),
                                                   QStringLiteral("-e")}));
        QCOMPARE(arguments.at(3).size(), 152);
        QVERIFY(arguments.at(3).startsWith(QStringLiteral("do shell script \"/bin/sh -c \" & quoted form of")));
        QCOMPARE(arguments.mid(4), (QStringList{QStringLiteral("-e"), QStringLiteral("end run"),
                                                QStringLiteral("echo 'x'"), QStringLiteral("Prompt")}));
    }

    void interpretsTheChild_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<AdminResult>("expected");

        AdminReport bare;
        bare.arch = QStringLiteral("arm64");
        QTest::newRow("dialog cancelled")
            << 1 << QStringLiteral("execution error: User canceled. (-128)") << declined(AdminDeclined::passwordNotEntered);
        QTest::newRow("cancel in any case") << 1 << QStringLiteral("CANCELLED") << declined(AdminDeclined::passwordNotEntered);
        QTest::newRow("italian dialog") << 1 << QStringLiteral("Operazione annullata") << declined(AdminDeclined::passwordNotEntered);
        QTest::newRow("authorisation refused") << 1 << QStringLiteral("error -60005")
                                               << declined(AdminDeclined::passwordNotEntered);
        QTest::newRow("not authorized") << 1 << QStringLiteral("Not authorized to send Apple events")
                                        << declined(AdminDeclined::passwordNotEntered);
        QTest::newRow("other failure") << 2 << QStringLiteral("sh: syntax error") << declined(AdminDeclined::checksFailed);
        QTest::newRow("success without arch") << 0 << QStringLiteral("==VELMYR fine==\n")
                                              << declined(AdminDeclined::checksFailed);
        QTest::newRow("arch marker is case-sensitive") << 0 << QStringLiteral("==velmyr arch==\narm64")
                                                       << declined(AdminDeclined::checksFailed);
        QTest::newRow("arch alone is a report") << 0 << QStringLiteral("==VELMYR arch==\n  arm64\n") << AdminResult(bare);
    }

    void interpretsTheChild()
    {
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(AdminResult, expected);
        QCOMPARE(AdminRunner::interpret(status, output), expected);
    }

    void cancelBeforeLaunchNeverStartsTheChild()
    {
        QTemporaryDir folder;
        ShellRunner bench(QStringLiteral("echo launched > '%1/marker'").arg(folder.path()));
        auto &[shell, time, runner] = bench;
        std::stop_source stop;
        stop.request_stop();
        QCOMPARE(runToEnd(runner, stop.get_token()), std::optional(declined(AdminDeclined::cancelled)));
        QCOMPARE(shell->count(), 1u);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("marker"))));
    }

    void cancelStopsAChildThatIgnoresTheTerminateSignal()
    {
        ShellRunner bench(QStringLiteral("trap '' TERM; while :; do sleep 0.05; done"));
        auto &[shell, time, runner] = bench;
        std::stop_source stop;
        auto outcome = startTask(runner.run(QStringLiteral("prompt"), stop.get_token()));
        QVERIFY(childRunning(*shell, 1));
        stop.request_stop();
        QVERIFY(QTest::qWaitFor([&] { return outcome->finished; }, 10000));
        QCOMPARE(outcome->value, std::optional(declined(AdminDeclined::cancelled)));
        QVERIFY(!shell->latest()->isRunning());
    }

    void gapAfterAStoppedChildOnly()
    {
        ShellRunner bench{QString()};
        auto &[shell, time, runner] = bench;

        // A run that ends normally leaves no gap.
        shell->command = QStringLiteral("echo '==VELMYR arch=='; echo '  arm64'");
        for (int run = 0; run < 2; ++run) {
            const std::optional<AdminResult> result = runToEnd(runner);
            QVERIFY(result && adminReport(*result));
        }
        QCOMPARE(time->recordedSleeps().size(), 0u);

        // A stopped run: the next launch waits out what is left of 2.6 s.
        shell->command = QStringLiteral("sleep 30");
        std::stop_source stop;
        auto stopped = startTask(runner.run(QStringLiteral("prompt"), stop.get_token()));
        QVERIFY(childRunning(*shell, 3));
        stop.request_stop();
        QVERIFY(QTest::qWaitFor([&] { return stopped->finished; }, 10000));
        QCOMPARE(stopped->value, std::optional(declined(AdminDeclined::cancelled)));

        time->advance(1s);
        shell->command = QStringLiteral("exit 0");
        QCOMPARE(runToEnd(runner), std::optional(declined(AdminDeclined::checksFailed)));
        QCOMPARE(time->recordedSleeps(), (std::vector<Clock::duration>{1600ms}));

        // A clock that went back never stretches the gap beyond 2.6 s.
        time->advance(-3600s);
        QCOMPARE(runToEnd(runner), std::optional(declined(AdminDeclined::checksFailed)));
        QCOMPARE(time->recordedSleeps(), (std::vector<Clock::duration>{1600ms, 2600ms}));

        // Long enough after it, nothing to wait.
        time->advance(3600s + 3s);
        QCOMPARE(runToEnd(runner), std::optional(declined(AdminDeclined::checksFailed)));
        QCOMPARE(time->recordedSleeps().size(), 2u);
    }

    void aNewRunStopsTheOlderChild()
    {
        ShellRunner bench(QStringLiteral("sleep 30"));
        auto &[shell, time, runner] = bench;
        auto older = startTask(runner.run(QStringLiteral("prompt")));
        QVERIFY(childRunning(*shell, 1));

        shell->command = QStringLiteral("exit 0");
        auto newer = startTask(runner.run(QStringLiteral("prompt")));
        QVERIFY(QTest::qWaitFor([&] { return older->finished && newer->finished; }, 10000));
        QCOMPARE(older->value, std::optional(declined(AdminDeclined::cancelled)));
        QCOMPARE(newer->value, std::optional(declined(AdminDeclined::checksFailed)));
        // The older child was gone before the newer one waited out the whole gap.
        QCOMPARE(time->recordedSleeps(), (std::vector<Clock::duration>{2600ms}));
    }

    void aNewRunStopsAnOlderChildBeforeItsLaunch()
    {
        QTemporaryDir folder;
        const QString marker = folder.filePath(QStringLiteral("marker"));
        ShellRunner bench(QStringLiteral("sleep 30"));
        const auto &shell = bench.shell;
        const auto &time = bench.time;
        auto &runner = bench.runner;
        // A stopped run, so that the next one waits out the gap before its launch.
        std::stop_source stop;
        auto stopped = startTask(runner.run(QStringLiteral("prompt"), stop.get_token()));
        QVERIFY(childRunning(*shell, 1));
        stop.request_stop();
        QVERIFY(QTest::qWaitFor([&] { return stopped->finished; }, 10000));

        // The older run is held in that wait, its child not yet launched...
        time->hold(true);
        const auto letGo = qScopeGuard([&time] { time->hold(false); });
        shell->command = QStringLiteral("echo launched > '%1'; sleep 30").arg(marker);
        auto older = startTask(runner.run(QStringLiteral("prompt")));
        QVERIFY(QTest::qWaitFor([&] { return time->recordedSleeps().size() == 1; }, 10000));
        // ...when a newer run asks it to stop.
        shell->command = QStringLiteral("exit 0");
        auto newer = startTask(runner.run(QStringLiteral("prompt")));
        QVERIFY(QTest::qWaitFor([&] { return shell->count() == 3 && shell->at(1)->stopRequested(); }, 10000));
        time->hold(false);

        QVERIFY(QTest::qWaitFor([&] { return older->finished && newer->finished; }, 10000));
        QCOMPARE(older->value, std::optional(declined(AdminDeclined::cancelled)));
        QCOMPARE(newer->value, std::optional(declined(AdminDeclined::checksFailed)));
        QVERIFY(!shell->at(1)->hasEnded());
        QVERIFY(!QFile::exists(marker));
    }

    void aRunnerEndsAfterItsRuns()
    {
        auto bench = std::make_unique<ShellRunner>(QStringLiteral("sleep 30"));
        auto outcome = startTask(bench->runner.run(QStringLiteral("prompt")));
        QVERIFY(childRunning(*bench->shell, 1));
        const std::shared_ptr<ChildProcess> child = bench->shell->latest();
        bench.reset();
        QVERIFY(child->hasEnded());
        QVERIFY(QTest::qWaitFor([&] { return outcome->finished; }, 10000));
        QCOMPARE(outcome->value, std::optional(declined(AdminDeclined::cancelled)));
    }

    void stoppingAllChildrenAtQuitCancelsTheRun()
    {
        ShellRunner bench(QStringLiteral("sleep 30"));
        auto &[shell, time, runner] = bench;
        auto outcome = startTask(runner.run(QStringLiteral("prompt")));
        QVERIFY(childRunning(*shell, 1));
        ChildProcess::terminateAll(1s);
        QVERIFY(QTest::qWaitFor([&] { return outcome->finished; }, 10000));
        QCOMPARE(outcome->value, std::optional(declined(AdminDeclined::cancelled)));
    }
};

QTEST_GUILESS_MAIN(TestAdminRunner)
#include "test_admin_runner.moc"
