#include "system/child_process.h"
#include "system/command_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QString shell = QStringLiteral("/bin/sh");

// `parameters` are the script's "$1", "$2"...
std::optional<QString> runShell(const QString &script,
                                std::optional<std::chrono::milliseconds> limit = 30s,
                                std::stop_token stop = {},
                                const QStringList &parameters = {})
{
    return runCommand(shell, QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + parameters, limit,
                      stop);
}

// A time limit that a shell's first line of output beats even on a machine
// busy with other work.
constexpr std::chrono::milliseconds printedWithin = 3s;

// A tool that runs until it is stopped. `start` comes first; then the tool
// waits, and the terminate signal makes it write the file named by "$1" and
// end on its own. A tool that gets only the kill signal leaves no such file.
// (The shell's report of the sleep that the signal ended goes nowhere.)
QString untilTerminated(const QString &start)
{
    return QStringLiteral("trap 'echo > \"$1\"; exit 0' TERM; %1\nwhile :; do sleep 1; done 2>/dev/null").arg(start);
}

std::shared_ptr<ChildProcess> shellChild(const QString &script, const QStringList &extra = {})
{
    return ChildProcess::create(shell, QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + extra);
}

// The descriptors open in this process, without the one used to list them.
QSet<int> openDescriptors()
{
    QSet<int> descriptors;
    DIR *directory = ::opendir("/proc/self/fd");
    if (!directory)
        return descriptors;
    while (const dirent *entry = ::readdir(directory)) {
        bool isNumber = false;
        const int descriptor = QByteArray(entry->d_name).toInt(&isNumber);
        if (isNumber && descriptor != ::dirfd(directory))
            descriptors.insert(descriptor);
    }
    ::closedir(directory);
    return descriptors;
}

// Whether no process `pid` runs any more (gone, or a zombie nobody reaped yet).
bool processEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName >= 0 && line.mid(afterName + 2, 1) == "Z";
}

// The process identifier written in `path`, once it is there.
pid_t pidFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool isNumber = false;
    const pid_t pid = pid_t(file.readAll().trimmed().toInt(&isNumber));
    return isNumber ? pid : -1;
}

// Ends and collects a child that a failed check left running or not waited
// for, so that later tests start clean.
class StopOnExit
{
public:
    explicit StopOnExit(const std::shared_ptr<ChildProcess> &child) : m_child(child) {}
    ~StopOnExit()
    {
        const std::shared_ptr<ChildProcess> child = m_child.lock();
        if (!child || !QTest::currentTestFailed())
            return;
        if (child->isRunning())
            ChildProcess::terminateAll(0ms);
        child->wait();
    }

private:
    std::weak_ptr<ChildProcess> m_child;
};

} // namespace

namespace QTest {
template<>
char *toString(const std::optional<QString> &value)
{
    return value ? QTest::toString(*value) : qstrdup("nothing");
}
} // namespace QTest

class TestCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void returnsCombinedOutput_data();
    void returnsCombinedOutput();
    void decodesInvalidUtf8WithReplacement_data();
    void decodesInvalidUtf8WithReplacement();
    void refusesWithoutStartingAChild_data();
    void refusesWithoutStartingAChild();

    void timeLimitStopsChildAndKeepsPartialOutput();
    void childIgnoringTerminateIsKilledAfterGrace();
    void drainsLargeOutputWithoutWaiting();
    void descendantHoldingPipeDoesNotHoldTheCall();
    void cancellationFromAnotherThreadGivesNothing();
    void childClosingItsOutputEarlyIsStillWaitedFor();
    void stoppedToolTakesItsHelpersAlong_data();
    void stoppedToolTakesItsHelpersAlong();
    void keepsOutputUpToTheLimitAndDrainsTheRest();
    void waitLooksAtItsStopPredicateEveryTenthOfASecond();
    void limitAndCancellationAreNoticedPromptly_data();
    void limitAndCancellationAreNoticedPromptly();

    void waitReportsExitStatus_data();
    void waitReportsExitStatus();
    void environmentOverridesSetAndRemoveVariables();
    void stopAskedTwiceSignalsOnce();
    void terminateAllWithoutChildrenReturnsAtOnce();
    void terminateAllStopsRunningCommands();
    void terminateAllKillsChildIgnoringTerminate();

    void childSeesOnlyStandardDescriptors_data();
    void childSeesOnlyStandardDescriptors();
    void concurrentRunsEachGetTheirOwnOutput();
    void ownDescriptorsAreClosedOnExec_data();
    void ownDescriptorsAreClosedOnExec();
    void childStartsWithDefaultSignalHandling();

private:
    QTemporaryDir m_dir;
};

void TestCommandRunner::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A locale the runner must override, and a variable it must pass on.
    qputenv("LANG", "it_IT.UTF-8");
    qputenv("LC_ALL", "it_IT.UTF-8");
    qputenv("LANGUAGE", "it"); // a name that begins like an overridden one
    qputenv("VELMYR_RUNNER_PROBE", "inherited");
}

void TestCommandRunner::cleanup()
{
    QCOMPARE(ChildProcess::registeredCount(), std::size_t(0));
}

void TestCommandRunner::returnsCombinedOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing printed") << "exit 0" << "";
    QTest::newRow("failure status") << "echo broken; exit 1" << "broken\n";
    QTest::newRow("error stream in arrival order")
        << "echo a; echo b >&2; echo c; echo d >&2; exit 3" << "a\nb\nc\nd\n";
    QTest::newRow("C locale, rest inherited")
        << "echo \"$LANG $LC_ALL $LANGUAGE $VELMYR_RUNNER_PROBE\"" << "C C it inherited\n";
    QTest::newRow("standard input is the null device")
        << "readlink /proc/$$/fd/0; if read line; then echo data; else echo eof; fi"
        << "/dev/null\neof\n";
}

void TestCommandRunner::returnsCombinedOutput()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    const std::optional<QString> output = runShell(script);
    QVERIFY(output.has_value());
    QCOMPARE(*output, expected);
}

void TestCommandRunner::decodesInvalidUtf8WithReplacement_data()
{
    QTest::addColumn<QString>("bytes"); // printf format with octal escapes
    QTest::addColumn<QString>("expected");

    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("valid multibyte kept") << "\\342\\202\\254 \\360\\237\\230\\200"
                                          << QString::fromUtf8("\xE2\x82\xAC \xF0\x9F\x98\x80");
    QTest::newRow("stray byte") << "a\\377b" << "a" + r + "b";
    QTest::newRow("truncated sequence is one replacement") << "\\342\\202A" << r + "A";
    QTest::newRow("truncated four-byte sequence") << "a\\360\\237\\230b" << "a" + r + "b";
    QTest::newRow("overlong form") << "\\300\\200" << r + r;
    QTest::newRow("encoded surrogate") << "\\355\\240\\200" << r + r + r;
    QTest::newRow("truncated at the end") << "ok\\342\\202" << "ok" + r;
}

void TestCommandRunner::decodesInvalidUtf8WithReplacement()
{
    QFETCH(QString, bytes);
    QFETCH(QString, expected);

    QCOMPARE(runShell(QStringLiteral("printf '%1'").arg(bytes)), std::optional<QString>(expected));
}

void TestCommandRunner::refusesWithoutStartingAChild_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("cancelled");

    const QString marker = m_dir.filePath(QStringLiteral("started"));
    const QString script = QStringLiteral("touch '%1'\n").arg(marker);
    const auto writeFile = [this](const QString &name, const QByteArray &text,
                                  QFile::Permissions permissions) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        file.setPermissions(permissions);
        return path;
    };
    const QString notExecutable = writeFile(QStringLiteral("plain.sh"),
                                            "#!/bin/sh\n" + script.toUtf8(),
                                            QFile::ReadOwner | QFile::WriteOwner);
    const QString notAProgram = writeFile(QStringLiteral("no-interpreter"), script.toUtf8(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("absent")) << QStringList() << false;
    QTest::newRow("not executable") << notExecutable << QStringList() << false;
    QTest::newRow("directory") << m_dir.path() << QStringList() << false;
    QTest::newRow("launch fails") << notAProgram << QStringList() << false;
    QTest::newRow("cancelled before launch")
        << shell << QStringList{QStringLiteral("-c"), script} << true;
}

void TestCommandRunner::refusesWithoutStartingAChild()
{
    QFETCH(QString, path);
    QFETCH(QStringList, arguments);
    QFETCH(bool, cancelled);

    std::stop_source source;
    if (cancelled)
        source.request_stop();
    const QString marker = m_dir.filePath(QStringLiteral("started"));
    QFile::remove(marker);

    QVERIFY(!runCommand(path, arguments, 30s, source.get_token()).has_value());
    QVERIFY(!QFile::exists(marker));
}

void TestCommandRunner::timeLimitStopsChildAndKeepsPartialOutput()
{
    const QString terminated = m_dir.filePath(QStringLiteral("limit-terminated"));
    QFile::remove(terminated);
    QCOMPARE(runShell(untilTerminated(QStringLiteral("echo start")), printedWithin, {}, {terminated}),
             std::optional<QString>(QStringLiteral("start\n")));
    QTRY_VERIFY2(QFile::exists(terminated), "the limit should have sent the terminate signal");
}

void TestCommandRunner::childIgnoringTerminateIsKilledAfterGrace()
{
    // Left alone it would note in "$1" that it lived out its sleep.
    const QString livedOut = m_dir.filePath(QStringLiteral("lived-out"));
    QFile::remove(livedOut);
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(runShell(QStringLiteral("trap '' TERM; echo partial; sleep 30; echo > \"$1\""), printedWithin, {},
                      {livedOut}),
             std::optional<QString>(QStringLiteral("partial\n")));
    // Limit, then two seconds of grace before the kill signal.
    QVERIFY(elapsed.elapsed() >= std::chrono::milliseconds(printedWithin + 2s).count());
    QVERIFY2(!QFile::exists(livedOut), "the kill signal should have ended it");
}

void TestCommandRunner::drainsLargeOutputWithoutWaiting()
{
    constexpr int size = 6 * 1024 * 1024; // far more than a pipe holds
    const auto child = shellChild(QStringLiteral("head -c %1 /dev/zero | tr '\\0' x").arg(size));
    const StopOnExit stopOnExit(child);
    child->start();
    // Nobody is in wait() yet, and still the child can write everything and end.
    QTRY_VERIFY_WITH_TIMEOUT(!child->isRunning(), 20000);

    const ChildProcess::Result result = child->wait();
    QCOMPARE(result.exitStatus, 0);
    QCOMPARE(result.output.size(), qsizetype(size));
    QCOMPARE(result.output.count('x'), qsizetype(size));

    const std::optional<QString> viaRunner =
        runShell(QStringLiteral("head -c %1 /dev/zero | tr '\\0' y").arg(size));
    QVERIFY(viaRunner.has_value());
    QCOMPARE(viaRunner->size(), qsizetype(size));
}

void TestCommandRunner::descendantHoldingPipeDoesNotHoldTheCall()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<QString> output = runShell(QStringLiteral("sleep 30 & echo $!"));
    const qint64 took = elapsed.elapsed();

    QVERIFY(output.has_value());
    bool isNumber = false;
    const pid_t descendant = pid_t(output->trimmed().toInt(&isNumber));
    QVERIFY2(isNumber, qPrintable(*output));
    ::kill(descendant, SIGKILL);
    QVERIFY2(took < 5000, "the call should give up on the end of data after half a second");
}

void TestCommandRunner::cancellationFromAnotherThreadGivesNothing()
{
    std::stop_source source;
    std::optional<QString> output = QStringLiteral("not run");
    const QString terminated = m_dir.filePath(QStringLiteral("cancel-terminated"));
    const QString printed = m_dir.filePath(QStringLiteral("printed"));
    QFile::remove(terminated);
    QFile::remove(printed);
    std::thread worker([&] {
        output = runShell(untilTerminated(QStringLiteral("echo read; touch \"$2\"")), std::nullopt,
                          source.get_token(), {terminated, printed});
    });
    QTRY_VERIFY(QFile::exists(printed)); // the output is there: it is dropped all the same
    source.request_stop();
    worker.join();

    QVERIFY(!output.has_value());
    QTRY_VERIFY2(QFile::exists(terminated), "the cancellation should have sent the terminate signal");
}

void TestCommandRunner::childClosingItsOutputEarlyIsStillWaitedFor()
{
    // The end of the output is not the end of the child: its exit status still counts...
    const auto child = shellChild(QStringLiteral("echo early; exec >&- 2>&-; sleep 0.3; exit 5"));
    child->start();
    const ChildProcess::Result result = child->wait();
    QCOMPARE(result.exitStatus, 5);
    QCOMPARE(result.output, QByteArray("early\n"));

    // ...and so does the time limit.
    const QString terminated = m_dir.filePath(QStringLiteral("closed-terminated"));
    QFile::remove(terminated);
    QCOMPARE(runShell(untilTerminated(QStringLiteral("echo early; exec >&- 2>&-")), printedWithin, {}, {terminated}),
             std::optional<QString>(QStringLiteral("early\n")));
    QTRY_VERIFY2(QFile::exists(terminated), "the limit should have sent the terminate signal");
}

void TestCommandRunner::stoppedToolTakesItsHelpersAlong_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<bool>("cancel");

    QTest::newRow("time limit") << "sleep 30" << false;
    QTest::newRow("cancelled") << "sleep 30" << true;
    QTest::newRow("helper ignoring the terminate signal") << "sh -c \"trap '' TERM; exec sleep 30\"" << false;
}

void TestCommandRunner::stoppedToolTakesItsHelpersAlong()
{
    QFETCH(QString, helper);
    QFETCH(bool, cancel);
    const QString pidFile = m_dir.filePath(QStringLiteral("helper-pid"));
    QFile::remove(pidFile);
    const QString script = helper + QStringLiteral(" & echo $! > \"$1\"; wait");

    std::stop_source source;
    std::optional<QString> output;
    std::thread worker([&] {
        output = runCommand(shell, {QStringLiteral("-c"), script, QStringLiteral("sh"), pidFile},
                            cancel ? std::nullopt : std::optional(300ms), source.get_token());
    });
    QTRY_VERIFY(pidFromFile(pidFile) > 0);
    const pid_t helperPid = pidFromFile(pidFile);
    if (cancel)
        source.request_stop();
    worker.join();

    const bool ended = QTest::qWaitFor([helperPid] { return processEnded(helperPid); }, 5000);
    if (!ended)
        ::kill(helperPid, SIGKILL);
    QVERIFY2(ended, "the helper outlived the tool that started it");
    QCOMPARE(output.has_value(), !cancel);
}

void TestCommandRunner::keepsOutputUpToTheLimitAndDrainsTheRest()
{
    QCOMPARE(ChildProcess::defaultOutputLimit, qsizetype(64 * 1024 * 1024));

    const auto child = shellChild(QStringLiteral("head -c 3000000 /dev/zero | tr '\\0' x; echo done >&2"));
    const StopOnExit stopOnExit(child);
    child->setOutputLimit(1000);
    child->start();
    // Far more than the limit and than a pipe holds, and still the child ends.
    QTRY_VERIFY_WITH_TIMEOUT(!child->isRunning(), 20000);
    const ChildProcess::Result result = child->wait();
    QCOMPARE(result.exitStatus, 0);
    QCOMPARE(result.output, QByteArray(1000, 'x'));
}

void TestCommandRunner::waitLooksAtItsStopPredicateEveryTenthOfASecond()
{
    const auto child = shellChild(QStringLiteral("exec sleep 30"));
    const StopOnExit stopOnExit(child);
    child->start();
    QElapsedTimer elapsed;
    elapsed.start();
    int questions = 0;
    child->wait([&] {
        ++questions;
        return elapsed.elapsed() >= 1000;
    });
    // About ten questions in the first second; a slower pace lets a limit or a
    // cancellation wait longer than it should.
    QVERIFY2(questions >= 6, qPrintable(QString::number(questions)));
}

void TestCommandRunner::limitAndCancellationAreNoticedPromptly_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("time limit") << false;
    QTest::newRow("cancelled") << true;
}

void TestCommandRunner::limitAndCancellationAreNoticedPromptly()
{
    QFETCH(bool, cancel);
    constexpr auto stopAfter = 400ms;
    std::stop_source source;
    QElapsedTimer elapsed;
    elapsed.start();
    std::thread worker([&] {
        runShell(QStringLiteral("exec sleep 30"), cancel ? std::nullopt : std::optional(stopAfter),
                 source.get_token());
    });
    if (cancel) {
        QTest::qWait(int(stopAfter.count()));
        source.request_stop();
    }
    worker.join();
    // Noticed within a slice (0.1 s), then a child that ends at the terminate
    // signal; generous for slow machines.
    const qint64 late = elapsed.elapsed() - stopAfter.count();
    QVERIFY2(late < 700, qPrintable(QString::number(late)));
}

void TestCommandRunner::waitReportsExitStatus_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");

    QTest::newRow("exit code") << "exit 3" << 3;
    QTest::newRow("ended by a signal") << "kill -KILL $$" << int(SIGKILL);
    // The end of the output comes well before the exit.
    QTest::newRow("exit after the output ends") << "exec >&- 2>&-; sleep 0.3; exit 5" << 5;
    QTest::newRow("exit after a slice of output") << "echo start; sleep 0.25; echo end; exit 6" << 6;
}

void TestCommandRunner::waitReportsExitStatus()
{
    QFETCH(QString, script);
    QFETCH(int, status);

    const auto child = shellChild(script);
    child->start();
    const ChildProcess::Result result = child->wait();
    QCOMPARE(result.exitStatus, status);
    QVERIFY(!result.stopRequested);

    // Read and reaped in place, by the calling thread.
    const ChildProcess::Result inPlace = shellChild(script)->run();
    QCOMPARE(inPlace.exitStatus, status);
    QVERIFY(!inPlace.stopRequested);
}

void TestCommandRunner::environmentOverridesSetAndRemoveVariables()
{
    qputenv("VELMYR_REPLACED", "old");
    qputenv("VELMYR_REMOVED", "present");
    const auto child = ChildProcess::create(
        shell,
        {QStringLiteral("-c"),
         QStringLiteral("echo \"$VELMYR_REPLACED|${VELMYR_REMOVED-unset}|$VELMYR_ADDED|$VELMYR_RUNNER_PROBE\"")},
        {"VELMYR_REPLACED=new", "VELMYR_REMOVED", "VELMYR_ADDED=added", "VELMYR_RUNNER"});
    const QByteArray output = child->run().output;
    qunsetenv("VELMYR_REPLACED");
    qunsetenv("VELMYR_REMOVED");
    // A bare name removes that variable only, not those whose names begin with it.
    QCOMPARE(output, QByteArray("new|unset|added|inherited\n"));
}

void TestCommandRunner::stopAskedTwiceSignalsOnce()
{
    const QString ready = m_dir.filePath(QStringLiteral("trap-ready"));
    const QString handled = m_dir.filePath(QStringLiteral("trap-handled"));
    QFile::remove(ready);
    QFile::remove(handled);
    const auto child = shellChild(
        QStringLiteral("trap 'echo TERM; echo >> \"$2\"' TERM; touch \"$1\"; while :; do sleep 0.05; done"),
        {ready, handled});
    const StopOnExit stopOnExit(child);
    child->setKillDelay(800ms);
    child->start();
    QTRY_VERIFY(QFile::exists(ready));

    // By the time limit; then, once the child has seen that signal, by another
    // caller and by the stop at quit.
    child->requestStop();
    QTRY_VERIFY(QFile::exists(handled));
    child->requestStop();
    ChildProcess::terminateAll(5s);

    const ChildProcess::Result result = child->wait();
    QCOMPARE(result.output.count("TERM"), qsizetype(1));
    QVERIFY(result.stopRequested);
    QCOMPARE(result.exitStatus, int(SIGKILL)); // the trap kept it alive until the kill
}

void TestCommandRunner::terminateAllWithoutChildrenReturnsAtOnce()
{
    QElapsedTimer elapsed;
    elapsed.start();
    ChildProcess::terminateAll(30s);
    QVERIFY(elapsed.elapsed() < 15000);
}

void TestCommandRunner::terminateAllStopsRunningCommands()
{
    std::optional<QString> first;
    std::optional<QString> second;
    const QString firstPrinted = m_dir.filePath(QStringLiteral("one"));
    const QString secondPrinted = m_dir.filePath(QStringLiteral("two"));
    const QString firstTerminated = m_dir.filePath(QStringLiteral("one-terminated"));
    const QString secondTerminated = m_dir.filePath(QStringLiteral("two-terminated"));
    for (const QString &file : {firstPrinted, secondPrinted, firstTerminated, secondTerminated})
        QFile::remove(file);
    std::thread firstWorker([&] {
        first = runShell(untilTerminated(QStringLiteral("echo one; touch \"$2\"")), std::nullopt, {},
                         {firstTerminated, firstPrinted});
    });
    std::thread secondWorker([&] {
        second = runShell(untilTerminated(QStringLiteral("echo two; touch \"$2\"")), 60s, {},
                          {secondTerminated, secondPrinted});
    });
    QTRY_VERIFY(QFile::exists(firstPrinted) && QFile::exists(secondPrinted));

    // The window is far longer than the children take to go.
    QElapsedTimer elapsed;
    elapsed.start();
    ChildProcess::terminateAll(30s);
    QVERIFY2(elapsed.elapsed() < 15000, "should return as soon as the children are gone");
    firstWorker.join();
    secondWorker.join();

    // Each was asked to end, and did so on its own.
    QTRY_VERIFY2(QFile::exists(firstTerminated) && QFile::exists(secondTerminated),
                 "the stop at quit should have sent the terminate signal");
    // A stop at quit is not a cancellation: the callers get what was printed.
    QCOMPARE(first, std::optional<QString>(QStringLiteral("one\n")));
    QCOMPARE(second, std::optional<QString>(QStringLiteral("two\n")));
}

void TestCommandRunner::terminateAllKillsChildIgnoringTerminate()
{
    const QString ready = m_dir.filePath(QStringLiteral("ignoring"));
    QFile::remove(ready);
    const auto child = shellChild(QStringLiteral("trap '' TERM; touch \"$1\"; exec sleep 30"), {ready});
    const StopOnExit stopOnExit(child);
    child->setKillDelay(60s); // only the stop at quit can kill it in time
    child->start();
    QTRY_VERIFY(QFile::exists(ready));

    ChildProcess::terminateAll(300ms);

    const ChildProcess::Result result = child->wait();
    QCOMPARE(result.exitStatus, int(SIGKILL));
    QVERIFY(result.stopRequested);
}

void TestCommandRunner::childSeesOnlyStandardDescriptors_data()
{
    QTest::addColumn<int>("inheritable");
    QTest::newRow("another child's pipe open") << 0;
    // Not closed on exec, as those this process may inherit from whoever
    // started it; so many that the tool's pipe gets a number past 256.
    QTest::newRow("hundreds of inheritable descriptors open") << 300;
}

void TestCommandRunner::childSeesOnlyStandardDescriptors()
{
    QFETCH(int, inheritable);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < rlim_t(inheritable) + 64)
        QSKIP("the descriptor limit is too low for this row");
    std::vector<int> opened;
    for (int i = 0; i < inheritable; ++i) {
        const int descriptor = ::open("/dev/null", O_RDONLY);
        QVERIFY(descriptor >= 0);
        opened.push_back(descriptor);
    }
    const auto closeOpened = qScopeGuard([&opened] {
        for (const int descriptor : opened)
            ::close(descriptor);
    });
    // Another child is running, so its pipe is open in this process meanwhile.
    const auto other = shellChild(QStringLiteral("exec sleep 30"));
    const StopOnExit stopOnExit(other);
    other->start();

    QCOMPARE(runShell(QStringLiteral("ls /proc/$$/fd")),
             std::optional<QString>(QStringLiteral("0\n1\n2\n")));

    other->requestStop();
    other->wait();
}

void TestCommandRunner::concurrentRunsEachGetTheirOwnOutput()
{
    // Several threads run tools at once, as the automatic checks do: every
    // output reaches the call that started its tool, and only that one.
    constexpr int threads = 8;
    constexpr int runsEach = 25;
    std::mutex lock;
    QStringList wrong;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &lock, &wrong] {
            for (int run = 0; run < runsEach; ++run) {
                const QString expected = QStringLiteral("%1-%2").arg(t).arg(run);
                const std::optional<QString> output =
                    runCommand(QStringLiteral("/bin/echo"), {expected}, 30s);
                if (output != expected + QLatin1Char('\n')) {
                    const std::lock_guard guard(lock);
                    wrong << expected + QStringLiteral(" got ") + output.value_or(QStringLiteral("nothing"));
                }
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestCommandRunner::ownDescriptorsAreClosedOnExec_data()
{
    QTest::addColumn<bool>("runByCaller");
    QTest::newRow("started, then waited for") << false;
    QTest::newRow("run by the calling thread") << true;
}

void TestCommandRunner::ownDescriptorsAreClosedOnExec()
{
    QFETCH(bool, runByCaller);
    const QString ready = m_dir.filePath(QStringLiteral("descriptors-ready"));
    QFile::remove(ready);
    const QString script = QStringLiteral("touch '%1'; exec sleep 30").arg(ready);

    const QSet<int> before = openDescriptors();
    std::shared_ptr<ChildProcess> child;
    std::jthread caller; // stops its tool and joins if a check fails
    if (runByCaller) {
        caller = std::jthread([script](std::stop_token stop) { runShell(script, std::nullopt, stop); });
    } else {
        child = shellChild(script);
        child->start();
    }
    const StopOnExit stopOnExit(child);
    QTRY_VERIFY(QFile::exists(ready));
    const QSet<int> opened = openDescriptors() - before;

    QVERIFY(!opened.isEmpty());
    for (int descriptor : opened) {
        const int flags = ::fcntl(descriptor, F_GETFD);
        QVERIFY2(flags >= 0 && (flags & FD_CLOEXEC),
                 qPrintable(QStringLiteral("descriptor %1 is inherited by children").arg(descriptor)));
    }
    if (runByCaller) {
        caller.request_stop();
        caller.join();
    } else {
        child->requestStop();
        child->wait();
    }
    // Nothing left open once the wait is over, even while the owner keeps the object.
    QCOMPARE(openDescriptors() - before, QSet<int>());
    child.reset();
    QCOMPARE(openDescriptors() - before, QSet<int>());
}

void TestCommandRunner::childStartsWithDefaultSignalHandling()
{
    // This process ignores two signals (as network code often ignores SIGPIPE),
    // and the calling thread blocks another: the tool must see none of that.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction previousPipe {};
    struct sigaction previousUser2 {};
    ::sigaction(SIGPIPE, &ignore, &previousPipe);
    ::sigaction(SIGUSR2, &ignore, &previousUser2);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t previousMask;
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);

    const std::optional<QString> status = runCommand(QStringLiteral("/bin/cat"), {QStringLiteral("/proc/self/status")}, 30s);

    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGPIPE, &previousPipe, nullptr);
    ::sigaction(SIGUSR2, &previousUser2, nullptr);

    QVERIFY(status.has_value());
    for (const QString &field : {QStringLiteral("SigBlk"), QStringLiteral("SigIgn")}) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^%1:\\s*([0-9a-f]+)$").arg(field),
                               QRegularExpression::MultilineOption)
                .match(*status);
        QVERIFY2(match.hasMatch(), qPrintable(*status));
        // Bit n-1 stands for signal n; only the classic signals 1 to 31 count.
        // The C library leaves the two real-time signals it keeps for itself
        // ignored in every child it spawns.
        const qulonglong mask = match.captured(1).toULongLong(nullptr, 16) & 0x7fffffffull;
        QCOMPARE(field + QStringLiteral(": ") + QString::number(mask, 16), field + QStringLiteral(": 0"));
    }
}

QTEST_GUILESS_MAIN(TestCommandRunner)
#include "test_command_runner.moc"
