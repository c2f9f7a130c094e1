// The round trip of one test request: the loopback test bench sends run_test for a
// code without a module and waits for its test_result, which the real connection
// hands to the dispatcher and back; the same bench sends a text to a bare
// QWebSocket that echoes it. "ratio" is the request's round trip over the echo's;
// "dispatcher_events" and "echo_events" count the events the event loop delivered
// per round trip (socket notifications, posted calls, timers), both sides of the
// loopback together.
#include "app/preflight.h"
#include "app/check_modules.h"
#include "echo_socket.h"
#include "side_by_side.h"
#include "support/linked_dispatcher.h"
#include "support/test_bench.h"

#include <QCoreApplication>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Counts the events the event loop delivers: each is one wake-up of some object.
class CountingApplication final : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::SockAct:
        case QEvent::MetaCall:
        case QEvent::Timer:
        case QEvent::DeferredDelete:
            ++delivered;
            break;
        default:
            break;
        }
        return QCoreApplication::notify(receiver, event);
    }

    static qint64 deliveredEvents() { return static_cast<CountingApplication *>(instance())->delivered; }

private:
    qint64 delivered = 0;
};

const QByteArray runTest = R"({"type":"run_test","test_code":"mac_toaster","run_id":7})";

// Counts the frames a bench receives and turns the event loop until one more came.
class Receiver
{
public:
    explicit Receiver(TestBench &bench)
    {
        QObject::connect(&bench, &TestBench::frameReceived, &bench, [this](const QByteArray &text) {
            ++m_received;
            m_last = text;
        });
    }

    bool waitForNext(int count = 1)
    {
        const int target = m_received + count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_received < target && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return m_received >= target;
    }

    const QByteArray &last() const { return m_last; }

private:
    int m_received = 0;
    QByteArray m_last;
};

struct DispatcherSide {
    TestBench bench;
    Receiver receiver{bench};
    LinkedDispatcher linked{bench.socketUrl(), QStringLiteral("mac-C02XK0AAJGH5"), &CheckModules::moduleFor,
                            Preflight::sharedPointer()};

    DispatcherSide() { receiver.waitForNext(); } // hello

    // test_started, then test_result.
    bool roundTrip()
    {
        bench.sendText(runTest);
        const bool ok = receiver.waitForNext(2) && receiver.last().contains("\"test_result\"");
        bench.clearReceived();
        return ok;
    }
};

struct EchoSide {
    TestBench bench;
    Receiver receiver{bench};
    QWebSocket socket;

    EchoSide()
    {
        openEchoSocket(socket, bench);
        receiver.waitForNext(); // hello
    }

    bool roundTrip()
    {
        bench.sendText(runTest);
        const bool ok = receiver.waitForNext() && receiver.last() == runTest;
        bench.clearReceived();
        return ok;
    }
};

void requestThroughDispatcher(benchmark::State &state)
{
    DispatcherSide side;
    for (auto _ : state) {
        if (!side.roundTrip())
            state.SkipWithError("no test_result came back");
    }
}
BENCHMARK(requestThroughDispatcher)->Unit(benchmark::kMicrosecond);

void bareWebSocketEcho(benchmark::State &state)
{
    EchoSide side;
    for (auto _ : state) {
        if (!side.roundTrip())
            state.SkipWithError("no echo came back");
    }
}
BENCHMARK(bareWebSocketEcho)->Unit(benchmark::kMicrosecond);

// Both, round trip by round trip, timed apart: the request's time over the echo's.
void dispatcherOverBareEcho(benchmark::State &state)
{
    DispatcherSide dispatched;
    EchoSide echo;
    enum Leg { Dispatched, Echo };
    SideBySide<2> legs;
    qint64 dispatchedEvents = 0;
    qint64 echoEvents = 0;
    for (auto _ : state) {
        legs.start();
        const qint64 before = CountingApplication::deliveredEvents();
        const bool dispatchedOk = dispatched.roundTrip();
        legs.lap(Dispatched);
        const qint64 between = CountingApplication::deliveredEvents();
        const bool echoOk = echo.roundTrip();
        legs.lap(Echo);
        dispatchedEvents += between - before;
        echoEvents += CountingApplication::deliveredEvents() - between;
        if (!dispatchedOk || !echoOk)
            state.SkipWithError("a round trip did not come back");
    }
    const double rounds = double(state.iterations());
    state.counters["ratio"] = legs.ratio(Dispatched, Echo);
    state.counters["dispatcher_events"] = double(dispatchedEvents) / rounds;
    state.counters["echo_events"] = double(echoEvents) / rounds;
    state.counters["dispatcher_us"] = 1e6 * legs.seconds(Dispatched) / rounds;
    state.counters["echo_us"] = 1e6 * legs.seconds(Echo) / rounds;
}
BENCHMARK(dispatcherOverBareEcho)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithQt<CountingApplication>(argc, argv);
}
