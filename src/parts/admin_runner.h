#pragma once

#include "parts/admin_result.h"
#include "system/child_process.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

// One run of the advanced checks: the administrator script shipped in the
// resources, proved to be ours by its SHA-256, run by macOS with administrator
// rights through osascript (macOS asks for the password; we never see it), its
// output turned into an AdminResult.
//
// Two administrator children never overlap: a new run stops the child of an
// older one (one not yet launched is then never launched), waits until the
// older run is done with it, and launches its own no earlier than 2.6 s after
// the end of a stopped child (on the monotonic clock). Every run has a thread
// of its own, so a new run never waits for a thread held by the run it stops.
class AdminRunner
{
public:
    using Clock = std::chrono::steady_clock;

    // The SHA-256 of resources/scripts/verifiche-avanzate.sh, as shipped.
    static constexpr const char *expectedDigest =
        "77f388b84b62d9c1a67a4a6741fd157c9c9c675a23806e4c4eecd3f05654d2a4";
    // The least time between the end of a stopped child and the next launch.
    static constexpr std::chrono::milliseconds stoppedChildGap{2600};

    // What the runner uses of the world; tests replace any of them.
    struct Hooks {
        // The script's bytes; nothing when the resource is missing or unreadable.
        std::function<std::optional<QByteArray>()> loadScript = &AdminRunner::shippedScript;
        QString expectedDigest = QString::fromLatin1(AdminRunner::expectedDigest);
        // The administrator child for this script and prompt, not yet started;
        // nothing when this system cannot run it with administrator rights.
        std::function<std::shared_ptr<ChildProcess>(const QString &script, const QString &prompt)> launcher =
            &AdminRunner::osascriptChild;
        std::function<Clock::time_point()> now = &Clock::now;
        std::function<void(Clock::duration)> sleep = &AdminRunner::sleepFor;
    };

    // Shared by the run's caller and its child run: cancelling before the child
    // is registered prevents its launch, after it stops the child.
    class CancelToken
    {
    public:
        // False, storing nothing, once the token is cancelled.
        bool registerChild(std::shared_ptr<ChildProcess> child);
        // Stops the stored child the first time only.
        void cancel();

    private:
        std::mutex m_lock;
        bool m_cancelled = false;
        std::shared_ptr<ChildProcess> m_child;
    };

    AdminRunner();
    explicit AdminRunner(Hooks hooks);
    // Stops the child it still runs and returns once every run has ended: no
    // run outlives its runner.
    ~AdminRunner();

    AdminRunner(const AdminRunner &) = delete;
    AdminRunner &operator=(const AdminRunner &) = delete;

    // The runner of the application.
    static AdminRunner &shared();

    // Runs the checks; `prompt` is the text of the password dialog. Never
    // fails: every failure is a decline. Requesting `stop` stops the child and
    // gives "annullata". The work runs off the calling thread.
    QCoro::Task<AdminResult> run(QString prompt, std::stop_token stop = {});

    // The blocking part of run(), on the calling thread.
    AdminResult runBlocking(const QString &prompt, const std::shared_ptr<CancelToken> &token);

    // The osascript arguments: the script text and the prompt are the run
    // arguments of a three-line AppleScript that hands the script to /bin/sh.
    static QStringList arguments(const QString &script, const QString &prompt);
    // A child's exit status and output to a result.
    static AdminResult interpret(int status, const QString &output);
    static QString sha256Hex(QByteArrayView bytes);

    // The script as shipped in the resources.
    static std::optional<QByteArray> shippedScript();
    // On macOS, /usr/bin/osascript with arguments(); elsewhere nothing: this
    // system has no way here to run the script with administrator rights.
    static std::shared_ptr<ChildProcess> osascriptChild(const QString &script, const QString &prompt);

private:
    // A run's child, from the run's start until the run is done with it (it
    // has exited and been waited for, or it will never be launched).
    struct ChildOfRun {
        std::shared_ptr<ChildProcess> child;
        std::atomic<bool> done = false;
    };

    static void sleepFor(Clock::duration duration);

    AdminResult runChild(const QString &script, const QString &prompt, CancelToken &token);
    std::shared_ptr<ChildOfRun> beginRun(const std::shared_ptr<ChildProcess> &child);
    // False when a newer run or the runner's end has stopped this child before its launch.
    bool mayLaunch(const std::shared_ptr<ChildOfRun> &run);
    void endRun(const std::shared_ptr<ChildOfRun> &run, bool stopped);
    void forget(const std::shared_ptr<ChildOfRun> &run);
    void runEnded();

    const Hooks m_hooks;
    std::mutex m_runLock;
    std::shared_ptr<ChildOfRun> m_currentChild;
    std::optional<Clock::time_point> m_lastStopTime;
    // The runs not yet ended, and whether the runner is being destroyed.
    int m_runs = 0;
    bool m_closing = false;
    std::condition_variable m_runsEnded;
};
