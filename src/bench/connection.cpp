#include "bench/connection.h"

#include "bench/async_wait.h"

#include <QMetaObject>
#include <QTimer>

namespace {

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
        m_settings.sleep = [](std::chrono::milliseconds duration) { return delay(duration); };
    if (!m_settings.now)
        m_settings.now = [] { return QDateTime::currentDateTimeUtc(); };
    m_lastFrameAt = m_settings.now();
}

Connection::~Connection() = default;

void Connection::prependPending(const QStringList &frames)
{
    m_pending = frames + m_pending;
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
        if (result.finished)
            co_return;

        // One rule set for every failure.
        if (result.authenticated)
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
        if (!result.authenticated) {
            if (result.rejection) {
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
        co_await m_settings.sleep(reconnectDelay(attempt));
    }
}

QCoro::Task<Connection::AttemptResult> Connection::attempt(std::shared_ptr<WebSocketTransport> transport)
{
    const AttemptResult notRejected{false, false, false};
    const AttemptResult rejected{false, false, true};
    const AttemptResult broken{false, true, false};
    if (!transport)
        co_return notRejected;

    const std::optional<std::int64_t> battery =
        m_settings.batteryLevel ? m_settings.batteryLevel() : std::nullopt;
    const QString hello = JSONValue::jsonText(LinkFrames::hello(
        m_settings.token, m_settings.appVersion, m_settings.capabilities, m_settings.intent, battery));
    try {
        co_await transport->send(hello);
    } catch (const TransportError &) {
        co_return notRejected;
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
        co_return m_authTimedOut || !code || isTransientCloseCode(*code) ? notRejected : rejected;
    }

    const std::optional<IncomingFrame> frame = IncomingFrame::decode(*first);
    if (frame && frame->type == QLatin1String("diagnosis_closed")) {
        transport->close();
        report(ConnectionEvent::closed(CloseReason::diagnosisClosed(frame->reason)));
        co_return AttemptResult{true, false, false};
    }
    if (!frame || frame->type != QLatin1String("auth_ok"))
        co_return rejected;

    m_connected = true;
    m_lastFrameAt = m_settings.now();
    report(ConnectionEvent::connected(frame->storeName.value_or(m_settings.storeName), frame->language));

    // Everything queued leaves before the bench's messages are read.
    try {
        co_await flush(transport);
    } catch (const TransportError &) {
        co_return broken;
    }

    startWatchdog(transport);
    for (;;) {
        QString text;
        try {
            text = co_await transport->receive();
        } catch (const TransportError &) {
            co_return broken;
        }
        m_lastFrameAt = m_settings.now();
        const std::optional<IncomingFrame> message = IncomingFrame::decode(text);
        if (!message)
            continue;
        if (message->type == QLatin1String("ping")) {
            try {
                co_await transport->send(JSONValue::jsonText(LinkFrames::pong()));
            } catch (const TransportError &) {
                co_return broken;
            }
        } else if (message->type == QLatin1String("diagnosis_closed")) {
            m_connected = false;
            transport->close();
            cancelTimer(m_watchdog);
            report(ConnectionEvent::closed(CloseReason::diagnosisClosed(message->reason)));
            co_return AttemptResult{true, true, false};
        } else if (message->type == QLatin1String("run_test") || message->type == QLatin1String("cancel_test")
                   || message->type == QLatin1String("test_status")) {
            const FrameHandler handler = m_onFrame;
            if (handler)
                handler(*message);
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
    m_pending.append(JSONValue::jsonText(message));
    if (m_connected && m_transport) {
        const std::shared_ptr<WebSocketTransport> transport = m_transport;
        QMetaObject::invokeMethod(this, [this, transport] { flushQuietly(transport); }, Qt::QueuedConnection);
    }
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
    // One flush at a time; the running one also sends what is appended meanwhile.
    if (m_flushing)
        co_return;
    m_flushing = true;
    try {
        while (m_connected && !m_pending.isEmpty()) {
            const QString head = m_pending.first();
            co_await transport->send(head);
            const qsizetype index = m_pending.indexOf(head);
            if (index >= 0)
                m_pending.removeAt(index);
            emit messageSent();
        }
    } catch (...) {
        // The message stays at the head of the queue.
        m_flushing = false;
        throw;
    }
    m_flushing = false;
}

QCoro::Task<bool> Connection::end(std::chrono::milliseconds timeout)
{
    const auto self = shared_from_this();
    const auto state = std::make_shared<EndState>();
    if (m_connected && m_transport) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        sendEnd(m_transport, state);
        while (!state->done && std::chrono::steady_clock::now() < deadline)
            co_await delay(std::chrono::milliseconds(20));
        state->abandoned = true;
    }
    stop();
    co_return state->sent;
}

QCoro::Task<> Connection::sendEnd(std::shared_ptr<WebSocketTransport> transport, std::shared_ptr<EndState> state)
{
    const auto self = shared_from_this();
    while (m_flushing && !state->abandoned)
        co_await delay(std::chrono::milliseconds(10));
    try {
        if (!state->abandoned) {
            co_await flush(transport);
            if (!state->abandoned) {
                co_await transport->send(JSONValue::jsonText(LinkFrames::endDiagnosis()));
                state->sent = !state->abandoned;
            }
        }
    } catch (const TransportError &) {
    }
    state->done = true;
}

void Connection::stop()
{
    m_stopped = true;
    if (m_transport)
        m_transport->close();
}

std::shared_ptr<Connection> startEndConnection(ConnectionSettings settings, std::chrono::milliseconds lifetime,
                                               std::chrono::milliseconds endTimeout)
{
    settings.intent = QStringLiteral("end");
    settings.batteryLevel = nullptr;
    const std::shared_ptr<Connection> connection = Connection::create(std::move(settings));
    const std::weak_ptr<Connection> weak = connection;
    connection->setEventHandler([weak, endTimeout](const ConnectionEvent &event) {
        const std::shared_ptr<Connection> strong = weak.lock();
        if (!strong)
            return;
        if (event.get<ConnectionEvent::Connected>()) {
            QMetaObject::invokeMethod(
                strong.get(),
                [weak, endTimeout] {
                    if (const auto live = weak.lock())
                        live->end(endTimeout);
                },
                Qt::QueuedConnection);
        } else if (event.get<ConnectionEvent::Closed>()) {
            strong->stop();
        }
    });
    connection->run();
    // Holds the connection until the time is up, then stops it whatever happened.
    QTimer::singleShot(lifetime, connection.get(), [connection] { connection->stop(); });
    return connection;
}
