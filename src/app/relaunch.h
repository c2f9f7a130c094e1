#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// The one argument of the instance that a relaunch starts; the start-up looks
// for it to continue the saved session at once.
inline constexpr char relaunchFlag[] = "--velmyr-riapertura";

// Process-wide hooks through which a relaunch reaches the live bench link without
// knowing it. Each connect replaces all three; GUI thread only.
// Whether the live link still has messages to send (default: false).
std::function<bool()> &relaunchShouldWait();
// Puts on disk what the next instance needs (the session, and every message the
// live link has not delivered) and stops the link; true once that is on disk.
// When it cannot be saved the link goes on and the answer is false (default:
// true at once).
std::function<bool()> &relaunchPrepare();
// Reconnects in place after a failed relaunch (default: nothing).
std::function<void()> &relaunchRecover();

// What a relaunch needs from the system. The members default to the real
// implementations; tests replace any of them.
struct RelaunchSystem {
    // Starts `program` with exactly `arguments` as an independent process.
    // Nothing on success, the reason of the failure otherwise.
    std::function<std::optional<QString>(const QString &program, const QStringList &arguments)> launch;
    // Asks the application to quit.
    std::function<void()> quit;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep;

    RelaunchSystem();

    // The system that relaunches without an explicit one use.
    static RelaunchSystem &shared();
};

// Replaces this instance by a new one of the same executable: waits up to 5 s
// (50 questions, 100 ms after each "yes") while relaunchShouldWait() says that
// messages are still going out, waits 300 ms, then calls `prepare` until it
// answers true, 100 ms apart and at most 50 times (the link meanwhile goes on
// sending). Once it did, starts QCoreApplication::applicationFilePath() with the
// single argument relaunchFlag, then quits, or calls `failure` with the reason
// when the start failed. When `prepare` never answered true, nothing is started,
// the application does not quit, and `failure` is called.
QCoro::Task<> performRelaunch(std::function<bool()> prepare, std::function<void(const QString &error)> failure,
                              RelaunchSystem system = RelaunchSystem::shared());

// Starts performRelaunch on the event loop and returns at once. A missing
// `prepare` is the relaunchPrepare() hook as it is now; a missing `failure`
// ignores the error and calls the relaunchRecover() hook as it is now.
void relaunchApp(std::function<bool()> prepare = {}, std::function<void(const QString &error)> failure = {},
                 RelaunchSystem system = RelaunchSystem::shared());
