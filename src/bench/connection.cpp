#include "bench/connection.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace {

// How often end() looks whether end_diagnosis has left.
constexpr std::chrono::milliseconds endStep{20};

// Close codes of the bench that never count as an authentication rejection: none at
// all, going away, internal error, service restart, try again later.
bool isTransientCloseCode(int code)
{
    return code == 0 || code == 1001 || code == 1011 || code == 1012 || code == 1013;
}

bool isTokenRejection(std::optional<int> code)
{
    return code && *code >= 4400 && *code <= 4499;
}

// Every link whose loop runs now. A running loop keeps its link alive, so a link
// nobody ends would outlive the application: when the application object goes
// away, the links still running are abandoned, and the sockets they close are
// deleted before the event loop is gone for good.
struct RunningLinks {
    std::vector<std::pair<const Connection *, std::weak_ptr<Connection>>> links;
    bool cleanUpAdded = false;
    bool applicationEnding = false;

    static RunningLinks &instance()
    {
        static RunningLinks running;
        return running;
    }

    static void abandonAll()
    {
        RunningLinks &running = instance();
        running.cleanUpAdded = false;
        running.applicationEnding = true;
        const auto links = running.links;
        for (const auto &[link, weak] : links) {
            if (const std::shared_ptr<Connection> live = weak.lock())
                live->abandon();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        running.applicationEnding = false;
    }

    void add(const std::shared_ptr<Connection> &link)
    {
        links.emplace_back(link.get(), link);
        if (!std::exchange(cleanUpAdded, true))
            qAddPostRoutine(&RunningLinks::abandonAll);
    }

    void remove(const Connection *link)
    {
        std::erase_if(links, [link](const auto &entry) { return entry.first == link; });
    }
};

} // namespace

struct Connection::EndState {
    bool sent = false;
    bool done = false;
    bool abandoned = false; // the time limit passed; nothing may count as sent any more
};

std::chrono::milliseconds reconnectDelay(int attempt)
{
    if (attempt < 1)
        attempt = 1;
    const int seconds = attempt > 5 ? 30 : 1 << (attempt - 1);
    return std::chrono::seconds(seconds);
}

std::shared_ptr<Connection> Connection::create(ConnectionSettings settings)
{
    return std::shared_ptr<Connection>(new Connection(std::move(settings)));
}

Connection::Connection(ConnectionSettings settings) : m_settings(std::move(settings))
{
    if (!m_settings.sleep)
        m_settings.sleep = [](std::chrono::milliseconds duration, std::stop_token stop) {
            return delay(duration, std::move(stop));
        };
    if (!m_settings.now)
        m_settings.now = [] { return QDateTime::currentDateTimeUtc(); };
    m_lastFrameAt = m_settings.now();
}

Connection::~Connection() = default;

QStringList Connection::pending() const
{
    QStringList frames;
    frames.reserve(m_pending.size());
    for (const Queued &queued : m_pending)
        frames.append(QString::fromUtf8(queued.text));
    return frames;
}

QStringList Connection::pendingToKeep() const
{
    QStringList frames;
    frames.reserve(m_pending.size());
    for (const Queued &queued : m_pending) {
        if (queued.progressOf.isEmpty())
            frames.append(QString::fromUtf8(queued.text));
    }
    return frames;
}

void Connection::prependPending(const QStringList &frames)
{
    // They come from the session file: kept already, until they have left.
    QList<Queued> saved;
    saved.reserve(frames.size() + m_pending.size());
    for (const QString &frame : frames)
        saved.append(Queued{frame.toUtf8(), {}, false, true});
    m_pending = saved + m_pending;
}

void Connection::report(const ConnectionEvent &event)
{
    // A copy: the handler may replace itself while it runs.
    const EventHandler handler = m_onEvent;
    if (handler)
        handler(event);
}

void Connection::cancelTimer(QTimer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

QCoro::Task<> Connection::run()
{
    const auto self = shared_from_this();
    RunningLinks &running = RunningLinks::instance();
    // A link started while the application ends opens no socket.
    if (running.applicationEnding)
        m_stopped = true;
    running.add(self);
    const auto ended = qScopeGuard([this] { RunningLinks::instance().remove(this); });
    int attempt = 0;      // the number of the coming reconnection
    int authFailures = 0; // authentication rejections in a row

    for (;;) {
        if (m_stopped) {
            report(ConnectionEvent::closed(CloseReason::stopped()));
            co_return;
        }
        if (m_settings.now() >= m_settings.expiresAt) {
            report(ConnectionEvent::closed(CloseReason::expired()));
            co_return;
        }

        const std::shared_ptr<WebSocketTransport> transport =
            m_settings.makeTransport ? m_settings.makeTransport() : nullptr;
        m_transport = transport;
        m_authTimedOut = false;
        const AttemptResult result = co_await this->attempt(transport);
        if (result == AttemptResult::Ended)
            co_return;

        // One rule set for every failure.
        const bool authenticated = result == AttemptResult::Broken;
        if (authenticated)
            cancelTimer(m_watchdog);
        m_connected = false;
        if (m_stopped) {
            report(ConnectionEvent::closed(CloseReason::stopped()));
            co_return;
        }
        if (isTokenRejection(transport ? transport->closeCode() : std::nullopt)) {
            report(ConnectionEvent::closed(CloseReason::tokenRejected()));
            co_return;
        }
        if (!authenticated) {
            if (result == AttemptResult::Rejected) {
                if (++authFailures >= 3) {
                    transport->close();
                    report(ConnectionEvent::closed(CloseReason::authFailed()));
                    co_return;
                }
            } else {
                authFailures = 0;
            }
        } else {
            authFailures = 0;
            attempt = 0;
        }
        if (transport)
            transport->close();
        ++attempt;
        report(ConnectionEvent::reconnecting(attempt));
        co_await pause(reconnectDelay(attempt));
    }
}

QCoro::Task<Connection::AttemptResult> Connection::attempt(std::shared_ptr<WebSocketTransport> transport)
{
    if (!transport)
        co_return AttemptResult::Failed;

    const std::optional<std::int64_t> battery =
        m_settings.batteryLevel ? m_settings.batteryLevel() : std::nullopt;
    QByteArray hello = JSONValue::jsonBytes(LinkFrames::hello(
        m_settings.token, m_settings.appVersion, m_settings.capabilities, m_settings.intent, battery));
    // A hello that cannot be sent is never a rejection, whatever the close code.
    try {
        co_await transport->send(std::move(hello));
    } catch (const TransportError &) {
        co_return AttemptResult::Failed;
    }

    startAuthTimer(transport);
    std::optional<QString> first;
    try {
        first = co_await transport->receive();
    } catch (const TransportError &) {
    }
    cancelTimer(m_authTimer);
    if (!first) {
        // The bench closing with a code that is not transient is a rejection; the
        // timer closing the socket, or the network dropping, is not.
        const std::optional<int> code = transport->closeCode();
        co_return m_authTimedOut || !code || isTransientCloseCode(*code) ? AttemptResult::Failed
                                                                         : AttemptResult::Rejected;
    }

    const std::optional<IncomingFrame> frame = IncomingFrame::decode(*first);
    if (frame && frame->type == QLatin1String("diagnosis_closed")) {
        transport->close();
        report(ConnectionEvent::closed(CloseReason::diagnosisClosed(frame->reason)));
        co_return AttemptResult::Ended;
    }
    if (!frame || frame->type != QLatin1String("auth_ok"))
        co_return AttemptResult::Rejected;

    m_connected = true;
    m_lastFrameAt = m_settings.now();
    report(ConnectionEvent::connected(frame->storeName.value_or(m_settings.storeName), frame->language));

    // Everything queued leaves before the bench's messages are read. When the link
    // breaks meanwhile, what the bench sent before the break is still handled: the
    // link is down, so what that makes waits in the queue for the next attempt.
    bool broken = false;
    try {
        co_await flush(transport);
    } catch (const TransportError &) {
        broken = true;
        m_connected = false;
    }

    startWatchdog(transport);
    for (;;) {
        QString text;
        try {
            text = co_await transport->receive();
        } catch (const TransportError &) {
            co_return AttemptResult::Broken;
        }
        m_lastFrameAt = m_settings.now();
        const std::optional<IncomingFrame> message = IncomingFrame::decode(text);
        if (!message)
            continue;
        if (message->type == QLatin1String("ping")) {
            if (broken)
                continue;
            try {
                co_await transport->send(JSONValue::jsonBytes(LinkFrames::pong()));
            } catch (const TransportError &) {
                co_return AttemptResult::Broken;
            }
        } else if (message->type == QLatin1String("diagnosis_closed")) {
            m_connected = false;
            transport->close();
            cancelTimer(m_watchdog);
            report(ConnectionEvent::closed(CloseReason::diagnosisClosed(message->reason)));
            co_return AttemptResult::Ended;
        } else if (message->type == QLatin1String("run_test") || message->type == QLatin1String("cancel_test")
                   || message->type == QLatin1String("test_status")) {
            const FrameHandler handler = m_onFrame;
            if (handler) {
                m_handlingFrame = true;
                {
                    const auto handled = qScopeGuard([this] { m_handlingFrame = false; });
                    handler(*message);
                }
                // What the handler sent leaves together (a test_started and the
                // test_result of a request that cannot run go as one write); what
                // the socket did not take is kept.
                if (m_connected && transport == m_transport && !m_flushing && !m_pending.isEmpty())
                    flushQuietly(transport);
                keepWaitingResults();
            }
        }
        // Any other type, a repeated auth_ok included, is ignored.
    }
}

void Connection::startAuthTimer(const std::shared_ptr<WebSocketTransport> &transport)
{
    cancelTimer(m_authTimer);
    m_authTimer = new QTimer(this);
    m_authTimer->setSingleShot(true);
    connect(m_authTimer, &QTimer::timeout, this, [this, transport] {
        m_authTimedOut = true;
        transport->close();
    });
    m_authTimer->start(m_settings.authTimeout);
}

void Connection::startWatchdog(const std::shared_ptr<WebSocketTransport> &transport)
{
    cancelTimer(m_watchdog);
    m_watchdog = new QTimer(this);
    QTimer *watchdog = m_watchdog;
    connect(watchdog, &QTimer::timeout, this, [this, transport, watchdog] {
        if (m_lastFrameAt.msecsTo(m_settings.now()) > m_settings.silenceLimit.count()) {
            watchdog->stop();
            transport->close();
        }
    });
    watchdog->start(m_settings.watchdogInterval);
}

void Connection::send(const JSONObject &message)
{
    Queued queued;
    queued.text = JSONValue::jsonBytes(message);
    const auto type = message.find(QStringLiteral("type"));
    const QString typeText = type != message.end() ? type->second.string().value_or(QString()) : QString();
    if (typeText == QLatin1String("test_progress")) {
        JSONObject run = message;
        run.erase(QStringLiteral("progress"));
        queued.progressOf = JSONValue::jsonBytes(run);
        // An older report of the same run that still waits (not taken by a send
        // now) is out of date.
        for (qsizetype index = m_pending.size() - 1; index >= m_inFlight; --index) {
            if (m_pending.at(index).progressOf == queued.progressOf) {
                m_pending.removeAt(index);
                break;
            }
        }
    }
    queued.result = typeText == QLatin1String("test_result");
    m_pending.append(std::move(queued));
    // While a bench message is handled, the messages it makes wait for its end and
    // then leave in one go.
    if (m_handlingFrame)
        return;
    // A running flush takes the message along.
    if (m_connected && m_transport && !m_flushing)
        flushQuietly(m_transport);
    keepWaitingResults();
}

void Connection::keepWaitingResults()
{
    if (m_keepFailed) {
        handOverToKeep();
        return;
    }
    // Everything but the progress reports was handed over at the last call, so the
    // results not handed over yet are at the end.
    for (qsizetype index = m_pending.size() - 1; index >= 0; --index) {
        const Queued &queued = m_pending.at(index);
        if (queued.kept)
            return;
        if (queued.result) {
            handOverToKeep();
            return;
        }
    }
}

void Connection::keepAgain()
{
    if (m_keepFailed)
        handOverToKeep();
}

void Connection::handOverToKeep()
{
    QStringList frames;
    frames.reserve(m_pending.size());
    for (const Queued &queued : std::as_const(m_pending)) {
        if (queued.progressOf.isEmpty())
            frames.append(QString::fromUtf8(queued.text));
    }
    // A copy: the handler may replace itself while it runs.
    const KeepHandler handler = m_onKeep;
    // Until a save holds them, what was kept before stays kept (the saved list
    // still holds it) and the rest is not.
    m_keepFailed = handler && !handler(frames);
    if (m_keepFailed)
        return;
    for (Queued &queued : m_pending) {
        if (queued.progressOf.isEmpty())
            queued.kept = true;
    }
}

void Connection::sent(qsizetype count)
{
    if (count <= 0)
        return;
    bool keptLeft = false;
    for (qsizetype index = 0; index < count; ++index)
        keptLeft = keptLeft || m_pending.at(index).kept;
    m_pending.remove(0, count);
    emit messagesSent(count);
    if (m_keepFailed) {
        handOverToKeep();
        return;
    }
    if (!keptLeft)
        return;
    // Once all that was kept has left, the keeper lets go of it; until then it
    // holds it all (a message that left and is kept still would only go again
    // after a restart).
    for (const Queued &queued : std::as_const(m_pending)) {
        if (queued.kept)
            return;
    }
    handOverToKeep();
}

QCoro::Task<> Connection::flushQuietly(std::shared_ptr<WebSocketTransport> transport)
{
    const auto self = shared_from_this();
    try {
        co_await flush(transport);
    } catch (const TransportError &) {
        // The receive loop of the attempt sees the same failure and handles it.
    }
}

QCoro::Task<> Connection::flush(std::shared_ptr<WebSocketTransport> transport)
{
    // One flush at a time.
    while (m_flushing) {
        co_await m_flushEnded.wait(m_abandoned.get_token());
        if (m_abandoned.stop_requested())
            throw TransportError("the link was abandoned");
    }
    m_flushing = true;
    const auto ended = qScopeGuard([this] {
        m_flushing = false;
        m_flushEnded.notify();
    });
    while (m_connected && !m_pending.isEmpty()) {
        // The whole queue in one go. Meanwhile the head that the send took stays as
        // it is (messages are appended, and only a waiting progress report behind it
        // is replaced), so what was sent is still the head of the queue when the send
        // completes; a message leaves the queue only once it has left the socket.
        QList<QByteArray> sending;
        sending.reserve(m_pending.size());
        for (const Queued &queued : std::as_const(m_pending))
            sending.append(queued.text);
        m_inFlight = sending.size();
        try {
            co_await transport->sendMessages(sending);
        } catch (const TransportError &error) {
            // What did not leave stays at the head, in order, and goes again first.
            m_inFlight = 0;
            sent(error.messagesSent());
            throw;
        }
        m_inFlight = 0;
        sent(sending.size());
    }
}

QCoro::Task<bool> Connection::end(std::chrono::milliseconds timeout)
{
    const auto self = shared_from_this();
    const auto state = std::make_shared<EndState>();
    if (m_connected && m_transport) {
        const QDateTime deadline = m_settings.now().addMSecs(timeout.count());
        sendEnd(m_transport, state);
        while (!state->done && m_settings.now() < deadline) {
            if (!co_await pause(endStep))
                break;
        }
        state->abandoned = true;
    }
    stop();
    co_return state->sent;
}

QCoro::Task<> Connection::sendEnd(std::shared_ptr<WebSocketTransport> transport, std::shared_ptr<EndState> state)
{
    const auto self = shared_from_this();
    try {
        co_await flush(transport);
        if (!state->abandoned) {
            co_await transport->send(JSONValue::jsonBytes(LinkFrames::endDiagnosis()));
            state->sent = !state->abandoned;
        }
    } catch (const TransportError &) {
    }
    state->done = true;
}

QCoro::Task<bool> Connection::pause(std::chrono::milliseconds duration)
{
    const std::stop_token abandoned = m_abandoned.get_token();
    co_await m_settings.sleep(duration, abandoned);
    co_return !abandoned.stop_requested();
}

void Connection::stop()
{
    m_stopped = true;
    if (m_transport)
        m_transport->close();
}

void Connection::abandon()
{
    const auto self = shared_from_this();
    m_onEvent = {};
    m_onFrame = {};
    m_stopped = true;
    cancelTimer(m_authTimer);
    cancelTimer(m_watchdog);
    // Each coroutine of the link goes on from its wait here and now: the back-off and
    // the steps of end() end, a flush waiting for another fails, and so does every
    // send and receive on the socket; the loop then sees that it was stopped.
    m_abandoned.request_stop();
    if (m_transport)
        m_transport->abandon();
}

std::shared_ptr<Connection> startEndConnection(ConnectionSettings settings)
{
    settings.intent = QStringLiteral("end");
    settings.batteryLevel = nullptr;
    const std::chrono::milliseconds lifetime = settings.endConnectionLifetime;
    const std::shared_ptr<Connection> connection = Connection::create(std::move(settings));
    const std::weak_ptr<Connection> weak = connection;
    connection->setEventHandler([weak](const ConnectionEvent &event) {
        const std::shared_ptr<Connection> strong = weak.lock();
        if (!strong)
            return;
        if (event.get<ConnectionEvent::Connected>()) {
            QMetaObject::invokeMethod(
                strong.get(),
                [weak] {
                    if (const auto live = weak.lock())
                        live->end();
                },
                Qt::QueuedConnection);
        } else if (event.get<ConnectionEvent::Closed>()) {
            strong->stop();
        }
    });
    connection->run();
    // Stops it when the time is up, whatever happened; its loop keeps it alive until then.
    QTimer::singleShot(lifetime, connection.get(), [weak] {
        if (const auto live = weak.lock())
            live->stop();
    });
    return connection;
}
