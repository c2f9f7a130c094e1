/*
 * Tests the lid-angle and ambient-light checks at three depths: the pure functions that judge a
 * range and build an outcome, the model that samples a reader on a timer, and the complete screens
 * running over a fake Mac. Readings come from a scripted queue or from fake hardware whose value a
 * test changes between samples. They build up a minimum, maximum and count, and those decide the
 * pass. The screen tests install the fake Mac before they present a screen, so the screen finds
 * its sensor there and is destroyed before the Mac it reads from.
 */
#include "media/ambient_light_view.h"
#include "media/level_bar.h"
#include "media/lid_sensor_view.h"
#include "media/sensor_model.h"
#include "runtime/guided_controls.h"
#include "runtime/guided_stage.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/screenshots.h"
#include "support/task_runner.h"

#include <QTest>

#include <deque>

// Lets a QVariant hold the outcome, which addColumn and QFETCH need in order to carry it through a
// data table.
Q_DECLARE_METATYPE(MacTestOutcome)

namespace {

using Readings = QList<std::optional<double>>;

// A reader that hands out its readings in order, then nothing.
SensorModel::Reader scripted(std::shared_ptr<std::deque<std::optional<double>>> readings)
{
    // The lambda holds the shared pointer, so copies of one reader drain the same queue. A test
    // can therefore pass the reader to start() and then to sample() and still get the readings in
    // order.
    return [readings]() -> std::optional<double> {
        if (readings->empty())
            return std::nullopt;
        // Copied rather than referenced, because pop_front destroys the element.
        const auto next = readings->front();
        readings->pop_front();
        return next;
    };
}

std::shared_ptr<std::deque<std::optional<double>>> queue(const Readings &readings)
{
    return std::make_shared<std::deque<std::optional<double>>>(readings.begin(), readings.end());
}

// A lid-angle device whose angle the test sets between two samples.
class MovingLid final : public HIDDevice
{
public:
    // The shared pointer is the channel between test and device: the test writes through it after
    // the device is open, and the next report shows the new value. An empty optional inside means
    // the read fails while the device stays open.
    explicit MovingLid(std::shared_ptr<std::optional<int>> angle) : m_angle(std::move(angle)) {}
    std::optional<QByteArray> featureReport(int reportID, int) override
    {
        if (reportID != 1 || !*m_angle)
            return std::nullopt;
        // Report number first, then the angle with its low byte first. An angle of 130 gives 01 82
        // 00, and 300 would give 01 2c 01.
        QByteArray report(3, '\0');
        report[0] = 1;
        report[1] = char(**m_angle & 0xff);
        report[2] = char(**m_angle >> 8);
        return report;
    }

private:
    std::shared_ptr<std::optional<int>> m_angle;
};

class MovingLidService final : public HIDService
{
public:
    // The pointer is set from the start but its optional is empty, so reads fail until a test
    // assigns an angle.
    std::shared_ptr<std::optional<int>> angle = std::make_shared<std::optional<int>>();
    bool present = true;
    int opened = 0;
    std::unique_ptr<HIDDevice> openFirst(int usagePage, int usage) override
    {
        // Null stands for a Mac without the sensor, whether the test removed it or the caller
        // asked for another usage.
        if (!present || usagePage != 0x20 || usage != 0x8A)
            return nullptr;
        ++opened;
        return std::make_unique<MovingLid>(angle);
    }
};

// A Mac whose lid-angle device moves, installed while it lives.
struct MovingLidMac {
    // Declared before mac so that it is destroyed after it: mac keeps the address of this member.
    MovingLidService lid;
    InstalledFakeMac mac;

    MovingLidMac() { mac->hidService = &lid; }
};

// Presents one screen on a private stage, as the registry does.
template<typename View>
struct Presented {
    GuidedStage stage{nullptr};
    std::shared_ptr<TaskOutcome<MacTestOutcome>> outcome;

    // Starts the presentation at once. Tests call view() straight after construction, so the
    // factory must have run by the time startTask returns.
    explicit Presented(const QString &code)
    {
        outcome = startTask(stage.present(code, KioskScreen::Window, false,
                                          [](const GuidedContext &context) { return new View(context); }));
    }
    // Null once no screen is active or when the active one is of another type, so a test that
    // outlives its screen must not use the result unchecked.
    View *view() const { return stage.active() ? qobject_cast<View *>(stage.active()->view.data()) : nullptr; }
    // Shows the screen as the root view would.
    View *show()
    {
        // Needs an active screen, since the pointer is used without a check. Showing is also what
        // makes the screens begin to read their sensor.
        View *shown = view();
        shown->resize(760, 620);
        shown->show();
        return shown;
    }
};

} // namespace

class SensorTestsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    // Each row feeds one range to both rules, so a large light change also counts as a lid
    // movement: 400 to 150 spans 250. The lid needs a span of 30, so 100 to 129 fails and 100 to
    // 130 passes. Light needs the minimum at or below half the maximum, so with 400 the limit is
    // 200 and 201 fails. A maximum of 1 is too dark to judge even when the minimum is 0.
    void passRules_data()
    {
        QTest::addColumn<Readings>("readings");
        QTest::addColumn<bool>("lid");
        QTest::addColumn<bool>("light");
        QTest::newRow("nothing read") << Readings{} << false << false;
        QTest::newRow("one reading never spans") << Readings{120} << false << false;
        QTest::newRow("lid span 29") << Readings{100, 110, 129} << false << false;
        QTest::newRow("lid span 30") << Readings{100, 110, 129, 130} << true << false;
        QTest::newRow("lid closing") << Readings{130, 100} << true << false;
        QTest::newRow("light halves") << Readings{400, 150} << true << true;
        QTest::newRow("light exactly half") << Readings{400, 200} << true << true;
        QTest::newRow("light a little above half") << Readings{400, 201} << true << false;
        QTest::newRow("dark sensor never passes") << Readings{1, 0, 1, 0} << false << false;
        QTest::newRow("just above 1") << Readings{0, 1.5} << false << true;
    }

    void passRules()
    {
        QFETCH(Readings, readings);
        QFETCH(bool, lid);
        QFETCH(bool, light);
        // Starts empty for each row, so the row without readings checks both rules on an untouched
        // tracker. The loop dereferences every reading, so rows here must not contain an empty
        // one.
        RangeTracker tracker;
        for (const auto &reading : readings)
            tracker.add(*reading);
        QCOMPARE(lidSensorPassed(tracker), lid);
        QCOMPARE(ambientLightPassed(tracker), light);
    }

    void outcomes_data()
    {
        QTest::addColumn<bool>("lid");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<MacTestOutcome>("expected");
        // Reversed infinities stand for a range that no reading has touched. With a count of 0 the
        // outcome must leave out the minimum and maximum keys instead of writing these values.
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("lid pass") << true << 4 << false << 100.0 << 130.0
                                  << MacTestOutcome{TestStatus::Pass, "Angolo da 100° a 130°",
                                                    {{"angolo_min", 100}, {"angolo_max", 130},
                                                     {"esito", "*.superato"}, {"metodo", "misurata"}}};
        // The declaration wins over the measurement: a span of 31 would pass, yet the result is a
        // failure. The halves also pin the rounding, 99.5 to 100 and 130.5 to 131.
        QTest::newRow("lid declared although it moved")
            << true << 4 << true << 99.5 << 130.5
            << MacTestOutcome{TestStatus::Fail, "L'angolo del coperchio non cambia",
                              {{"angolo_min", 100}, {"angolo_max", 131}, {"esito", "*.guasto"},
                               {"metodo", "dichiarata"}}};
        QTest::newRow("lid declared before any reading")
            << true << 0 << true << inf << -inf
            << MacTestOutcome{TestStatus::Fail, "L'angolo del coperchio non cambia",
                              {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
        // Light values are rounded too, 150.4 to 150 and 400.5 to 401, but stay doubles in the
        // JSON, unlike the integer angles.
        QTest::newRow("light pass") << false << 2 << false << 150.4 << 400.5
                                    << MacTestOutcome{TestStatus::Pass, "La luce letta cambia coprendo il sensore",
                                                      {{"luce_min", JSONValue::fromDouble(150)},
                                                       {"luce_max", JSONValue::fromDouble(401)},
                                                       {"esito", "*.superato"}, {"metodo", "misurata"}}};
        QTest::newRow("light declared") << false << 2 << true << 150.0 << 400.0
                                        << MacTestOutcome{TestStatus::Fail, "La luce letta non cambia",
                                                          {{"luce_min", JSONValue::fromDouble(150)},
                                                           {"luce_max", JSONValue::fromDouble(400)},
                                                           {"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
        // With one reading the minimum equals the maximum, so nothing has halved. The failure is
        // reported as declared even though the flag is false.
        QTest::newRow("light one reading") << false << 1 << false << 400.0 << 400.0
                                           << MacTestOutcome{TestStatus::Fail, "La luce letta non cambia",
                                                             {{"luce_min", JSONValue::fromDouble(400)},
                                                              {"luce_max", JSONValue::fromDouble(400)},
                                                              {"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
        QTest::newRow("light declared before any reading")
            << false << 0 << true << inf << -inf
            << MacTestOutcome{TestStatus::Fail, "La luce letta non cambia",
                              {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
    }

    void outcomes()
    {
        QFETCH(bool, lid);
        QFETCH(int, count);
        QFETCH(bool, declared);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(MacTestOutcome, expected);
        const MacTestOutcome outcome =
            lid ? lidSensorOutcome(count, declared, min, max) : ambientLightOutcome(count, declared, min, max);
        QCOMPARE(outcome, expected);
        // Without readings the key is absent, hence the guard on count.
        if (lid && count > 0)
            QVERIFY(outcome.raw.at("angolo_min").isInt()); // angles are whole numbers on the wire
    }

    void modelSkipsMissingReadingsAndStopsWhenItPasses()
    {
        SensorModel model;
        model.passed = lidSensorPassed;
        QList<RangeTracker> handedOver;
        // Collects every call, so the comparison below also proves that the model reports a pass
        // exactly once.
        model.onPassed = [&](const RangeTracker &tracker) { handedOver << tracker; };
        // start() takes 100 and the five sample() calls take the rest up to 130, where the span
        // reaches 30. The two gaps add nothing, which leaves a count of 4. The final 90 must stay
        // unread: had it been added, the minimum would be 90.
        const auto readings = queue({100, std::nullopt, 110, 129, std::nullopt, 130, 90});
        const auto reader = scripted(readings);
        model.start(reader);
        QVERIFY(model.sampling());
        QCOMPARE(model.current(), std::optional<double>(100));
        for (int tick = 0; tick < 5; ++tick)
            model.sample(reader);
        QCOMPARE(model.tracker(), (RangeTracker{100, 130, 4}));
        QCOMPARE(handedOver, QList<RangeTracker>{model.tracker()});
        QVERIFY(!model.sampling());
    }

    void modelSamplesOnItsTimerUntilStopped()
    {
        SensorModel model;
        int reads = 0;
        // No pass rule is set, so only stop() ends the sampling.
        model.start([&]() -> std::optional<double> { return ++reads; });
        QTRY_VERIFY_WITH_TIMEOUT(reads >= 3, 2000);
        model.stop();
        const int stoppedAt = reads;
        // Two intervals are long enough for a timer still running to fire and raise the count.
        QTest::qWait(int(SensorModel::samplingInterval.count()) * 2);
        QCOMPARE(reads, stoppedAt);
    }

    void lidViewPassesOnceTheAngleHasSpanned30Degrees()
    {
        MovingLidMac moving;
        *moving.lid.angle = 100;
        Presented<LidSensorView> presented("mac_lid_sensor");
        LidSensorView *view = presented.view();
        // The pill still shows its starting 0° because the sensor is not read until the screen is
        // shown, although the angle is already 100.
        QCOMPARE(view->anglePill()->text(), QString("Angolo: 0°"));
        presented.show();
        QVERIFY(view->sensorOpen());
        QCOMPARE(view->anglePill()->text(), QString("Angolo: 100°"));
        QVERIFY(!view->anglePill()->done());
        saveScreenshot(view, "lid_sensor");
        *moving.lid.angle = std::nullopt; // one read fails: sampling goes on
        // Two intervals make sure that at least one sample meets the failed read.
        QTest::qWait(int(SensorModel::samplingInterval.count()) * 2);
        *moving.lid.angle = 129;
        // Waiting for 129 on the pill guarantees that this angle was sampled before the next
        // change. Its span is only 29, and an early pass would show up below as a maximum of 129.
        QTRY_COMPARE(view->anglePill()->text(), QString("Angolo: 129°"));
        *moving.lid.angle = 130;
        QTRY_VERIFY(presented.outcome->finished);
        QCOMPARE(*presented.outcome->value,
                 (MacTestOutcome{TestStatus::Pass, "Angolo da 100° a 130°",
                                 {{"angolo_min", 100}, {"angolo_max", 130}, {"esito", "*.superato"},
                                  {"metodo", "misurata"}}}));
    }

    void lidViewWithoutSensorDoesNotRespond()
    {
        MovingLidMac moving;
        // Has to be set before the screen is shown, because that is when the device is looked for.
        moving.lid.present = false;
        Presented<LidSensorView> presented("mac_lid_sensor");
        presented.show();
        QTRY_VERIFY(presented.outcome->finished);
        QCOMPARE(*presented.outcome->value,
                 MacTestOutcome::sensorNotResponding("mac_lid_sensor", "Sensore del coperchio non leggibile"));
    }

    void lidViewDeclaredAndClosedReleasesTheSensor()
    {
        const InstalledFakeMac mac;
        // The same report layout as above: number 1, low byte 5a, high byte 00, which is 90
        // degrees. It never changes, so both ends of the range are 90.
        mac->hidDevices = {{0x20, 0x8A, true, QByteArray::fromHex("015a00")}};
        Presented<LidSensorView> presented("mac_lid_sensor");
        LidSensorView *view = presented.show();
        QCOMPARE(mac->openHIDDevices(), 1);
        QTest::mouseClick(view->unchangedButton(), Qt::LeftButton);
        // Checked before the wait, while the view still exists; the click itself must stop the
        // sampling, not the later removal of the screen.
        QVERIFY(!view->model()->sampling());
        QTRY_VERIFY(presented.outcome->finished);
        QCOMPARE(*presented.outcome->value,
                 (MacTestOutcome{TestStatus::Fail, "L'angolo del coperchio non cambia",
                                 {{"angolo_min", 90}, {"angolo_max", 90}, {"esito", "*.guasto"},
                                  {"metodo", "dichiarata"}}}));
        QTRY_COMPARE(mac->openHIDDevices(), 0); // the screen is gone, and the device closed with it
    }

    void skippingTheLidScreenStopsSampling()
    {
        const InstalledFakeMac mac;
        mac->hidDevices = {{0x20, 0x8A, true, QByteArray::fromHex("015a00")}};
        Presented<LidSensorView> presented("mac_lid_sensor");
        // A QPointer turns null when the view is deleted, which lets the test wait for the
        // deletion without touching a dangling pointer.
        QPointer<LidSensorView> view = presented.show();
        QVERIFY(view->model()->sampling());
        presented.stage.skip();
        QTRY_VERIFY(presented.outcome->finished);
        QTRY_VERIFY(!view);
        // Compared without waiting: once the view is gone, its device must already be closed.
        QCOMPARE(mac->openHIDDevices(), 0);
    }

    void ambientViewFollowsTheLightAndPasses()
    {
        const InstalledFakeMac mac;
        mac->ambientLightOutputs = std::vector<std::uint64_t>{400, 400};
        Presented<AmbientLightView> presented("ambient_light");
        AmbientLightView *view = presented.show();
        QVERIFY(view->model()->sampling());
        QVERIFY(view->changePill()->isHidden());
        // The level is the current reading divided by the highest so far: 400 of 400 gives 1.0,
        // and 300 of 400 gives 0.75 below. As 300 is above half of 400, that step does not pass
        // yet.
        QCOMPARE(view->levelBar()->level(), 1.0);
        mac->ambientLightOutputs = std::vector<std::uint64_t>{300, 300};
        QTRY_COMPARE(view->levelBar()->level(), 0.75);
        // level() is the target and shownLevel() the animated value, so waiting for the second
        // keeps the screenshot from catching the bar in motion.
        QTRY_COMPARE(view->levelBar()->shownLevel(), 0.75); // the glide has ended
        saveScreenshot(view, "ambient_light");
        mac->ambientLightOutputs.reset(); // a missing reading is skipped
        QTest::qWait(int(SensorModel::samplingInterval.count()) * 2);
        QVERIFY(!presented.outcome->finished);
        // Reported as 101, which is under half of the 400 seen first, so the check passes.
        mac->ambientLightOutputs = std::vector<std::uint64_t>{100, 101};
        QTRY_VERIFY(presented.outcome->finished);
        QCOMPARE(*presented.outcome->value,
                 (MacTestOutcome{TestStatus::Pass, "La luce letta cambia coprendo il sensore",
                                 {{"luce_min", JSONValue::fromDouble(101)}, {"luce_max", JSONValue::fromDouble(400)},
                                  {"esito", "*.superato"}, {"metodo", "misurata"}}}));
    }

    void ambientViewWithoutReadingDoesNotRespond()
    {
        const InstalledFakeMac mac;
        // The fake gets no light outputs, so the very first reading fails and the screen gives up.
        // A reading that goes missing later, as in the previous test, is only skipped.
        Presented<AmbientLightView> presented("ambient_light");
        presented.show();
        QTRY_VERIFY(presented.outcome->finished);
        QCOMPARE(*presented.outcome->value,
                 MacTestOutcome::sensorNotResponding("ambient_light", "Sensore di luce non leggibile"));
    }

    void ambientViewDeclared()
    {
        const InstalledFakeMac mac;
        // Zero is a real reading, not a missing one: sampling goes on, and the outcome carries a
        // maximum of 0. The level must not divide by that maximum.
        mac->ambientLightOutputs = std::vector<std::uint64_t>{0};
        Presented<AmbientLightView> presented("ambient_light");
        AmbientLightView *view = presented.show();
        QCOMPARE(view->levelBar()->level(), 0.0); // no positive maximum yet
        QTest::mouseClick(view->unchangedButton(), Qt::LeftButton);
        QVERIFY(!view->model()->sampling());
        QTRY_VERIFY(presented.outcome->finished);
        QCOMPARE(presented.outcome->value->status, TestStatus::Fail);
        QCOMPARE(presented.outcome->value->raw.at("luce_max"), JSONValue::fromDouble(0));
    }
};

// Creates the application object that the widgets need before it runs the slots. The include after
// it brings in the moc output, required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(SensorTestsTest)
#include "test_sensor_tests.moc"
