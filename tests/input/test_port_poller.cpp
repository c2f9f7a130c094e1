#include "input/port_poller.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// A capture that numbers its snapshots (snapshot n lists USB device n) and,
// while closed, blocks until it is opened or asked to stop.
struct GatedCapture {
    std::mutex lock;
    std::condition_variable changed;
    bool open = true;
    int started = 0;
    int running = 0;
    int mostAtOnce = 0;
    int sawStop = 0;

    void setOpen(bool value)
    {
        {
            std::lock_guard guard(lock);
            open = value;
        }
        changed.notify_all();
    }
    int startedCount()
    {
        std::lock_guard guard(lock);
        return started;
    }
    int runningCount()
    {
        std::lock_guard guard(lock);
        return running;
    }

    static PortPoller::Capture function(const std::shared_ptr<GatedCapture> &gate)
    {
        return [gate](std::stop_token stop) {
            std::unique_lock guard(gate->lock);
            const int number = ++gate->started;
            gate->mostAtOnce = std::max(gate->mostAtOnce, ++gate->running);
            std::stop_callback wake(stop, [&gate] { gate->changed.notify_all(); });
            gate->changed.wait(guard, [&] { return gate->open || stop.stop_requested(); });
            if (stop.stop_requested())
                ++gate->sawStop;
            --gate->running;
            PortSnapshot snapshot;
            snapshot.usbDevices[number] = 0;
            return snapshot;
        };
    }
};

// A poller that is started on a capture that blocks until opened.
struct BlockedPoller {
    std::shared_ptr<GatedCapture> gate = closedGate();
    PortPoller poller{GatedCapture::function(gate), 1ms};
    int delivered = 0;

    BlockedPoller()
    {
        poller.setOnSnapshot([this](const PortSnapshot &, const std::optional<PortSnapshot> &) { ++delivered; });
        poller.start();
    }
    static std::shared_ptr<GatedCapture> closedGate()
    {
        auto gate = std::make_shared<GatedCapture>();
        gate->open = false;
        return gate;
    }
};

struct Delivery {
    PortSnapshot snapshot;
    std::optional<PortSnapshot> previous;
};

} // namespace

class PortPollerTest : public QObject
{
    Q_OBJECT

private slots:
    void firstSnapshotAtOnceThenOnTicks()
    {
        auto gate = std::make_shared<GatedCapture>();
        PortPoller poller(GatedCapture::function(gate), 20ms);
        QList<Delivery> deliveries;
        poller.setOnSnapshot([&](const PortSnapshot &snapshot, const std::optional<PortSnapshot> &previous) {
            deliveries.append({snapshot, previous});
        });
        poller.start();
        QVERIFY(poller.reading()); // at once, not at the first tick
        QTRY_VERIFY(deliveries.size() >= 1);
        QCOMPARE(deliveries[0].snapshot.usbDevices.begin()->first, 1);
        QVERIFY(!deliveries[0].previous);
        QTRY_VERIFY(deliveries.size() >= 2);
        for (qsizetype i = 1; i < deliveries.size(); ++i)
            QCOMPARE(deliveries[i].previous, std::optional(deliveries[i - 1].snapshot));
        poller.stop();
        QCOMPARE(poller.previous(), std::optional(deliveries.last().snapshot));
    }

    void aSlowCaptureIsNeverOverlapped()
    {
        BlockedPoller rig;
        QTRY_COMPARE(rig.gate->runningCount(), 1);
        QTest::qWait(50); // many ticks come and go while the capture blocks
        QCOMPARE(rig.gate->startedCount(), 1);
        QCOMPARE(rig.delivered, 0);
        rig.gate->setOpen(true);
        QTRY_VERIFY(rig.delivered >= 3);
        rig.poller.stop();
        QCOMPARE(rig.gate->mostAtOnce, 1);
    }

    void nothingIsDeliveredAfterStop()
    {
        BlockedPoller rig;
        QTRY_COMPARE(rig.gate->runningCount(), 1);
        rig.poller.stop();
        QVERIFY(!rig.poller.polling());
        QTRY_COMPARE(rig.gate->runningCount(), 0); // the capture under way was asked to stop
        QCOMPARE(rig.gate->sawStop, 1);
        QTRY_VERIFY(!rig.poller.reading());
        QTest::qWait(20);
        QCOMPARE(rig.delivered, 0);
        QCOMPARE(rig.gate->startedCount(), 1);
        QVERIFY(!rig.poller.previous());
    }

    void aPollerThatGoesAwayMidCaptureIsSafe()
    {
        auto rig = std::make_unique<BlockedPoller>();
        const std::shared_ptr<GatedCapture> gate = rig->gate;
        QTRY_COMPARE(gate->runningCount(), 1);
        rig.reset(); // the handler, which counts into the rig, goes with it
        QTRY_COMPARE(gate->runningCount(), 0);
        QTest::qWait(10); // a delivery now would touch freed memory
    }

    void aHandlerMayStopThePoller()
    {
        auto gate = std::make_shared<GatedCapture>();
        PortPoller poller(GatedCapture::function(gate), 1ms);
        int delivered = 0;
        poller.setOnSnapshot([&](const PortSnapshot &, const std::optional<PortSnapshot> &) {
            ++delivered;
            poller.stop();
        });
        poller.start();
        QTRY_COMPARE(delivered, 1);
        QTest::qWait(20);
        QCOMPARE(delivered, 1);
        QTRY_VERIFY(!poller.reading());
    }
};

QTEST_GUILESS_MAIN(PortPollerTest)
#include "test_port_poller.moc"
