#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class SessionStore;

// The one argument of the instance that a relaunch starts; the start-up looks
// for it to continue the saved session at once.
inline constexpr char relaunchFlag[] = "--velmyr-riapertura";

// Process-wide hooks through which a relaunch reaches the live bench link without
// knowing it. Each connect replaces all three; GUI thread only.
// Whether the live link still has messages to send (default: false).
std::function<bool()> &relaunchShouldWait();
// Saves what the live link has not sent and stops it (default: nothing).
std::function<void()> &relaunchPrepare();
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
// messages are still going out, waits 300 ms, calls `prepare`, starts
// QCoreApplication::applicationFilePath() with the single argument relaunchFlag,
// then quits, or calls `failure` with the reason when the start failed.
QCoro::Task<> performRelaunch(std::function<void()> prepare, std::function<void(const QString &error)> failure,
                              RelaunchSystem system = RelaunchSystem::shared());

// Starts performRelaunch on the event loop and returns at once. A missing
// `prepare` is the relaunchPrepare() hook as it is now; a missing `failure`
// ignores the error and calls the relaunchRecover() hook as it is now.
void relaunchApp(std::function<void()> prepare = {}, std::function<void(const QString &error)> failure = {},
                 RelaunchSystem system = RelaunchSystem::shared());

// The saving half of the prepare step: when `pending` is not empty and the file
// holds a valid session, stores the messages, in order, as its pending frames.
// An expired or undecodable file is removed by the read and the messages are
// lost; a failed save is ignored.
void savePendingFrames(SessionStore &store, const QStringList &pending);
