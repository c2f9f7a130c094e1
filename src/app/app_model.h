#pragma once

#include "app/keep_awake.h"
#include "app/relaunch.h"
#include "bench/claim_client.h"
#include "bench/connection.h"
#include "bench/session_file.h"
#include "bench/stored_session.h"
#include "bench/websocket_transport.h"
#include "platform/microphone_permission_service.h"
#include "platform/platform_backend.h"
#include "runtime/dispatcher.h"
#include "system/mac_identity.h"

#include "system/command_runner.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

// How the model collects the Mac's identity: blocking, run off the GUI thread,
// with a stop that the model requests when it goes (a quit), so that the
// collection then ends at once. A collection without a stop (a fixed identity)
// is taken as it is.
class IdentityCollection
{
public:
    IdentityCollection() = default;
    template<typename Collect>
        requires std::is_invocable_r_v<MacIdentity, Collect &, std::stop_token>
    IdentityCollection(Collect collect) : m_collect(std::move(collect))
    {
    }
    template<typename Collect>
        requires(std::is_invocable_r_v<MacIdentity, Collect &> && !std::is_invocable_v<Collect &, std::stop_token>)
    IdentityCollection(Collect collect)
        : m_collect([collect = std::move(collect)](std::stop_token) mutable { return collect(); })
    {
    }

    explicit operator bool() const { return bool(m_collect); }
    MacIdentity operator()(std::stop_token stop) const { return m_collect(std::move(stop)); }

private:
    std::function<MacIdentity(std::stop_token)> m_collect;
};

// The screen the window shows. `store` is the shop's name, carried by the
// connected, reconnecting and resume screens only (empty for the others).
struct AppScreen {
    enum class Kind { Connected, Reconnecting, Resume, Loading, Code, Claiming, Preparing, Relaunching };

    Kind kind = Kind::Loading;
    QString store;

    static AppScreen connected(QString store) { return {Kind::Connected, std::move(store)}; }
    static AppScreen reconnecting(QString store) { return {Kind::Reconnecting, std::move(store)}; }
    static AppScreen resume(QString store) { return {Kind::Resume, std::move(store)}; }
    static AppScreen loading() { return {Kind::Loading, {}}; }
    static AppScreen code() { return {Kind::Code, {}}; }
    static AppScreen claiming() { return {Kind::Claiming, {}}; }
    static AppScreen preparing() { return {Kind::Preparing, {}}; }
    static AppScreen relaunching() { return {Kind::Relaunching, {}}; }

    bool operator==(const AppScreen &) const = default;
};

// Everything the session model reaches outside itself. Each member left empty
// takes the real one when the model is made; tests replace any of them.
struct AppModelServices {
    // The session file; "diagnosi.json" in the application's data folder by default.
    std::optional<QString> sessionFile;
    // The socket transport of every connection attempt.
    TransportFactory makeTransport;
    // Erases the traces of a session: the private temporary folder, then the
    // privacy permissions in the background (cleanUpAfterSession).
    std::function<void()> cleanup;
    // Begins and ends the activity that keeps the Mac awake during a session.
    KeepAwake::Begin beginActivity;
    KeepAwake::End endActivity;
    // Starts the preflight at the first connected event of a connection.
    std::function<void()> preflight;
    // What the preparation of the Mac settled (the preflight, the advanced-checks
    // answers), read when a relaunch saves what the next instance needs; and how
    // an instance takes that up when it connects the session. The shared
    // preflight's and advanced-checks gate's by default.
    std::function<std::optional<QJsonObject>()> preparation;
    std::function<void(const QJsonObject &settled)> takeUpPreparation;
    // The battery level in percent for hello.
    std::function<std::optional<std::int64_t>()> batteryLevel;
    // Collects the Mac's identity; blocking, run off the GUI thread.
    IdentityCollection collectIdentity;
    // Completes it with what waits for the first screen: by default the camera
    // and microphone probes, which may load the whole audio and video stack
    // (MacIdentity::withCameraAndMicrophone), after collectIdentity collected
    // the rest (MacIdentity::collectBeforeCameraAndMicrophone). Blocking, run
    // off the GUI thread once the code screen has been drawn (screenShown) or
    // a claim needs the identity, whichever comes first; before a saved
    // session's screen or a relaunch, straight after the collection. Left empty
    // while collectIdentity is given, the collected identity is complete.
    std::function<MacIdentity(MacIdentity)> completeIdentity;
    // Claims a shop code with the bench; a stop request abandons the claim at once.
    std::function<QCoro::Task<ClaimResult>(QString code, MacIdentity identity, std::stop_token stop)> claim;
    // The microphone permission; the platform's by default. Must outlive the model.
    MicrophonePermissionService *microphone = nullptr;
    // What a relaunch needs from the system (starting the new instance, quitting).
    std::optional<RelaunchSystem> relaunchSystem;
    // Every timed wait of the model (0.8 s before the microphone question, the
    // 10 s relaunch fallback, the 5 s before a failed save of the results waiting
    // for the bench is tried again); a real timer by default. A stop request ends the
    // wait at once.
    std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token stop)> sleep;
    // The time of every bench link: its wait between attempts (and between the
    // steps of ending it), which a stop request ends at once, and the clock of its
    // expiry check and watchdog. Left empty, the link's own real wait and clock.
    std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token stop)> connectionSleep;
    std::function<QDateTime()> connectionClock;
    // The process arguments (the relaunch flag is looked for among them).
    std::optional<QStringList> arguments;
    // Skips the start-up: the code screen at once, no identity, no session file
    // read. By default set when the environment has "XCTestConfigurationFilePath".
    std::optional<bool> skipStartUp;
};

// Carries a diagnosis session through its life: the Mac's identity, the saved
// and the active session, the current bench connection and test dispatcher, and
// the screen the window shows. Every screen observes it and calls its actions.
// One per process, on the GUI thread. Destroying it ends what it started: its
// claim, its timed waits and its bench link end inside the destructor; the end of
// a session it already told the bench about goes on without it.
class AppModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool showDownloadLink READ showDownloadLink NOTIFY showDownloadLinkChanged)
    Q_PROPERTY(TestDispatcher *dispatcher READ dispatcher NOTIFY dispatcherChanged)

public:
    using Screen = AppScreen;

    explicit AppModel(AppModelServices services = {}, QObject *parent = nullptr);
    ~AppModel() override;

    // --- what the screens show ---
    const Screen &screen() const { return m_screen; }
    // The shop code as typed (already sanitised by the code screen).
    const QString &code() const { return m_code; }
    // The last message for the person at the Mac; shown by the code screen.
    const std::optional<QString> &message() const { return m_message; }
    // Whether the message tells of a problem or of a diagnosis that ended well.
    enum class MessageTone { Problem, Done };
    MessageTone messageTone() const { return m_messageTone; }
    bool showDownloadLink() const { return m_showDownloadLink; }
    // The dispatcher of the current connection; null when there is none.
    TestDispatcher *dispatcher() const;
    // The Mac's identity once the start-up has collected it.
    const std::optional<MacIdentity> &identity() const { return m_identity; }
    // The session of the current connection.
    const std::optional<StoredSession> &activeSession() const { return m_activeSession; }
    // Whether an activity keeps the Mac awake now.
    bool isKeepingAwake() const { return m_keepAwake.isActive(); }
    // Whether results that have not reached the bench could not be saved on this
    // Mac: from a failed save of them until one succeeds, they have all left, or
    // the session ends; and while a relaunch waits because what the next instance
    // needs cannot be saved.
    bool resultsUnsaved() const { return m_undeliveredUnsaved || m_relaunchWaiting; }
    // Why the last of those saves failed.
    SessionStore::SaveProblem unsavedProblem() const { return m_file.saveProblem(); }

    // --- actions of the screens ---
    // The window appeared: identifies the Mac and picks the first screen. Only the
    // first call does anything.
    void start();
    // The window has drawn the current screen for the first time: what the
    // identity still waits for may load now without delaying that screen.
    void screenShown();
    // The code screen's text field.
    void setCode(const QString &code);
    // The code screen's submission: claims six numeric characters.
    void submitCode();
    // The resume screen's "continue".
    void resumeSaved();
    // The resume screen's "end the diagnosis".
    void discardSaved();
    // The connected screen's "end the diagnosis", after its confirmation.
    void interrupt();

signals:
    void screenChanged();
    void codeChanged();
    void messageChanged();
    void showDownloadLinkChanged();
    void dispatcherChanged();
    void resultsUnsavedChanged();

private:
    QCoro::Task<> startUp();
    void loadSession(const SessionStore::LoadState &state, bool relaunched);
    // Whether the identity is complete, completing it first when it waits for
    // that; false without an identity, or when the model went away meanwhile.
    QCoro::Task<bool> identityCompleted();
    std::optional<StoredSession> validStoredSession();

    QCoro::Task<> claim(QString code);
    void showClaimError(const ClaimError &error);
    // `onDisk`: the session file holds the session (false after a claim whose
    // save failed).
    QCoro::Task<> beginSession(StoredSession session, bool onDisk = true);
    void relaunchForMicrophone(const StoredSession &session, bool onDisk);
    void relaunchFallback(bool failed, double elapsedSeconds, const StoredSession &session);
    void connect(const StoredSession &session, bool onDisk = true);
    void routeFrame(TestDispatcher *dispatcher, const IncomingFrame &frame);
    static void dispatch(TestDispatcher &dispatcher, const IncomingFrame &frame);
    // Runs the bench's requests that waited, once no relaunch window is open and
    // the current link has been authenticated.
    void runHeldRequests();
    // Answers the requests that waited here, as a busy dispatcher would.
    void answerHeldRequestsHere();
    // Puts the session, every message of the link not yet delivered, the bench's
    // requests that wait and what the preparation settled on disk, then stops
    // the link; not ready, with the link left running, when that could not be
    // saved. Not ready either for a link that is no longer the model's.
    RelaunchReadiness prepareRelaunch(const std::weak_ptr<Connection> &connection);
    void recoverRelaunch();
    QCoro::Task<> relaunchFallbackAfter(std::chrono::milliseconds wait, StoredSession session);
    // Writes the messages of the current link that must outlive the process into
    // the session file, when they differ from what it holds; true once the file
    // holds them.
    bool keepOnDisk(const Connection *connection, const QStringList &frames);
    // A save of what the link keeps succeeded, or there is no link to keep for.
    void clearKeepFailure();
    // Tries the failed save of the current link's messages again every few
    // seconds until it succeeds.
    QCoro::Task<> keepRetrying();
    void setUndeliveredUnsaved(bool unsaved);
    void setRelaunchWaiting(bool waiting);
    void setUnsaved(bool &flag, bool value);

    void handleEvent(const Connection *source, const ConnectionEvent &event, const QString &storeName);
    void sendEnd(const StoredSession &session);
    void endSession(const QString &message);
    void finish(const QString &message, MessageTone tone = MessageTone::Problem);
    void tearDown(const QString &message, bool endedHere, MessageTone tone = MessageTone::Problem);
    static QCoro::Task<> endLiveLink(QPointer<AppModel> self, std::shared_ptr<Connection> connection,
                                     std::optional<StoredSession> session);

    ConnectionSettings connectionSettings(const StoredSession &session) const;
    MicrophonePermissionService &microphone(std::shared_ptr<PlatformBackend> &keepAlive) const;
    void setScreen(Screen screen);
    void setMessage(std::optional<QString> message, MessageTone tone = MessageTone::Problem);
    void setShowDownloadLink(bool show);
    void setDispatcher(TestDispatcher *dispatcher);

    AppModelServices m_services;
    SessionFile m_file;
    KeepAwake m_keepAwake;

    Screen m_screen;
    QString m_code;
    std::optional<QString> m_message;
    MessageTone m_messageTone = MessageTone::Problem;
    bool m_showDownloadLink = false;
    QPointer<TestDispatcher> m_dispatcher;

    bool m_preflightStarted = false;
    bool m_linkConnected = false; // the current link has been authenticated
    std::optional<MacIdentity> m_identity;
    // The identity as collected, while it waits to be completed; and its completion once started.
    std::optional<MacIdentity> m_collectedIdentity;
    std::optional<QFuture<MacIdentity>> m_identityCompletion;
    std::shared_ptr<Connection> m_connection;
    bool m_started = false;
    std::optional<StoredSession> m_savedSession;
    std::optional<StoredSession> m_activeSession;
    bool m_keepFailed = false;         // the last save of what the link keeps failed
    bool m_undeliveredUnsaved = false; // ... and it left results not yet delivered unsaved
    bool m_relaunchWaiting = false;    // a relaunch waits for a save that fails
    SessionStore::SaveProblem m_toldProblem = SessionStore::SaveProblem::NoSpace; // at the last change signal
    bool m_keepRetrying = false; // keepRetrying() runs
    // Stopped when the model goes away: every coroutine of the model returns then.
    std::stop_source m_lifetime;
};

// The text shown after the bench closed the diagnosis with `reason`.
QString closeMessage(const std::optional<QString> &reason);
// Whether the bench closed the diagnosis because it was done (not expired, nor
// closed early by the bench or by this Mac).
bool closedWell(const std::optional<QString> &reason);

// Erases the traces of a session: removes our private temporary folder, then
// resets the application's privacy permissions in the background.
void cleanUpAfterSession();
// The same with the runner of "/usr/bin/tccutil" and the temporary directory
// given; the future ends with the background reset.
QFuture<void> cleanUpAfterSession(CommandRunner runner, const QString &temporaryRoot);
