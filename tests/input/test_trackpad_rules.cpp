#include "input/click_tracker.h"
#include "input/touch_grid.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(TestStatus)

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

QSet<int> zones(int count)
{
    QSet<int> set;
    for (int i = 0; i < count; ++i)
        set.insert(i);
    return set;
}

// One step of a click script: a primary click (with its source), a pressure
// change or a secondary click, at a timestamp.
struct Step {
    enum Kind { Click, MouseClick, Pressure, Release, Secondary } kind;
    double at = 0;
};

ClickTracker play(ClickTracker tracker, const QList<Step> &steps)
{
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Click:
            tracker.recordClick(step.at, true);
            break;
        case Step::MouseClick:
            tracker.recordClick(step.at, false);
            break;
        case Step::Pressure:
            tracker.recordPressure(1, step.at);
            break;
        case Step::Release:
            tracker.recordPressure(0, step.at);
            break;
        case Step::Secondary:
            tracker.recordSecondaryClick();
            break;
        }
    }
    return tracker;
}

ClickTracker tracker(bool expectPressure, bool tapToClick)
{
    ClickTracker clicks;
    clicks.expectPressure = expectPressure;
    clicks.tapToClick = tapToClick;
    return clicks;
}

// The expected side of an outcome row: the status, the value shown and the
// raw "esito" and "metodo". A row lists its inputs first, then these.
void addOutcomeColumns()
{
    QTest::addColumn<TestStatus>("status");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("esito");
    QTest::addColumn<QString>("metodo");
}

// Compares an outcome with the current row; `raw` holds the raw values proper to the test.
void compareOutcome(const MacTestOutcome &outcome, JSONObject raw)
{
    QFETCH(TestStatus, status);
    QFETCH(QString, measured);
    QFETCH(QString, esito);
    QFETCH(QString, metodo);
    raw["esito"] = esito;
    raw["metodo"] = metodo;
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.measuredValue, std::optional(measured));
    QCOMPARE(outcome.raw, raw);
}

} // namespace

Q_DECLARE_METATYPE(ClickTracker)
Q_DECLARE_METATYPE(Step)

class TestTrackpadRules : public QObject
{
    Q_OBJECT

private slots:
    void cellIndex_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("zone");
        QTest::newRow("top-left") << QPointF(0, 1) << 0;
        QTest::newRow("top-right") << QPointF(1, 1) << 7;
        QTest::newRow("bottom-left") << QPointF(0, 0) << 32;
        QTest::newRow("bottom-right") << QPointF(1, 0) << 39;
        QTest::newRow("x 0.999, y 0") << QPointF(0.999, 0.0) << 39;
        QTest::newRow("x 0, y 0.999") << QPointF(0.0, 0.999) << 0;
        QTest::newRow("middle") << QPointF(0.5, 0.5) << 4 + 8 * 2;
        QTest::newRow("just below a row line") << QPointF(0.13, 0.3999) << 1 + 8 * 3;
        QTest::newRow("left and below the pad") << QPointF(-0.5, -3) << 32;
        QTest::newRow("far beyond the pad") << QPointF(1e300, 1e300) << 7;
        QTest::newRow("infinite") << QPointF(infinity, -infinity) << 39;
        QTest::newRow("not a number") << QPointF(notANumber, notANumber) << 32;
        QTest::newRow("x not a number, top") << QPointF(notANumber, 1) << 0;
    }
    void cellIndex()
    {
        QFETCH(QPointF, point);
        QFETCH(int, zone);
        QCOMPARE(TouchGrid::cellIndex(8, 5, point), zone);
    }

    // Grid sides from below one to the largest int: each is taken as 1 to
    // 2^15 zones, so that no index or total overflows.
    void gridOfAnySize_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("bottomRight"); // the zone of (1, 0)
        constexpr int most = std::numeric_limits<int>::max();
        constexpr int least = std::numeric_limits<int>::min();
        constexpr int side = TouchGrid::largestSide;
        QTest::newRow("8 × 5") << 8 << 5 << 40 << 39;
        QTest::newRow("no columns") << 0 << 5 << 5 << 4;
        QTest::newRow("negative columns") << -8 << 5 << 5 << 4;
        QTest::newRow("least × least") << least << least << 1 << 0;
        QTest::newRow("most × most") << most << most << side * side << side * side - 1;
        QTest::newRow("most columns, 5 rows") << most << 5 << side * 5 << side * 5 - 1;
        QTest::newRow("the largest side") << side << side << side * side << side * side - 1;
        QTest::newRow("least columns, most rows") << least << most << side << side - 1;
    }
    void gridOfAnySize()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, total);
        QFETCH(int, bottomRight);
        const TouchGrid grid{columns, rows, {}};
        QCOMPARE(grid.total(), total);
        QCOMPARE(TouchGrid::cellIndex(columns, rows, QPointF(1, 0)), bottomRight);
        QCOMPARE(TouchGrid::cellIndex(columns, rows, QPointF(0, 1)), 0);
        QCOMPARE(TouchGrid::cellIndex(columns, rows, QPointF(infinity, -infinity)), bottomRight);
        const MacTestOutcome outcome = trackpadGridOutcome(columns, rows, {0}, false, false);
        QCOMPARE(outcome.raw.at("zone_totali"), JSONValue(std::int64_t(total)));
        QCOMPARE(outcome.status, total == 1 ? TestStatus::Pass : TestStatus::Fail);
    }

    void gridMarksEveryPointOfAReport()
    {
        TouchGrid grid;
        QVERIFY(grid.mark({QPointF(0, 1), QPointF(1, 0)}));
        QCOMPARE(grid.touched, (QSet<int>{0, 39}));
        QVERIFY(!grid.mark({QPointF(0.01, 0.99)})); // the same zone again
        QVERIFY(!grid.complete());
    }

    void gridOutcome_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<bool>("external");
        addOutcomeColumns();
        QTest::newRow("all zones") << 40 << false << false << TestStatus::Pass << "Tutte le 40 zone rispondono"
                                   << "*.superato" << "misurata";
        QTest::newRow("all zones, external mouse")
            << 40 << false << true << TestStatus::Pass << "Tutte le 40 zone rispondono" << "*.superato"
            << "dichiarata";
        QTest::newRow("declared after 37") << 37 << true << false << TestStatus::Fail
                                           << "3 zone su 40 non rispondono" << "*.guasto" << "dichiarata";
        QTest::newRow("declared after 39") << 39 << true << false << TestStatus::Fail
                                           << "1 zona su 40 non risponde" << "*.guasto" << "dichiarata";
        QTest::newRow("declared with all zones")
            << 40 << true << false << TestStatus::Fail << "0 zone su 40 non rispondono" << "*.guasto" << "dichiarata";
        QTest::newRow("nothing touched") << 0 << true << false << TestStatus::Fail << "40 zone su 40 non rispondono"
                                         << "*.guasto" << "dichiarata";
    }
    void gridOutcome()
    {
        QFETCH(int, count);
        QFETCH(bool, declared);
        QFETCH(bool, external);
        compareOutcome(trackpadGridOutcome(8, 5, zones(count), declared, external),
                       {{"zone_toccate", count}, {"zone_totali", 40}, {"dispositivi_esterni", external}});
    }

    void multitouchOutcome_data()
    {
        QTest::addColumn<int>("maxFingers");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<bool>("external");
        addOutcomeColumns();
        QTest::newRow("two fingers") << 2 << false << false << TestStatus::Pass << "2 dita rilevate insieme"
                                     << "*.superato" << "misurata";
        QTest::newRow("three at once, external") << 3 << false << true << TestStatus::Pass
                                                 << "3 dita rilevate insieme" << "*.superato" << "dichiarata";
        QTest::newRow("fault before any touch") << 0 << true << false << TestStatus::Fail
                                                << "Due dita non riconosciute" << "multitouch.guasto" << "dichiarata";
        QTest::newRow("one finger only") << 1 << false << false << TestStatus::Fail << "Due dita non riconosciute"
                                         << "multitouch.guasto" << "misurata";
    }
    void multitouchOutcome()
    {
        QFETCH(int, maxFingers);
        QFETCH(bool, declared);
        QFETCH(bool, external);
        compareOutcome(::multitouchOutcome(maxFingers, declared, external),
                       {{"dita_max", maxFingers}, {"dispositivi_esterni", external}});
    }

    void fingerTrackerNeverGoesDown()
    {
        FingerTracker fingers;
        fingers.record(1);
        fingers.record(3);
        fingers.record(0);
        QCOMPARE(fingers.maxFingers, 3);
    }

    void fingerCountsThatAreNotFingers_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<int>("fingers");
        constexpr qsizetype most = std::numeric_limits<qsizetype>::max();
        constexpr qsizetype least = std::numeric_limits<qsizetype>::min();
        QTest::newRow("-1") << qsizetype(-1) << 0;
        // Its low 32 bits read as a million.
        QTest::newRow("negative, a million in an int") << qsizetype(-(qsizetype(1) << 32) + 1'000'000) << 0;
        QTest::newRow("least") << least << 0;
        QTest::newRow("2^20") << (qsizetype(1) << 20) << (1 << 20);
        QTest::newRow("2^32 + 2") << (qsizetype(1) << 32) + 2 << (1 << 20);
        QTest::newRow("most") << most << (1 << 20);
    }
    void fingerCountsThatAreNotFingers()
    {
        QFETCH(qsizetype, count);
        QFETCH(int, fingers);
        FingerTracker tracker;
        tracker.record(count);
        QCOMPARE(tracker.maxFingers, fingers);
        QCOMPARE(tracker.twoSeen(), fingers > 1);
    }

    // Click scripts: the tracker after the steps, and the pill's count.
    void clickScripts_data()
    {
        QTest::addColumn<ClickTracker>("start");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("verified");
        QTest::addColumn<int>("touchDowns");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("complete");

        const ClickTracker forceTouch = tracker(true, false);
        QTest::newRow("click then pressure 0.15 s later")
            << forceTouch << QList<Step>{{Step::Click, 10.0}, {Step::Pressure, 10.15}} << 1 << 0 << 1 << false;
        QTest::newRow("pressure then click 0.15 s later")
            << forceTouch << QList<Step>{{Step::Pressure, 20.0}, {Step::Click, 20.15}} << 1 << 0 << 1 << false;
        QTest::newRow("pressure 0.2 s after a click does not pair")
            << forceTouch << QList<Step>{{Step::Click, 10.0}, {Step::Pressure, 10.2}} << 0 << 1 << 0 << false;
        QTest::newRow("a click 0.1 s after that pressure counts")
            << forceTouch << QList<Step>{{Step::Click, 10.0}, {Step::Pressure, 10.2}, {Step::Click, 10.3}} << 1 << 1
            << 1 << false;
        QTest::newRow("three physical clicks, either order")
            << forceTouch
            << QList<Step>{{Step::Click, 1.0},    {Step::Pressure, 1.05}, {Step::Release, 1.2},
                           {Step::Pressure, 2.0}, {Step::Click, 2.1},     {Step::Release, 2.3},
                           {Step::Click, 3.0},    {Step::Pressure, 3.0}}
            << 3 << 0 << 3 << true;
        QTest::newRow("taps with tap-to-click on raise touch-downs only")
            << tracker(true, true) << QList<Step>{{Step::Click, 1}, {Step::Click, 2}, {Step::Click, 3}, {Step::Click, 4}}
            << 0 << 4 << 0 << false;
        QTest::newRow("no pressure ever, tap-to-click off: three clicks complete")
            << forceTouch << QList<Step>{{Step::Click, 1}, {Step::Click, 2}, {Step::Click, 3}} << 0 << 3 << 3 << true;
        QTest::newRow("a mouse click counts only right after an unpaired pressure")
            << forceTouch << QList<Step>{{Step::MouseClick, 1.0}, {Step::Pressure, 5.0}, {Step::MouseClick, 5.1}}
            << 1 << 0 << 1 << false;
        QTest::newRow("a pressure pairs with one click only")
            << forceTouch << QList<Step>{{Step::Pressure, 5.0}, {Step::Click, 5.05}, {Step::Click, 5.1}} << 1 << 1
            << 1 << false;
        QTest::newRow("a release never pairs")
            << forceTouch << QList<Step>{{Step::Click, 1.0}, {Step::Release, 1.01}} << 0 << 1 << 0 << false;
        QTest::newRow("no Force Touch: trackpad clicks count")
            << tracker(false, false) << QList<Step>{{Step::Click, 1}, {Step::Click, 2}, {Step::Click, 3}} << 3 << 0
            << 3 << true;
        QTest::newRow("no Force Touch: mouse clicks never count")
            << tracker(false, false)
            << QList<Step>{{Step::Pressure, 1}, {Step::MouseClick, 1}, {Step::MouseClick, 2}, {Step::MouseClick, 3}}
            << 0 << 0 << 0 << false;
        QTest::newRow("secondary clicks do not count")
            << forceTouch << QList<Step>{{Step::Secondary, 1}, {Step::Secondary, 2}, {Step::Secondary, 3}} << 0 << 0
            << 0 << false;
    }
    void clickScripts()
    {
        QFETCH(ClickTracker, start);
        QFETCH(QList<Step>, steps);
        QFETCH(int, verified);
        QFETCH(int, touchDowns);
        QFETCH(int, shown);
        QFETCH(bool, complete);
        const ClickTracker clicks = play(start, steps);
        QCOMPARE(clicks.verifiedCount, verified);
        QCOMPARE(clicks.touchDowns, touchDowns);
        QCOMPARE(clicks.shownCount(), shown);
        QCOMPARE(clicks.complete(), complete);
    }

    void clickOutcome_data()
    {
        QTest::addColumn<ClickTracker>("clicks");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<bool>("tapNow");
        QTest::addColumn<bool>("external");
        QTest::addColumn<TestStatus>("status");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<bool>("withPressure");
        QTest::addColumn<int>("clic");

        ClickTracker verified = tracker(true, false);
        verified.verifiedCount = 3;
        verified.pressureSeen = true;
        QTest::newRow("Force Touch, three verified") << verified << false << false << false << TestStatus::Pass
                                                     << "misurata" << true << 3;
        QTest::newRow("Force Touch, tap-to-click now on")
            << verified << false << true << false << TestStatus::Pass << "misurata" << true << 3;
        QTest::newRow("Force Touch, external mouse")
            << verified << false << false << true << TestStatus::Pass << "dichiarata" << true << 3;

        ClickTracker noPressure = tracker(true, false);
        noPressure.touchDowns = 3;
        QTest::newRow("pressure never came") << noPressure << false << false << false << TestStatus::Pass
                                             << "dichiarata" << false << 3;
        ClickTracker tapsOnly = tracker(true, true);
        tapsOnly.touchDowns = 3;
        QTest::newRow("taps with tap-to-click on at start")
            << tapsOnly << true << true << false << TestStatus::Fail << "dichiarata" << false << 0;

        ClickTracker plain = tracker(false, false);
        plain.verifiedCount = 3;
        QTest::newRow("no Force Touch") << plain << false << false << false << TestStatus::Pass << "misurata"
                                        << false << 3;
        QTest::newRow("no Force Touch, tap-to-click now on")
            << plain << false << true << false << TestStatus::Pass << "dichiarata" << false << 3;

        ClickTracker two = tracker(true, false);
        two.verifiedCount = 2;
        two.pressureSeen = true;
        QTest::newRow("fault after two verified") << two << true << false << false << TestStatus::Fail
                                                  << "dichiarata" << false << 2;
    }
    void clickOutcome()
    {
        QFETCH(ClickTracker, clicks);
        QFETCH(bool, declared);
        QFETCH(bool, tapNow);
        QFETCH(bool, external);
        QFETCH(TestStatus, status);
        QFETCH(QString, metodo);
        QFETCH(bool, withPressure);
        QFETCH(int, clic);
        const MacTestOutcome outcome = trackpadClickOutcome(clicks, declared, tapNow, external);
        const bool passed = status == TestStatus::Pass;
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.measuredValue, passed ? QString("Clic regolare") : QString("Clic non rilevato"));
        const JSONObject expected{{"clic", clic},
                                  {"clic_secondario", clicks.secondarySeen},
                                  {"clic_con_pressione", withPressure},
                                  {"pressione_vista", clicks.pressureSeen},
                                  {"tocco_per_clic", tapNow},
                                  {"dispositivi_esterni", external},
                                  {"esito", passed ? "*.superato" : "*.guasto"},
                                  {"metodo", metodo}};
        QCOMPARE(outcome.raw, expected);
    }

    void pressureTracker()
    {
        PressureTracker pressure;
        pressure.record(1, 0.8);
        pressure.record(2, 0.3); // the force within the deeper stage starts low again
        pressure.record(0, notANumber);
        QCOMPARE(pressure.maxStage, 2);
        QCOMPARE(pressure.maxPressure, 0.8);
        QVERIFY(pressure.deepClickSeen());
    }

    void forceTouchOutcome_data()
    {
        QTest::addColumn<int>("maxStage");
        QTest::addColumn<double>("maxPressure");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<bool>("external");
        addOutcomeColumns();
        QTest::newRow("deep click") << 2 << 0.8 << false << false << TestStatus::Pass << "Clic forte rilevato"
                                    << "*.superato" << "misurata";
        QTest::newRow("declared after a light click") << 1 << 0.5 << true << false << TestStatus::Fail
                                                      << "Pressione non rilevata" << "force_touch.guasto"
                                                      << "dichiarata";
        QTest::newRow("deep click, external mouse") << 2 << 1.0 << false << true << TestStatus::Pass
                                                    << "Clic forte rilevato" << "*.superato" << "dichiarata";
    }
    void forceTouchOutcome()
    {
        QFETCH(int, maxStage);
        QFETCH(double, maxPressure);
        QFETCH(bool, declared);
        QFETCH(bool, external);
        compareOutcome(::forceTouchOutcome(maxStage, declared, external, maxPressure),
                       {{"stadio_max", maxStage},
                        {"pressione_max", JSONValue::fromDouble(maxPressure)},
                        {"dispositivi_esterni", external}});
    }

    void hapticOutcome_data()
    {
        QTest::addColumn<bool>("felt");
        addOutcomeColumns();
        QTest::newRow("felt") << true << TestStatus::Pass << "Colpetti sentiti" << "*.superato" << "dichiarata";
        QTest::newRow("not felt") << false << TestStatus::Fail << "Colpetti non sentiti" << "*.guasto" << "dichiarata";
    }
    void hapticOutcome()
    {
        QFETCH(bool, felt);
        compareOutcome(::hapticOutcome(felt), {});
    }
};

QTEST_GUILESS_MAIN(TestTrackpadRules)
#include "test_trackpad_rules.moc"
