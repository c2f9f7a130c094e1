#pragma once

#include "bench/bench_frames.h"
#include "bench/websocket_transport.h"
#include "core/async_wait.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <variant>

class QTimer;

// Why a link ended for good.
struct CloseReason {
    // The bench sent "diagnosis_closed", with its "reason" when it had one.
    struct DiagnosisClosed {
        std::optional<QString> reason;
        bool operator==(const DiagnosisClosed &) const = default;
    };
    // The bench closed the socket with a code from 4400 to 4499.
    struct TokenRejected {
        bool operator==(const TokenRejected &) const = default;
    };
    // Three authentication rejections in a row.
    struct AuthFailed {
        bool operator==(const AuthFailed &) const = default;
    };
    // The session's expiry was reached before an attempt.
    struct Expired {
        bool operator==(const Expired &) const = default;
    };
    // The owner stopped the connection.
    struct Stopped {
        bool operator==(const Stopped &) const = default;
    };
    using Value = std::variant<DiagnosisClosed, TokenRejected, AuthFailed, Expired, Stopped>;

    Value value;

    static CloseReason diagnosisClosed(std::optional<QString> reason) { return {DiagnosisClosed{std::move(reason)}}; }
    static CloseReason tokenRejected() { return {TokenRejected{}}; }
    static CloseReason authFailed() { return {AuthFailed{}}; }
    static CloseReason expired() { return {Expired{}}; }
    static CloseReason stopped() { return {Stopped{}}; }

    template<typename T>
    const T *get() const { return std::get_if<T>(&value); }
    bool operator==(const CloseReason &) const = default;
};

// What a connection reports to its owner.
struct ConnectionEvent {
    // The bench accepted hello; after every auth_ok, reconnections included.
    struct Connected {
        QString storeName;
        std::optional<QString> language;
        bool operator==(const Connected &) const = default;
    };
    // An attempt failed; the next one follows the back-off. Counts from 1.
    struct Reconnecting {
        int attempt = 0;
        bool operator==(const Reconnecting &) const = default;
    };
    // The loop has ended; the last event of a run, sent exactly once.
    struct Closed {
        CloseReason reason;
        bool operator==(const Closed &) const = default;
    };
    using Value = std::variant<Connected, Reconnecting, Closed>;

    Value value;

    static ConnectionEvent connected(QString storeName, std::optional<QString> language)
    {
        return {Connected{std::move(storeName), std::move(language)}};
    }
    static ConnectionEvent reconnecting(int attempt) { return {Reconnecting{attempt}}; }
    static ConnectionEvent closed(CloseReason reason) { return {Closed{std::move(reason)}}; }

    template<typename T>
    const T *get() const { return std::get_if<T>(&value); }
    bool operator==(const ConnectionEvent &) const = default;
};

// Everything a connection is made with.
struct ConnectionSettings {
    // The claimed session: the token for hello, the shop name to show when auth_ok
    // carries none, and the end of its validity.
    QString token;
    QString storeName;
    QDateTime expiresAt;

    QString appVersion;
    QStringList capabilities;
    // Makes the transport of one attempt; the socket URL is bound into it.
    std::function<std::shared_ptr<WebSocketTransport>()> makeTransport;
    // "end" for the one-shot end connection; absent on the ordinary link.
    std::optional<QString> intent;
    // Asked at every attempt for hello's "battery_level"; unset means none.
    std::function<std::optional<std::int64_t>()> batteryLevel;

    // Time, real unless a test injects it: the back-off wait and the steps of end()
    // (a wait ends at once when its stop token is stopped: the connection is being
    // abandoned), the clock of the expiry check, of the watchdog and of end(); how
    // long the bench has to answer hello, how often the watchdog looks and how much
    // silence it allows; how long end() waits for end_diagnosis to leave, and how
    // long the one-shot end connection lives.
    std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token)> sleep;
    std::function<QDateTime()> now;
    std::chrono::milliseconds authTimeout{20000};
    std::chrono::milliseconds watchdogInterval{15000};
    std::chrono::milliseconds silenceLimit{90000};
    std::chrono::milliseconds endTimeout{3000};
    std::chrono::milliseconds endConnectionLifetime{10000};
};

// The authenticated, self-healing link with the bench for one claimed diagnosis. It
// runs attempt after attempt: a new transport, hello, the bench's auth_ok, the queued
// test messages, then the bench's messages until the link breaks; then a growing
// back-off and the next attempt. It ends for good when the bench closes the
// diagnosis, the token is rejected, authentication is rejected three attempts in a
// row, the session expires, or the owner stops it.
//
// Lives on the GUI thread and is always held by a shared_ptr: run() keeps it alive
// while it runs; owners and handlers that should not keep it alive hold a weak_ptr.
// An owner that goes away abandons it; the links still running when the
// application object is destroyed are abandoned then.
class Connection final : public QObject, public std::enable_shared_from_this<Connection>
{
    Q_OBJECT

public:
    using EventHandler = std::function<void(const ConnectionEvent &)>;
    using FrameHandler = std::function<void(const IncomingFrame &)>;
    // True once a save holding the frames succeeded.
    using KeepHandler = std::function<bool(const QStringList &frames)>;

    static std::shared_ptr<Connection> create(ConnectionSettings settings);
    ~Connection() override;

    // Both do nothing until set; setting an empty function detaches the owner.
    void setEventHandler(EventHandler handler) { m_onEvent = std::move(handler); }
    // Receives the bench's "run_test", "cancel_test" and "test_status".
    void setFrameHandler(FrameHandler handler) { m_onFrame = std::move(handler); }
    // Keeps the queued messages that must outlive the process: it is given every
    // queued message but the progress reports, oldest first, each time they must
    // be written down. That is when a test_result has to wait for the link (it is
    // down or not yet authenticated, or the socket did not take the result at
    // once), and again once every message it was given has left (then it is
    // given what is still queued, often nothing). A result that the socket takes
    // at once is never handed over; each result that waits is handed over with
    // the first call after it was queued. A message counts as kept only once a
    // call holding it returned true; after a call that returned false, every
    // message queued, every message that leaves and keepAgain() hand the whole
    // list over again until a call succeeds.
    void setKeepHandler(KeepHandler handler) { m_onKeep = std::move(handler); }
    // Hands the messages to keep over again when the last hand-over failed; for an
    // owner that tries again on a timer.
    void keepAgain();

    // The loop of attempts. Start it once, right after construction, without awaiting
    // it; it returns after the closed event.
    QCoro::Task<> run();

    // Queues one outgoing test message and, while connected, sends the queue at once
    // (inside the frame handler: as soon as the handler returns). Messages leave in
    // the order they were queued, across reconnections; one whose send failed goes
    // again, first, after the next auth_ok. A message stays pending until it has
    // left the socket. A test_progress that waits is replaced by a newer one of the
    // same run: the newer one takes its turn at the end of the queue.
    void send(const JSONObject &message);

    // Sends what is queued and then end_diagnosis on the live link within the time
    // limit (the settings' endTimeout unless given), then stops. True when
    // end_diagnosis went out; false at once when the link is not connected.
    QCoro::Task<bool> end(std::chrono::milliseconds timeout);
    QCoro::Task<bool> end() { return end(m_settings.endTimeout); }

    // Ends the loop: the current socket is closed and the loop answers with
    // closed(stopped) (after the back-off wait, when it is waiting). Sends no event itself.
    void stop();

    // Ends the link at once, for an owner that is going away: the handlers are
    // detached, the socket is closed, and run(), end() and every send of the link
    // have returned when this returns (given a transport whose abandon() ends its
    // waits at once, as the socket transport's does). Not from inside one of its
    // own handlers.
    void abandon();

    bool isConnected() const { return m_connected; }
    bool isStopped() const { return m_stopped; }
    // The serialised messages not yet sent, oldest first.
    QStringList pending() const;
    bool hasPending() const { return !m_pending.isEmpty(); }
    // The same without the progress reports: what the keep handler is given.
    QStringList pendingToKeep() const;
    // Puts messages saved before a relaunch at the head of the queue, in their order,
    // so that they leave first. Call before run().
    void prependPending(const QStringList &frames);

signals:
    // The `count` oldest queued messages have left on the live link and are no
    // longer pending.
    void messagesSent(qsizetype count);

private:
    explicit Connection(ConnectionSettings settings);

    // How one attempt ended.
    enum class AttemptResult {
        Ended,    // the loop has ended inside the attempt: the bench closed the diagnosis
        Failed,   // failed before auth_ok, without counting as a rejection
        Rejected, // failed before auth_ok as an authentication rejection
        Broken,   // failed after auth_ok
    };
    struct EndState;
    // One queued message.
    struct Queued {
        QByteArray text;
        // For a test_progress: its run (the message without its progress), so that
        // a newer report of the same run replaces it while it waits. Empty otherwise.
        QByteArray progressOf;
        bool result = false; // a test_result
        bool kept = false;   // in what the keep handler last saved
    };

    QCoro::Task<AttemptResult> attempt(std::shared_ptr<WebSocketTransport> transport);
    // Sends the whole queue over the transport, after the flush that runs now, if any.
    QCoro::Task<> flush(std::shared_ptr<WebSocketTransport> transport);
    QCoro::Task<> flushQuietly(std::shared_ptr<WebSocketTransport> transport);
    // The `count` oldest messages have left the socket.
    void sent(qsizetype count);
    // Hands the messages to keep over when a result waits that was not handed over,
    // or when the last hand-over failed.
    void keepWaitingResults();
    void handOverToKeep();
    QCoro::Task<> sendEnd(std::shared_ptr<WebSocketTransport> transport, std::shared_ptr<EndState> state);
    void startAuthTimer(const std::shared_ptr<WebSocketTransport> &transport);
    void startWatchdog(const std::shared_ptr<WebSocketTransport> &transport);
    void cancelTimer(QTimer *&timer);
    void report(const ConnectionEvent &event);
    // Waits for a stop (the back-off, a step of end()); false when the link was
    // abandoned meanwhile.
    QCoro::Task<bool> pause(std::chrono::milliseconds duration);

    ConnectionSettings m_settings;
    EventHandler m_onEvent;
    FrameHandler m_onFrame;
    KeepHandler m_onKeep;
    std::shared_ptr<WebSocketTransport> m_transport;
    bool m_connected = false;
    bool m_stopped = false;
    QList<Queued> m_pending;
    qsizetype m_inFlight = 0; // the head of the queue that a send has taken now
    bool m_flushing = false;
    bool m_keepFailed = false; // the last hand-over to keep was not saved
    bool m_handlingFrame = false; // the frame handler runs: sends wait for its end
    WakeUp m_flushEnded;
    bool m_authTimedOut = false;
    QDateTime m_lastFrameAt;
    QTimer *m_authTimer = nullptr;
    QTimer *m_watchdog = nullptr;
    std::stop_source m_abandoned; // ends every wait of the link's own at once
};

// The wait before reconnection attempt `attempt` (counting from 1): 1, 2, 4, 8 and
// 16 s, then 30 s for every later attempt.
std::chrono::milliseconds reconnectDelay(int attempt);

// Tells the bench that the diagnosis has ended when no live link can: a connection of
// its own whose hello carries intent "end" (and no battery level) sends end_diagnosis
// within the settings' endTimeout once the bench has answered auth_ok, and stops
// itself after their endConnectionLifetime whatever happened. Nobody needs to hold the
// returned connection; it lives until its loop has ended.
std::shared_ptr<Connection> startEndConnection(ConnectionSettings settings);
