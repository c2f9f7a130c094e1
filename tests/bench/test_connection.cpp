// The bench connection against the real test bench on 127.0.0.1.
#include "bench/connection.h"
#include "bench/tcp_websocket_transport.h"
#include "core/async_wait.h"
#include "support/flaky_transport.h"
#include "support/task_runner.h"
#include "support/test_bench.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using Step = TestBench::Step;
using Script = QList<Step>;

namespace {

QString describe(const ConnectionEvent &event)
{
    if (const auto *connected = event.get<ConnectionEvent::Connected>())
        return "connected " + connected->storeName + (connected->language ? " " + *connected->language : QString());
    if (const auto *reconnecting = event.get<ConnectionEvent::Reconnecting>())
        return "reconnecting " + QString::number(reconnecting->attempt);
    const CloseReason &reason = event.get<ConnectionEvent::Closed>()->reason;
    if (const auto *closed = reason.get<CloseReason::DiagnosisClosed>())
        return "closed diagnosis " + closed->reason.value_or("-");
    if (reason.get<CloseReason::TokenRejected>())
        return "closed token rejected";
    if (reason.get<CloseReason::AuthFailed>())
        return "closed auth failed";
    if (reason.get<CloseReason::Expired>())
        return "closed expired";
    return "closed stopped";
}

QByteArray message(const QByteArray &type, const QByteArray &members = {})
{
    return "{\"type\":\"" + type + "\"" + (members.isEmpty() ? QByteArray() : "," + members) + "}";
}

JSONObject testResult(int number)
{
    return {{"type", "test_result"}, {"test_code", "wifi"}, {"run_id", number}, {"status", "pass"}};
}

// A transport that a test drives by hand: hello goes out, the first receive gives
// auth_ok, and every later send waits until the transport is closed.
class StuckTransport final : public WebSocketTransport
{
public:
    QCoro::Task<> sendMessages(QList<QByteArray> messages) override
    {
        for (const QByteArray &message : messages)
            sent.append(QString::fromUtf8(message));
        if (sent.size() == 1)
            co_return;
        while (!closed)
            co_await wakeUp.wait();
        throw TransportError("closed");
    }
    QCoro::Task<QString> receive() override
    {
        if (!answeredHello) {
            answeredHello = true;
            co_return QStringLiteral(R"({"type":"auth_ok"})");
        }
        while (!closed)
            co_await wakeUp.wait();
        throw TransportError("closed");
    }
    void close() override
    {
        closed = true;
        wakeUp.notify();
    }
    std::optional<int> closeCode() const override { return closed ? std::nullopt : std::optional<int>(0); }

    QStringList sent;
    bool answeredHello = false;
    bool closed = false;
    WakeUp wakeUp;
};

// A socket that fails hello, as one the bench closes before hello could leave,
// with the close code the bench sent.
class RefusingTransport final : public WebSocketTransport
{
public:
    explicit RefusingTransport(int code) : code(code) {}

    QCoro::Task<> sendMessages(QList<QByteArray>) override
    {
        throw TransportError("closed by the bench");
        co_return;
    }
    QCoro::Task<QString> receive() override
    {
        throw TransportError("closed by the bench");
        co_return QString();
    }
    void close() override { closed = true; }
    std::optional<int> closeCode() const override { return closed ? std::nullopt : std::optional<int>(code); }

    int code = 0;
    bool closed = false;
};

// A real transport that shows a test every batch it is handed, before it leaves.
class WatchedTransport final : public ForwardingTransport
{
public:
    using Watcher = std::function<void(const QList<QByteArray> &)>;
    WatchedTransport(std::shared_ptr<WebSocketTransport> inner, Watcher watcher)
        : ForwardingTransport(std::move(inner)), watcher(std::move(watcher))
    {
    }

    QCoro::Task<> sendMessages(QList<QByteArray> messages) override
    {
        watcher(messages);
        return inner->sendMessages(std::move(messages));
    }

private:
    Watcher watcher;
};

// A socket that never takes a message at once: every send leaves from the event loop.
class SlowTransport final : public ForwardingTransport
{
public:
    using ForwardingTransport::ForwardingTransport;

    QCoro::Task<> sendMessages(QList<QByteArray> messages) override
    {
        const std::shared_ptr<WebSocketTransport> kept = inner;
        co_await delay(std::chrono::milliseconds(0));
        co_await kept->sendMessages(std::move(messages));
    }
};

} // namespace

class ConnectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestBench> bench;
    std::shared_ptr<Connection> connection;
    QStringList events;
    QList<IncomingFrame> frames;
    QList<std::chrono::milliseconds> sleeps;
    QDateTime clock;
    int transportsMade = 0;
    QUrl socketUrl;

    ConnectionSettings settings()
    {
        ConnectionSettings settings;
        settings.token = "tok-1";
        settings.storeName = "Negozio Sessione";
        settings.expiresAt = clock.addDays(1);
        settings.appVersion = "1.0";
        settings.capabilities = {"wifi", "microphone"};
        settings.batteryLevel = [] { return std::optional<std::int64_t>(80); };
        settings.makeTransport = [this] {
            ++transportsMade;
            return TcpWebSocketTransport::open(socketUrl);
        };
        // The back-off is recorded and moves the injected clock on, without waiting.
        settings.sleep = [this](std::chrono::milliseconds duration, std::stop_token stop) {
            sleeps.append(duration);
            clock = clock.addMSecs(duration.count());
            return delay(1ms, std::move(stop));
        };
        settings.now = [this] { return clock; };
        settings.authTimeout = 5s;
        return settings;
    }

    void start(ConnectionSettings settings)
    {
        connection = Connection::create(std::move(settings));
        connection->setEventHandler([this](const ConnectionEvent &event) { events.append(describe(event)); });
        connection->setFrameHandler([this](const IncomingFrame &frame) { frames.append(frame); });
        connection->run();
    }

    bool isClosed() const { return !events.isEmpty() && events.last().startsWith("closed"); }

    // Stops the link and waits for its last event.
    void finish()
    {
        if (!connection)
            return;
        if (!isClosed())
            connection->stop();
        QTRY_VERIFY(isClosed());
        const std::weak_ptr<Connection> weak = connection;
        connection.reset();
        // Nothing keeps a finished connection alive.
        QTRY_VERIFY(weak.expired());
    }

private slots:
    void init()
    {
        bench = std::make_unique<TestBench>();
        socketUrl = bench->socketUrl();
        events.clear();
        frames.clear();
        sleeps.clear();
        clock = QDateTime::currentDateTimeUtc();
        transportsMade = 0;
    }

    void cleanup()
    {
        finish();
        bench.reset();
    }

    void connectsSaysHelloAndHandsOnTestCommands()
    {
        bench->queueHelloReply({Step::authOk(R"("store_name":"Negozio Banco","language":"en")"),
                                Step::text(message("run_test", R"("test_code":"wifi","run_id":7,"position":1,"total":3)")),
                                Step::text(message("auth_ok")), Step::text("not json"),
                                Step::text(message("something_new")), Step::text(message("cancel_test")),
                                Step::text(message("test_status")), Step::text(message("ping"))});
        start(settings());
        // The dispatcher answers a command at once, from inside the handler.
        connection->setFrameHandler([this](const IncomingFrame &frame) {
            frames.append(frame);
            if (frame.type == "run_test")
                connection->send(testResult(int(*frame.runId->integer())));
        });
        // The answer and the pong leave in either order.
        QTRY_COMPARE(bench->receivedTypes().size(), 3);
        QCOMPARE(bench->receivedTypes().first(), "hello");
        QVERIFY(bench->receivedTypes().contains("test_result"));
        QVERIFY(bench->receivedTypes().contains("pong"));
        QCOMPARE(events, QStringList{"connected Negozio Banco en"});
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames.at(0).type, "run_test");
        QCOMPARE(frames.at(0).testCode, "wifi");
        QCOMPARE(frames.at(0).position, 1);
        QCOMPARE(frames.at(1).type, "cancel_test");
        QCOMPARE(frames.at(2).type, "test_status");
        QVERIFY(connection->isConnected());
        QCOMPARE(bench->framesOf(0).first(),
                 R"({"app_version":"1.0","battery_level":80,"capabilities":["wifi","microphone"],"token":"tok-1","type":"hello"})");

        connection->stop();
        QTRY_COMPARE(events.last(), "closed stopped");
        QVERIFY(!connection->isConnected());
        QTRY_COMPARE(bench->appCloseCode(0), std::optional<int>(1000));
        QCOMPARE(transportsMade, 1);
    }

    // Each script is the bench's answer to one attempt's hello.
    void firstAnswers_data()
    {
        QTest::addColumn<QList<Script>>("scripts");
        QTest::addColumn<QStringList>("expected");
        const Script unknown{Step::text(message("welcome"))};
        const Script authOk{Step::authOk()};
        QTest::newRow("auth_ok without shop name")
            << QList<Script>{authOk} << QStringList{"connected Negozio Sessione"};
        QTest::newRow("diagnosis closed at once")
            << QList<Script>{{Step::text(message("diagnosis_closed", R"("reason":"chiusa_dal_banco")"))}}
            << QStringList{"closed diagnosis chiusa_dal_banco"};
        QTest::newRow("diagnosis closed without reason")
            << QList<Script>{{Step::text(message("diagnosis_closed"))}} << QStringList{"closed diagnosis -"};
        QTest::newRow("three unknown answers")
            << QList<Script>{unknown, unknown, unknown}
            << QStringList{"reconnecting 1", "reconnecting 2", "closed auth failed"};
        QTest::newRow("ping before auth_ok is a rejection")
            << QList<Script>{{Step::text(message("ping"))}, {Step::text(message("run_test"))}, {Step::text("{")}}
            << QStringList{"reconnecting 1", "reconnecting 2", "closed auth failed"};
        QTest::newRow("1000 before auth_ok is a rejection")
            << QList<Script>{{Step::close(1000)}, {Step::close(1000)}, {Step::close(4500)}}
            << QStringList{"reconnecting 1", "reconnecting 2", "closed auth failed"};
        QTest::newRow("transient codes are not")
            << QList<Script>{unknown, {Step::close(1012)}, unknown, {Step::close(1013)}, unknown, {Step::close(1001)},
                             unknown, {Step::close(1011)}, unknown, authOk}
            << QStringList{"reconnecting 1", "reconnecting 2", "reconnecting 3", "reconnecting 4", "reconnecting 5",
                           "reconnecting 6", "reconnecting 7", "reconnecting 8", "reconnecting 9",
                           "connected Negozio Sessione"};
        QTest::newRow("drops without close frame are not")
            << QList<Script>{unknown, unknown, {Step::drop()}, unknown, unknown, {Step::drop()}, authOk}
            << QStringList{"reconnecting 1", "reconnecting 2", "reconnecting 3", "reconnecting 4", "reconnecting 5",
                           "reconnecting 6", "connected Negozio Sessione"};
        QTest::newRow("token rejected") << QList<Script>{{Step::close(4401)}} << QStringList{"closed token rejected"};
        QTest::newRow("token rejected, lowest code")
            << QList<Script>{unknown, {Step::close(4400)}} << QStringList{"reconnecting 1", "closed token rejected"};
        QTest::newRow("token rejected, highest code")
            << QList<Script>{{Step::close(4499)}} << QStringList{"closed token rejected"};
    }

    void firstAnswers()
    {
        QFETCH(QList<Script>, scripts);
        QFETCH(QStringList, expected);
        for (const Script &script : scripts)
            bench->queueHelloReply(script);
        start(settings());
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), expected.size(), 10000);
        QCOMPARE(events, expected);
        QCOMPARE(transportsMade, scripts.size());
        QCOMPARE(bench->connectionCount(), scripts.size());
        if (QTest::currentDataTag() == QLatin1String("three unknown answers")) // the app closes the third socket
            QTRY_COMPARE(bench->appCloseCode(2), std::optional<int>(1000));
    }

    // A hello that cannot be sent is no rejection, whatever close code the bench sent,
    // and it resets the count of rejections; only a token rejection ends the link.
    void failedHelloIsNeverARejection_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        const QStringList goesOn{"reconnecting 1", "reconnecting 2", "reconnecting 3", "reconnecting 4",
                                 "reconnecting 5", "connected Negozio Sessione"};
        QTest::newRow("no close code") << 0 << goesOn;
        QTest::newRow("normal closure") << 1000 << goesOn;
        QTest::newRow("protocol error") << 1002 << goesOn;
        QTest::newRow("policy violation") << 1008 << goesOn;
        QTest::newRow("service restart") << 1012 << goesOn;
        QTest::newRow("application code") << 4000 << goesOn;
        QTest::newRow("beyond the token codes") << 4500 << goesOn;
        const QStringList tokenRejected{"reconnecting 1", "reconnecting 2", "closed token rejected"};
        QTest::newRow("token rejected") << 4401 << tokenRejected;
        QTest::newRow("token rejected, lowest code") << 4400 << tokenRejected;
        QTest::newRow("token rejected, highest code") << 4499 << tokenRejected;
    }

    void failedHelloIsNeverARejection()
    {
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        // Two rejections, the failed hello, two more rejections, then auth_ok.
        const Script unknown{Step::text(message("welcome"))};
        for (const Script &script : {unknown, unknown, unknown, unknown, Script{Step::authOk()}})
            bench->queueHelloReply(script);
        std::shared_ptr<RefusingTransport> refusing;
        ConnectionSettings mixed = settings();
        mixed.makeTransport = [this, code, &refusing]() -> std::shared_ptr<WebSocketTransport> {
            if (++transportsMade == 3)
                return refusing = std::make_shared<RefusingTransport>(code);
            return TcpWebSocketTransport::open(socketUrl);
        };
        start(mixed);
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), expected.size(), 10000);
        QCOMPARE(events, expected);
        // The socket of the failed hello was closed unless the bench had rejected the token.
        QCOMPARE(refusing->closed, expected.last().startsWith("connected"));
    }

    void authenticationTimeoutIsNoRejection()
    {
        // Real time, short: the bench stays silent past the limit in the middle.
        bench->queueHelloReply({Step::text(message("welcome"))});
        bench->queueHelloReply({Step::text(message("welcome"))});
        bench->queueHelloReply({});
        bench->queueHelloReply({Step::text(message("welcome"))});
        bench->queueHelloReply({Step::text(message("welcome"))});
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings shortLimit = settings();
        shortLimit.authTimeout = 150ms;
        start(shortLimit);
        QTRY_COMPARE(events.size(), 6);
        QCOMPARE(events.last(), "connected Negozio Sessione");
        // The timer closed the silent socket from this side.
        QTRY_COMPARE(bench->appCloseCode(2), std::optional<int>(1000));
    }

    void backOffGrowsToThirtySecondsUntilTheSessionExpires()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        socketUrl = QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/ws/mac").arg(closed.serverPort()));
        closed.close();
        ConnectionSettings unreachable = settings();
        unreachable.expiresAt = clock.addSecs(100);
        start(unreachable);
        QTRY_VERIFY(isClosed());
        QCOMPARE(events, (QStringList{"reconnecting 1", "reconnecting 2", "reconnecting 3", "reconnecting 4",
                                      "reconnecting 5", "reconnecting 6", "reconnecting 7", "reconnecting 8",
                                      "closed expired"}));
        QCOMPARE(sleeps, (QList<std::chrono::milliseconds>{1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s}));
        QCOMPARE(transportsMade, 8);
    }

    void expiredSessionOpensNoSocket()
    {
        ConnectionSettings expired = settings();
        expired.expiresAt = clock; // at the moment of the check counts as expired
        start(expired);
        QTRY_COMPARE(events, QStringList{"closed expired"});
        QCOMPARE(transportsMade, 0);
        QCOMPARE(bench->connectionCount(), 0);
    }

    void stopDuringTheBackOffEndsWhenTheWaitIsOver()
    {
        bench->queueHelloReply({Step::drop()});
        ConnectionSettings waiting = settings();
        waiting.sleep = [this](std::chrono::milliseconds duration, std::stop_token stop) {
            sleeps.append(duration);
            return delay(200ms, std::move(stop));
        };
        start(waiting);
        QTRY_COMPARE(events, QStringList{"reconnecting 1"});
        connection->stop();
        QTest::qWait(50);
        QCOMPARE(events, QStringList{"reconnecting 1"});
        QTRY_COMPARE(events, (QStringList{"reconnecting 1", "closed stopped"}));
        QCOMPARE(transportsMade, 1);
    }

    // After auth_ok, every break but a token rejection reconnects after 1 s.
    // The number of the outgoing message that fails (0: none) counts every message:
    // the hellos of the three attempts are 1 to 3, and a pong the bench asks for is 4.
    void breakAfterAuthentication_data()
    {
        QTest::addColumn<Step>("ending");
        QTest::addColumn<int>("failingMessage");
        QTest::addColumn<QString>("expectedEvent");
        QTest::newRow("normal closure") << Step::close(1000) << 0 << "reconnecting 1";
        QTest::newRow("service restart") << Step::close(1012) << 0 << "reconnecting 1";
        QTest::newRow("unknown code") << Step::close(4500) << 0 << "reconnecting 1";
        QTest::newRow("drop without close frame") << Step::drop() << 0 << "reconnecting 1";
        QTest::newRow("pong not sent") << Step::text(message("ping")) << 4 << "reconnecting 1";
        QTest::newRow("token rejected") << Step::close(4401) << 0 << "closed token rejected";
        QTest::newRow("diagnosis closed")
            << Step::text(message("diagnosis_closed", R"("reason":"scaduta")")) << 0 << "closed diagnosis scaduta";
    }

    void breakAfterAuthentication()
    {
        QFETCH(Step, ending);
        QFETCH(int, failingMessage);
        QFETCH(QString, expectedEvent);
        // Two failed attempts first: the counters must not carry over.
        bench->queueHelloReply({Step::drop()});
        bench->queueHelloReply({Step::text(message("welcome"))});
        bench->queueHelloReply({Step::authOk(), ending});
        bench->queueHelloReply({Step::authOk(R"("store_name":"Di nuovo")")});
        ConnectionSettings breaking = settings();
        breaking.makeTransport = [this, &failingMessage] {
            ++transportsMade;
            return std::make_shared<FlakyTransport>(TcpWebSocketTransport::open(socketUrl), failingMessage);
        };
        start(breaking);
        QTRY_VERIFY(events.size() >= 4);
        QCOMPARE(events.mid(0, 3), (QStringList{"reconnecting 1", "reconnecting 2", "connected Negozio Sessione"}));
        QCOMPARE(events.at(3), expectedEvent);
        if (expectedEvent.startsWith("reconnecting")) {
            QCOMPARE(sleeps, (QList<std::chrono::milliseconds>{1s, 2s, 1s}));
            QTRY_COMPARE(events.size(), 5);
            QCOMPARE(events.at(4), "connected Di nuovo");
        } else {
            QCOMPARE(sleeps, (QList<std::chrono::milliseconds>{1s, 2s}));
        }
        if (failingMessage != 0)
            QVERIFY(!bench->receivedTypes().contains("pong"));
    }

    void queuedMessagesLeaveInOrderRightAfterAuthentication()
    {
        bench->queueHelloReply({Step::authOk(), Step::text(message("run_test", R"("test_code":"wifi")"))});
        start(settings());
        // Saved before a relaunch, queued before the run, and queued while opening.
        connection->send(testResult(3));
        connection->prependPending({JSONValue::jsonText(testResult(1)), JSONValue::jsonText(testResult(2))});
        connection->send(testResult(4));
        QStringList pendingAtConnected;
        QStringList pendingAtFirstCommand{"unset"};
        connection->setEventHandler([&](const ConnectionEvent &event) {
            events.append(describe(event));
            if (event.get<ConnectionEvent::Connected>())
                pendingAtConnected = connection->pending();
        });
        connection->setFrameHandler([&](const IncomingFrame &) { pendingAtFirstCommand = connection->pending(); });
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(bench->receivedTypes().first(), "hello");
        // The connected event comes before they leave, the bench's first command after.
        QCOMPARE(pendingAtConnected.size(), 4);
        QTRY_COMPARE(pendingAtFirstCommand, QStringList());
        QVERIFY(connection->pending().isEmpty());
    }

    void messagesQueuedWhileDownLeaveAfterTheNextAuthentication()
    {
        bench->queueHelloReply({Step::authOk()});
        bench->queueHelloReply({});
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings shortLimit = settings();
        shortLimit.authTimeout = 200ms;
        start(shortLimit);
        QTRY_VERIFY(connection->isConnected());
        for (int number = 1; number <= 5; ++number)
            connection->send(testResult(number));
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3, 4, 5}));
        bench->drop();
        QTRY_COMPARE(events.size(), 2);
        QCOMPARE(events.last(), "reconnecting 1");
        for (int number = 6; number <= 10; ++number)
            connection->send(testResult(number)); // while the link is down
        QCOMPARE(connection->pending().size(), 5);
        QTRY_COMPARE(events.size(), 4);
        QCOMPARE(events.mid(2), (QStringList{"reconnecting 2", "connected Negozio Sessione"}));
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(bench->framesOf(1).size(), 1); // the silent attempt got hello only
        QVERIFY(connection->pending().isEmpty());
    }

    // What must outlive the process is handed over only while it waits: results (with
    // what is queued with them, the progress reports aside) when the link is down or
    // the socket does not take them at once, and nothing once they have left. A
    // waiting progress report gives way to a newer one of the same run.
    void onlyWaitingResultsAreKept()
    {
        bench->queueHelloReply({Step::authOk()});
        bench->queueHelloReply({});
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings shortLimit = settings();
        shortLimit.authTimeout = 200ms;
        bool slow = false;
        shortLimit.makeTransport = [this, &slow]() -> std::shared_ptr<WebSocketTransport> {
            ++transportsMade;
            if (slow)
                return std::make_shared<SlowTransport>(TcpWebSocketTransport::open(socketUrl));
            return TcpWebSocketTransport::open(socketUrl);
        };
        start(shortLimit);
        QList<QStringList> kept;
        connection->setKeepHandler([&kept](const QStringList &frames) {
            kept.append(frames);
            return true;
        });
        const auto started = [](int number) -> JSONObject {
            return {{"type", "test_started"}, {"test_code", "wifi"}, {"run_id", number}};
        };
        const auto progress = [](int number, double value) -> JSONObject {
            return {{"type", "test_progress"}, {"test_code", "wifi"}, {"run_id", number},
                    {"progress", JSONValue::fromDouble(value)}};
        };
        QTRY_VERIFY(connection->isConnected());
        connection->send(started(1));
        connection->send(progress(1, 0.5));
        connection->send(testResult(1));
        // The socket took them at once.
        QVERIFY(connection->pending().isEmpty());
        QVERIFY(kept.isEmpty());
        QTRY_COMPARE(resultNumbers(*bench), QList<int>{1});

        bench->drop();
        QTRY_COMPARE(events.size(), 2);
        connection->send(started(2));
        connection->send(progress(2, 0.25));
        connection->send(progress(2, 0.5));
        QVERIFY(kept.isEmpty());
        connection->send(testResult(2));
        connection->send(testResult(3));
        const QString started2 = JSONValue::jsonText(started(2));
        const QString result2 = JSONValue::jsonText(testResult(2));
        const QString result3 = JSONValue::jsonText(testResult(3));
        QCOMPARE(kept, (QList<QStringList>{{started2, result2}, {started2, result2, result3}}));
        QCOMPARE(connection->pending(),
                 (QStringList{started2, JSONValue::jsonText(progress(2, 0.5)), result2, result3}));

        // Back up: they leave together, and the keeper lets go of them.
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3}));
        QTRY_COMPARE(kept.size(), 3);
        QCOMPARE(kept.last(), QStringList{});
        QCOMPARE(bench->received("test_progress").size(), 2);

        // A socket that does not take a result at once: it is kept until it has left.
        slow = true;
        bench->queueHelloReply({Step::authOk()});
        bench->drop();
        QTRY_COMPARE(events.size(), 6);
        connection->send(testResult(4));
        QCOMPARE(kept.size(), 4);
        QCOMPARE(kept.last(), QStringList{JSONValue::jsonText(testResult(4))});
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3, 4}));
        QTRY_COMPARE(kept.size(), 5);
        QCOMPARE(kept.last(), QStringList{});
    }

    // A message counts as kept only once a save holding it succeeded: after a
    // failed save, the next message, a message leaving and keepAgain() hand the
    // whole list over again until one succeeds; the save that empties the list
    // once they have left is no exception.
    void messagesAreKeptOnlyOnceSaved()
    {
        bench->setHelloAnswer(TestBench::HelloAnswer::Silent);
        start(settings());
        bool saves = false;
        QList<QStringList> kept;
        connection->setKeepHandler([&](const QStringList &frames) {
            kept.append(frames);
            return saves;
        });
        QTRY_VERIFY(!bench->received("hello").isEmpty());
        const QString result1 = JSONValue::jsonText(testResult(1));
        const QString result2 = JSONValue::jsonText(testResult(2));
        connection->send(testResult(1));
        connection->keepAgain();
        QCOMPARE(kept, (QList<QStringList>{{result1}, {result1}}));
        saves = true;
        connection->send({{"type", "test_progress"}, {"test_code", "wifi"}, {"run_id", 2}, {"progress", JSONValue::fromDouble(0.5)}});
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept.last(), QStringList{result1});
        // Saved: nothing is owed any more, and the next result is handed over once.
        connection->keepAgain();
        connection->send(testResult(2));
        QCOMPARE(kept.size(), 4);
        QCOMPARE(kept.last(), (QStringList{result1, result2}));

        saves = false;
        bench->perform({Step::authOk()});
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2}));
        QTRY_COMPARE(kept.size(), 5);
        QCOMPARE(kept.last(), QStringList{});
        connection->keepAgain();
        QCOMPARE(kept.size(), 6);
        saves = true;
        connection->keepAgain();
        connection->keepAgain();
        QCOMPARE(kept.size(), 7);
        QCOMPARE(kept.last(), QStringList{});
    }

    // The bench's requests that arrived with auth_ok, before the link broke under
    // the flush of the waiting results, are still handled: what they make waits
    // for the next attempt and leaves then.
    void requestsBehindAuthenticationOutliveAFailedFlush()
    {
        Script script{Step::authOk()};
        for (int number = 1; number <= 20; ++number)
            script.append(Step::text(message("run_test", "\"test_code\":\"wifi\",\"run_id\":" + QByteArray::number(number))));
        script.append(Step::drop());
        bench->queueHelloReply(script);
        bench->queueHelloReply({Step::authOk()});
        int failAt = 2; // hello, then the flush of the waiting result breaks the link
        ConnectionSettings breaking = settings();
        breaking.makeTransport = [this, &failAt] {
            ++transportsMade;
            return std::make_shared<FlakyTransport>(TcpWebSocketTransport::open(socketUrl), failAt, false);
        };
        start(breaking);
        connection->send(testResult(0));
        connection->setFrameHandler([this](const IncomingFrame &frame) {
            frames.append(frame);
            connection->send(testResult(int(*frame.runId->integer())));
        });
        QTRY_COMPARE(frames.size(), 20);
        QList<int> expected;
        for (int number = 0; number <= 20; ++number)
            expected.append(number);
        QTRY_COMPARE(resultNumbers(*bench), expected);
        QCOMPARE(events, (QStringList{"connected Negozio Sessione", "reconnecting 1", "connected Negozio Sessione"}));
    }

    // A send that fails keeps its message at the head of the queue: it goes again,
    // first, after the next auth_ok, and nothing behind it is lost or reordered.
    void failedSendIsRepeatedFirst()
    {
        bench->queueHelloReply({Step::authOk()});
        bench->queueHelloReply({Step::authOk()});
        int sendsBeforeFailure = 3; // hello, result 1, then result 2 fails
        ConnectionSettings flaky = settings();
        flaky.makeTransport = [this, &sendsBeforeFailure] {
            ++transportsMade;
            return std::make_shared<FlakyTransport>(TcpWebSocketTransport::open(socketUrl), sendsBeforeFailure);
        };
        start(flaky);
        for (int number = 1; number <= 4; ++number)
            connection->send(testResult(number));
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(events, (QStringList{"connected Negozio Sessione", "reconnecting 1", "connected Negozio Sessione"}));
        QCOMPARE(bench->framesOf(0).size(), 2);
        QCOMPARE(bench->framesOf(1).size(), 4);
        QVERIFY(connection->pending().isEmpty());
    }

    // A message leaves at once; what is queued while that send is under way leaves in
    // the same flush, in one go, right after it; nothing leaves the queue before it
    // has left.
    void messagesQueuedDuringASendJoinThatFlush()
    {
        bench->queueHelloReply({Step::authOk()});
        QList<qsizetype> batches;
        qsizetype pendingDuringThirdBatch = -1;
        ConnectionSettings watched = settings();
        watched.makeTransport = [&] {
            ++transportsMade;
            return std::make_shared<WatchedTransport>(
                std::make_shared<SlowTransport>(TcpWebSocketTransport::open(socketUrl)),
                [&](const QList<QByteArray> &messages) {
                    batches.append(messages.size());
                    if (batches.size() == 3) {
                        for (int number = 4; number <= 6; ++number)
                            connection->send(testResult(number));
                        pendingDuringThirdBatch = connection->pending().size();
                    }
                });
        };
        start(watched);
        QTRY_VERIFY(connection->isConnected());
        for (int number = 1; number <= 3; ++number)
            connection->send(testResult(number));
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2, 3, 4, 5, 6}));
        // Hello, the first message, the two queued behind it, the three queued behind those.
        QCOMPARE(batches, (QList<qsizetype>{1, 1, 2, 3}));
        QCOMPARE(pendingDuringThirdBatch, 5);
        QTRY_VERIFY(connection->pending().isEmpty());
    }

    // What the handler of one bench command sends (a request answered at once: its
    // test_started and its test_result) goes out in one write, after the handler.
    void messagesOfOneCommandLeaveTogether()
    {
        bench->queueHelloReply({Step::authOk(), Step::text(message("run_test", R"("test_code":"wifi","run_id":1)")),
                                Step::text(message("run_test", R"("test_code":"wifi","run_id":2)"))});
        QList<qsizetype> batches;
        QList<qsizetype> pendingAfterSends;
        ConnectionSettings watched = settings();
        watched.makeTransport = [&] {
            ++transportsMade;
            return std::make_shared<WatchedTransport>(
                TcpWebSocketTransport::open(socketUrl),
                [&](const QList<QByteArray> &messages) { batches.append(messages.size()); });
        };
        start(watched);
        connection->setFrameHandler([this, &pendingAfterSends](const IncomingFrame &frame) {
            const int number = int(*frame.runId->integer());
            connection->send({{"type", "test_started"}, {"test_code", "wifi"}, {"run_id", number}});
            connection->send(testResult(number));
            pendingAfterSends.append(connection->pending().size());
        });
        QTRY_COMPARE(resultNumbers(*bench), (QList<int>{1, 2}));
        QCOMPARE(bench->receivedTypes(),
                 (QStringList{"hello", "test_started", "test_result", "test_started", "test_result"}));
        QCOMPARE(batches, (QList<qsizetype>{1, 2, 2}));
        // Nothing had been handed to the socket inside the handler.
        QCOMPARE(pendingAfterSends.first(), 2);
        QTRY_VERIFY(connection->pending().isEmpty());
    }

    void watchdogReconnectsAfterSilence()
    {
        // Real time, short values.
        bench->queueHelloReply({Step::authOk()});
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings quick = settings();
        quick.now = [] { return QDateTime::currentDateTimeUtc(); };
        quick.watchdogInterval = 40ms;
        quick.silenceLimit = 400ms;
        start(quick);
        QTRY_COMPARE(events.size(), 1);
        // Undecodable messages still count as signs of life.
        for (int i = 0; i < 12; ++i) {
            QTest::qWait(50);
            bench->sendText("~");
        }
        QCOMPARE(events, QStringList{"connected Negozio Sessione"});
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events.at(1), "reconnecting 1");
        QCOMPARE(events.at(2), "connected Negozio Sessione");
        QTRY_COMPARE(bench->appCloseCode(0), std::optional<int>(1000));
    }

    void watchdogAllowsNinetySecondsOfSilence()
    {
        bench->queueHelloReply({Step::authOk()});
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings ticking = settings();
        ticking.watchdogInterval = 20ms; // the default silence limit of 90 s, on the injected clock
        start(ticking);
        QTRY_COMPARE(events.size(), 1);
        clock = clock.addSecs(90);
        QTest::qWait(100);
        QCOMPARE(events.size(), 1);
        clock = clock.addSecs(1);
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events.at(1), "reconnecting 1");
    }

    void defaultTimings()
    {
        const ConnectionSettings defaults;
        QCOMPARE(defaults.authTimeout, 20s);
        QCOMPARE(defaults.watchdogInterval, 15s);
        QCOMPARE(defaults.silenceLimit, 90s);
        QCOMPARE(defaults.endTimeout, 3s);
        QCOMPARE(defaults.endConnectionLifetime, 10s);
    }

    void endSendsTheQueueThenEndDiagnosis()
    {
        bench->queueHelloReply({Step::authOk()});
        start(settings());
        QTRY_VERIFY(connection->isConnected());
        connection->send(testResult(1));
        connection->send(testResult(2));
        auto ended = runTask(connection->end(3s));
        QVERIFY(ended->value);
        QVERIFY(*ended->value);
        QTRY_COMPARE(bench->receivedTypes(), (QStringList{"hello", "test_result", "test_result", "end_diagnosis"}));
        QTRY_COMPARE(events.last(), "closed stopped");
        QVERIFY(connection->isStopped());
    }

    void endWhileReconnectingSendsNothing()
    {
        bench->queueHelloReply({Step::drop()});
        ConnectionSettings waiting = settings();
        waiting.sleep = [](std::chrono::milliseconds, std::stop_token stop) { return delay(300ms, std::move(stop)); };
        start(waiting);
        QTRY_COMPARE(events, QStringList{"reconnecting 1"});
        connection->send(testResult(1));
        auto ended = runTask(connection->end(3s));
        QVERIFY(ended->value);
        QVERIFY(!*ended->value);
        QTRY_COMPARE(events.last(), "closed stopped");
        QCOMPARE(bench->receivedTypes(), QStringList{"hello"});
        QCOMPARE(connection->pending().size(), 1);
    }

    // end() waits on the link's own clock, in steps of its own sleep.
    void endGivesUpAtTheTimeLimit()
    {
        auto transport = std::make_shared<StuckTransport>();
        ConnectionSettings stuck = settings();
        stuck.makeTransport = [transport] { return transport; };
        start(stuck);
        QTRY_VERIFY(connection->isConnected());
        const QDateTime begin = clock;
        auto ended = runTask(connection->end(), 20000);
        QVERIFY(ended->value);
        QVERIFY(!*ended->value);
        QCOMPARE(begin.msecsTo(clock), 3000);
        QVERIFY(!sleeps.isEmpty());
        QVERIFY(std::all_of(sleeps.begin(), sleeps.end(), [](auto step) { return step < 1s; }));
        QVERIFY(transport->closed);
        QTRY_COMPARE(events.last(), "closed stopped");
        // Only hello ever went out completely.
        QCOMPARE(transport->sent.size(), 2);
        QCOMPARE(transport->sent.last(), R"({"type":"end_diagnosis"})");
    }

    // The owner may let go of the link while its coroutines wait (a flush, the end,
    // the receive loop, the back-off): the link finishes on its own and is then freed.
    void ownerLetsGoWhileTheLinkWaits()
    {
        bench->queueHelloReply({Step::authOk()});
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings waiting = settings();
        waiting.sleep = [](std::chrono::milliseconds, std::stop_token stop) { return delay(200ms, std::move(stop)); };
        start(waiting);
        QTRY_VERIFY(connection->isConnected());
        connection->send(testResult(1));
        auto ended = startTask(connection->end(3s));
        std::weak_ptr<Connection> weak = connection;
        connection.reset();
        QTRY_VERIFY(ended->finished);
        QVERIFY(*ended->value);
        QTRY_COMPARE(events.last(), "closed stopped");
        QTRY_VERIFY(weak.expired());
        // The bench reads the last frames from its own socket, in its own time.
        QTRY_COMPARE(bench->receivedTypes(), (QStringList{"hello", "test_result", "end_diagnosis"}));

        events.clear();
        start(waiting);
        QTRY_VERIFY(connection->isConnected());
        bench->drop();
        QTRY_COMPARE(events, (QStringList{"connected Negozio Sessione", "reconnecting 1"}));
        connection->stop();
        weak = connection;
        connection.reset();
        QTRY_COMPARE(events.last(), "closed stopped");
        QTRY_VERIFY(weak.expired());
    }

    // An owner going away abandons its link wherever the link waits: the loop has
    // ended and let go of the link and of its socket before abandon() returns,
    // without the event loop turning, and no event follows.
    void abandonEndsTheLinkAtOnce_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("waiting for auth_ok") << "hello";
        QTest::newRow("connected, reading") << "connected";
        QTest::newRow("in the back-off") << "back-off";
    }
    void abandonEndsTheLinkAtOnce()
    {
        QFETCH(QString, where);
        if (where == "hello")
            bench->setHelloAnswer(TestBench::HelloAnswer::Silent);
        else
            bench->queueHelloReply({where == "connected" ? Step::authOk() : Step::drop()});
        std::vector<std::weak_ptr<WebSocketTransport>> transports;
        ConnectionSettings waiting = settings();
        waiting.makeTransport = [this, &transports] {
            ++transportsMade;
            std::shared_ptr<WebSocketTransport> transport = TcpWebSocketTransport::open(socketUrl);
            transports.push_back(transport);
            return transport;
        };
        waiting.sleep = [](std::chrono::milliseconds, std::stop_token stop) { return delay(1h, std::move(stop)); };
        start(waiting);
        if (where == "hello")
            QTRY_COMPARE(bench->receivedTypes(), QStringList{"hello"});
        else if (where == "connected")
            QTRY_VERIFY(connection->isConnected());
        else
            QTRY_COMPARE(events, QStringList{"reconnecting 1"});
        const QStringList before = events;

        const std::weak_ptr<Connection> weak = connection;
        connection->abandon();
        connection.reset();
        QVERIFY(weak.expired());
        QCOMPARE(transports.size(), size_t(1));
        QVERIFY(transports.front().expired());

        if (where != "back-off")
            QTRY_VERIFY(!bench->isConnected());
        QTest::qWait(50);
        QCOMPARE(events, before);
        QCOMPARE(transportsMade, 1);
    }

    void endConnectionTellsTheBenchAndStops()
    {
        bench->queueHelloReply({Step::authOk()});
        ConnectionSettings ending = settings();
        ending.endConnectionLifetime = 5s;
        std::weak_ptr<Connection> endConnection = startEndConnection(ending);
        QTRY_COMPARE(bench->receivedTypes(), (QStringList{"hello", "end_diagnosis"}));
        const QJsonObject hello = bench->received("hello").first();
        QCOMPARE(hello.value("intent").toString(), "end");
        QVERIFY(!hello.contains("battery_level"));
        QCOMPARE(hello.value("capabilities").toArray().size(), 2);
        QTRY_COMPARE(bench->appCloseCode(0), std::optional<int>(1000));
        // Its loop held it until it ended; nothing holds it afterwards.
        QTRY_VERIFY(endConnection.expired());
    }

    void endConnectionStopsAfterItsLifetime()
    {
        bench->setHelloAnswer(TestBench::HelloAnswer::Silent);
        ConnectionSettings ending = settings();
        ending.endConnectionLifetime = 300ms;
        std::weak_ptr<Connection> endConnection = startEndConnection(ending);
        QTRY_COMPARE(bench->connectionCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(endConnection.expired(), 3000);
        QTRY_COMPARE(bench->appCloseCode(0), std::optional<int>(1000));
        QCOMPARE(bench->receivedTypes(), QStringList{"hello"});
    }
};

QTEST_GUILESS_MAIN(ConnectionTest)
#include "test_connection.moc"
