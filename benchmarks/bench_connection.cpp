// A run of test_result frames sent through Connection, and the same run sent through
// a bare QWebSocket, to the same loopback test bench. The bare socket builds and
// encodes each frame with Qt's own JSON, as a plain Qt client would; "ratio" is the
// link's time (our frames, queue, completion of the sends) over that baseline, and
// "ratio_to_preencoded" over a bare socket that sends texts encoded beforehand.
#include "side_by_side.h"
#include "bench/connection.h"
#include "bench/tcp_websocket_transport.h"
#include "support/test_bench.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int framesPerRun = 200;

JSONObject testResult(int number)
{
    return {
        {"type", "test_result"},
        {"device_id", "mac-C02XK0AAJGH5"},
        {"test_code", "battery_health"},
        {"run_id", number},
        {"status", "pass"},
        {"measured_value", "Salute 91% · 312 cicli"},
        {"raw", JSONObject{{"esito", "*.superato"}, {"metodo", "automatica"}, {"cicli", 312}}},
    };
}

QJsonObject testResultForQt(int number)
{
    return {
        {"type", "test_result"},
        {"device_id", "mac-C02XK0AAJGH5"},
        {"test_code", "battery_health"},
        {"run_id", number},
        {"status", "pass"},
        {"measured_value", "Salute 91% · 312 cicli"},
        {"raw", QJsonObject{{"esito", "*.superato"}, {"metodo", "automatica"}, {"cicli", 312}}},
    };
}

// Counts what the bench receives and turns the event loop until it has `count` more.
class Receiver
{
public:
    explicit Receiver(TestBench &bench)
    {
        QObject::connect(&bench, &TestBench::frameReceived, &bench, [this](const QByteArray &) { ++received; });
    }

    bool waitFor(int count)
    {
        const int target = received + count;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (received < target && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return received >= target;
    }

    void mark() { base = received; }
    int received = 0;
    int base = 0;
};

struct ConnectionSide {
    TestBench bench;
    Receiver receiver{bench};
    std::shared_ptr<Connection> connection;

    ConnectionSide()
    {
        ConnectionSettings settings;
        settings.token = "token";
        settings.storeName = "Negozio";
        settings.expiresAt = QDateTime::currentDateTimeUtc().addDays(1);
        settings.appVersion = "1.0";
        const QUrl url = bench.socketUrl();
        settings.makeTransport = [url] { return TcpWebSocketTransport::open(url); };
        connection = Connection::create(std::move(settings));
        connection->run();
        receiver.waitFor(1); // hello
        while (!connection->isConnected())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    ~ConnectionSide()
    {
        connection->stop();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    bool sendRun()
    {
        for (int number = 0; number < framesPerRun; ++number)
            connection->send(testResult(number));
        const bool ok = receiver.waitFor(framesPerRun);
        bench.clearReceived();
        return ok;
    }
};

struct BareSide {
    TestBench bench;
    Receiver receiver{bench};
    QWebSocket socket;
    // Empty: every frame is built and encoded with Qt's JSON as it is sent.
    QStringList preencoded;

    explicit BareSide(bool encodeBeforehand = false)
    {
        for (int number = 0; encodeBeforehand && number < framesPerRun; ++number)
            preencoded.append(JSONValue::jsonText(testResult(number)));
        QObject::connect(&socket, &QWebSocket::connected, &socket,
                         [this] { socket.sendTextMessage(R"({"type":"hello"})"); });
        socket.open(bench.socketUrl());
        receiver.waitFor(1);
    }

    bool sendRun()
    {
        for (int number = 0; number < framesPerRun; ++number) {
            if (preencoded.isEmpty())
                socket.sendTextMessage(QString::fromUtf8(
                    QJsonDocument(testResultForQt(number)).toJson(QJsonDocument::Compact)));
            else
                socket.sendTextMessage(preencoded.at(number));
        }
        const bool ok = receiver.waitFor(framesPerRun);
        bench.clearReceived();
        return ok;
    }
};

void sendThroughConnection(benchmark::State &state)
{
    ConnectionSide side;
    for (auto _ : state) {
        if (!side.sendRun())
            state.SkipWithError("the bench did not receive every frame");
    }
    state.SetItemsProcessed(state.iterations() * framesPerRun);
}
BENCHMARK(sendThroughConnection)->Unit(benchmark::kMillisecond);

void sendThroughBareQWebSocket(benchmark::State &state)
{
    BareSide side;
    for (auto _ : state) {
        if (!side.sendRun())
            state.SkipWithError("the bench did not receive every frame");
    }
    state.SetItemsProcessed(state.iterations() * framesPerRun);
}
BENCHMARK(sendThroughBareQWebSocket)->Unit(benchmark::kMillisecond);

// All three, run by run, timed apart: the link's time over each bare socket's.
void connectionOverBareQWebSocket(benchmark::State &state)
{
    ConnectionSide linked;
    BareSide bare;
    BareSide preencoded(true);
    enum Leg { Linked, Bare, Preencoded };
    SideBySide<3> legs;
    for (auto _ : state) {
        legs.start();
        const bool linkedOk = linked.sendRun();
        legs.lap(Linked);
        const bool bareOk = bare.sendRun();
        legs.lap(Bare);
        const bool preencodedOk = preencoded.sendRun();
        legs.lap(Preencoded);
        if (!linkedOk || !bareOk || !preencodedOk)
            state.SkipWithError("the bench did not receive every frame");
    }
    const double runs = double(state.iterations());
    state.counters["ratio"] = legs.ratio(Linked, Bare);
    state.counters["ratio_to_preencoded"] = legs.ratio(Linked, Preencoded);
    state.counters["connection_ms_per_run"] = 1000 * legs.seconds(Linked) / runs;
    state.counters["bare_ms_per_run"] = 1000 * legs.seconds(Bare) / runs;
    state.counters["preencoded_ms_per_run"] = 1000 * legs.seconds(Preencoded) / runs;
}
BENCHMARK(connectionOverBareQWebSocket)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithQt(argc, argv);
}
