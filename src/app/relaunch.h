#pragma once

#include "bench/session_store.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

// The one argument of the instance that a relaunch starts; the start-up looks
// for it to continue the saved session at once.
inline constexpr char relaunchFlag[] = "--velmyr-riapertura";

// What the prepare step of a relaunch answers: ready (what the next instance
// needs is on disk and the link is stopped), or not yet and why the save failed.
struct RelaunchReadiness {
    bool ready = true;
    SessionStore::SaveProblem problem = SessionStore::SaveProblem::NotWritable;

    // Implicit: a plain true or false answers too.
    RelaunchReadiness(bool isReady) : ready(isReady) {}
    static RelaunchReadiness notSaved(SessionStore::SaveProblem problem)
    {
        RelaunchReadiness readiness(false);
        readiness.problem = problem;
        return readiness;
    }
};

// Why a relaunch gave up: what the new instance needs could not be saved (and
// why), or the new instance could not be started (and the system's words).
struct RelaunchFailure {
    enum class Kind { NotSaved, NotStarted };
    Kind kind = Kind::NotStarted;
    SessionStore::SaveProblem problem = SessionStore::SaveProblem::NotWritable; // for NotSaved
    QString error; // the system's words, for NotStarted

    bool operator==(const RelaunchFailure &) const = default;

    // The person's words: the reopen did not happen, and why.
    QString text() const;
};

// Process-wide hooks through which a relaunch reaches the live bench link without
// knowing it. Each connect replaces all three, and the end of a diagnosis puts
// back their values at launch; GUI thread only.
// Whether the live link still has messages to send (default: false).
std::function<bool()> &relaunchShouldWait();
// Puts on disk what the next instance needs (the session, every message the
// live link has not delivered, the bench's requests that wait) and stops the
// link; ready once that is on disk. When it cannot be saved the link goes on
// and the answer says why (default: ready at once).
std::function<RelaunchReadiness()> &relaunchPrepare();
// Reconnects in place after a failed relaunch (default: nothing).
std::function<void()> &relaunchRecover();

// The time of a relaunch, in which the bench's requests wait: from the call of
// relaunchApp() (or the start of performRelaunch()) until the new instance has
// been started (this one then quits), the relaunch was abandoned, or it gave up
// and the person has been told (a screen that tells holds the window open). The
// session model holds the requests that arrive meanwhile and, when the window
// closes without a new instance, runs them. GUI thread only.
class RelaunchWindow final : public QObject
{
    Q_OBJECT

public:
    // Keeps the window open while it lives; its stop token is requested when
    // whatever it keeps open should end (abandoned, or the telling cut short).
    class Holder
    {
    public:
        explicit Holder(RelaunchWindow &window, bool telling);
        ~Holder();
        Holder(const Holder &) = delete;
        Holder &operator=(const Holder &) = delete;
        std::stop_token stopToken() const { return m_stop.get_token(); }

    private:
        friend class RelaunchWindow;
        RelaunchWindow &m_window;
        bool m_telling;
        std::stop_source m_stop;
    };
    using Telling = Holder;

    static RelaunchWindow &shared();

    bool isOpen() const { return !m_holders.isEmpty(); }
    // A relaunch that gave up is being told, and none runs.
    bool isTelling() const;

    // A relaunch starts: the window is open until the returned holder goes.
    std::shared_ptr<Holder> relaunch();
    // The person is told that a relaunch gave up: the window stays open until
    // the returned holder goes.
    std::shared_ptr<Holder> tell();
    // Ends the telling (the bench moves on): the tellers' stop is requested.
    void stopTelling();
    // Ends every relaunch that has not started the new instance, and every
    // telling: nothing is started, the application does not quit, and no
    // failure is reported.
    void abandon();

signals:
    void opened();
    void closed();

private:
    RelaunchWindow() = default;
    void add(Holder *holder);
    void remove(Holder *holder);

    QList<Holder *> m_holders;
};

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

using RelaunchFailed = std::function<void(const RelaunchFailure &failure)>;

// Replaces this instance by a new one of the same executable: waits up to 5 s
// (50 questions, 100 ms after each "yes") while relaunchShouldWait() says that
// messages are still going out, waits 300 ms, then calls `prepare` until it
// answers ready, 100 ms apart and at most 50 times (the link meanwhile goes on
// sending). Once it did, starts QCoreApplication::applicationFilePath() with the
// single argument relaunchFlag, then quits, or calls `failure` when the start
// failed. When `prepare` never answered ready, nothing is started, the
// application does not quit, and `failure` is called with the last answer's
// reason. Holds the relaunch window open until it ends; abandoned (the window's
// abandon()), it ends at its next step without a word.
QCoro::Task<> performRelaunch(std::function<RelaunchReadiness()> prepare, RelaunchFailed failure,
                              RelaunchSystem system = RelaunchSystem::shared());

// Opens the relaunch window and starts performRelaunch on the event loop, and
// returns at once the token that is requested when this relaunch is abandoned.
// A missing `prepare` is the relaunchPrepare() hook as it is now; a missing
// `failure` ignores the failure and calls the relaunchRecover() hook as it is now.
std::stop_token relaunchApp(std::function<RelaunchReadiness()> prepare = {}, RelaunchFailed failure = {},
                            RelaunchSystem system = RelaunchSystem::shared());
