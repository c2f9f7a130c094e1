#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/types.h>

// One executable run as a child process, with its standard output and standard
// error on a single pipe and the null device as its standard input. The bytes
// are collected as they arrive, so a child that writes a lot never blocks on a
// full pipe; past the output limit they are read and dropped. The child leads a
// process group of its own: the terminate and kill signals reach every process
// it started, and a child that was asked to stop takes that group with it.
// Every started child stays in a process-wide registry until it has been waited
// for, so that terminateAll() can stop all of them at quit.
//
// Use: create(), then start() once and wait() once, or run() once in place of
// both. requestStop() and terminate() may be called from any thread at any time.
class ChildProcess final : public std::enable_shared_from_this<ChildProcess>
{
public:
    // What wait() returns.
    struct Result {
        // The exit code, or the number of the signal that ended the child.
        int exitStatus = 0;
        // What was read from the pipe, in arrival order, up to the output limit.
        QByteArray output;
        // Whether somebody asked this child to stop.
        bool stopRequested = false;
    };

    // The child inherits our environment as it is at the launch, changed by
    // `environmentOverrides`: a "NAME=value" entry sets the variable NAME, a bare
    // "NAME" removes it. Does not launch.
    static std::shared_ptr<ChildProcess> create(const QString &executablePath,
                                                const QStringList &arguments,
                                                QByteArrayList environmentOverrides = {});
    ~ChildProcess();

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // For create() only: a Key cannot be made elsewhere.
    ChildProcess(Key, QString executablePath, QStringList arguments, QByteArrayList environmentOverrides);

    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Registers and launches the child; a shared watcher thread reads its
    // output and reaps it. Throws std::system_error when the pipe cannot be made
    // or the launch fails; the child is then not registered.
    void start();

    // start() and wait(stopWhen) in one, with the calling thread reading the
    // output and reaping the child itself: no other thread is involved, so
    // nothing has to be handed over or woken. Throws as start() does.
    Result run(const std::function<bool()> &stopWhen = nullptr);

    // Blocks until the child has exited (and its output has ended, or half a
    // second has passed since), then closes the pipe and unregisters the child.
    Result wait();
    // The same; `stopWhen` is asked every 0.1 s while no stop has been requested,
    // and a true answer asks the child to stop. Still returns only once the child
    // has exited.
    Result wait(const std::function<bool()> &stopWhen);

    // If the child runs: the terminate signal now, the kill signal after the
    // kill delay (2 s) unless the child has exited by then.
    void terminate();
    // Marks the child as asked to stop and, the first time only, terminates it.
    void requestStop();

    // Launched and not yet exited.
    bool isRunning() const;
    // Launched and exited: a child not yet launched has not ended.
    bool hasEnded() const;
    // Whether somebody asked this child to stop, launched or not.
    bool stopRequested() const;

    // Stops every registered child: requestStop() on each, then looks every
    // 0.05 s, for at most `window`, whether any still runs, and sends the kill
    // signal to those that do. Returns at once when none is registered.
    static void terminateAll(std::chrono::milliseconds window = std::chrono::seconds(2));

    // How long terminate() lets the child end on its own before killing it.
    // Set before start(); tests shorten it.
    void setKillDelay(std::chrono::milliseconds delay);

    // The most output kept: a child may write more, which is read and dropped.
    static constexpr qsizetype defaultOutputLimit = 64 * 1024 * 1024;
    // Set before start(); tests lower it.
    void setOutputLimit(qsizetype bytes);

    // How many children are registered right now.
    static std::size_t registeredCount();

private:
    // Registers and spawns the child; on return `m_pid` and `m_readFd` are set.
    // Throws std::system_error, and then nothing is left registered or open.
    void launch();
    // Marks the child launched, and honours a stop asked for meanwhile.
    void markLaunched();
    void terminateLocked();
    friend class ChildWatcher;
    // What the watcher thread (or run()) calls. Reads what the pipe holds now:
    // until it would block, or with `once` a single read (for a blocking pipe
    // that poll() found readable). False at the end of the data.
    bool readAvailable(bool once = false);
    void endOfOutput();
    // Reaps the child if it has exited; true then. `exitSeen`: its exit
    // descriptor already said so.
    bool reapIfExited(bool exitSeen = false);
    // Right after the end of the output, which comes just before the exit:
    // lets the child finish its exit and reaps it; false if it does not.
    bool reapOnItsWayOut();
    bool dropRequested() const;
    void stopWatching();
    void delayedKill(std::chrono::steady_clock::time_point deadline);
    void killIfRunning();
    // Ends the watching, joins the delayed kill and closes the pipe.
    void release();
    Result finishWait();

    static void unregister(const ChildProcess *child);

    const QString m_executablePath;
    const QStringList m_arguments;
    const QByteArrayList m_environmentOverrides;
    std::chrono::milliseconds m_killDelay = std::chrono::seconds(2);
    qsizetype m_outputLimit = defaultOutputLimit;

    // Guards every field below and is the mutex of `m_changed`. Held only around
    // reads, swaps, appends and copies (and the signal calls that must not race
    // with the reaping of the child), never while the registry lock is held.
    mutable std::mutex m_lock;
    // Notified when the child is reaped or the output ends.
    std::condition_variable m_changed;
    QByteArray m_buffer;
    bool m_stopRequested = false;
    pid_t m_pid = -1;
    bool m_launched = false;
    bool m_exited = false;      // reaped: m_pid no longer names our child
    bool m_endOfFile = false;
    int m_exitStatus = 0;
    std::thread m_killer;

    bool m_watched = false;       // the watcher holds it
    bool m_dropRequested = false; // wait() gives up on the rest of the output

    // Set by start() before the child is watched; then the watcher's own (or
    // run()'s). The exit descriptor is -1 where the system has none.
    int m_readFd = -1;
    int m_exitFd = -1;
    bool m_watchedReading = true;
    bool m_watchedExited = false;
};
