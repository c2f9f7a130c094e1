#include "input/click_target.h"
#include "input/force_touch_view.h"
#include "input/haptic_view.h"
#include "input/multitouch_test_view.h"
#include "input/touch_surface.h"
#include "input/trackpad_click_view.h"
#include "input/trackpad_grid_view.h"
#include "runtime/guided_controls.h"
#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/fake_tool_runner.h"
#include "support/painted.h"
#include "support/screenshots.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPointingDevice>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString ioreg = QStringLiteral("/usr/sbin/ioreg");
const QStringList hidQuery{"-a", "-r", "-c", "IOHIDDevice", "-d1"};

QPointingDevice *touchpad()
{
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    return device;
}

// The outcomes a screen finished with.
struct Finished {
    std::shared_ptr<QList<MacTestOutcome>> outcomes = std::make_shared<QList<MacTestOutcome>>();

    GuidedContext context(const QString &code) const
    {
        return {code, [outcomes = outcomes](const MacTestOutcome &outcome) { outcomes->append(outcome); }};
    }
};

// The screens run on a described Mac: the trackpad's own events come when a
// test says so, the registry answers what a test serves.
struct Bench {
    InstalledFakeMac mac;
    FakeToolRunner tools;
    Finished finished;

    explicit Bench(bool trackpadEvents = false)
    {
        mac->trackpadEventsReported = trackpadEvents;
    }

    void withExternalMouse()
    {
        tools.serveFixture(ioreg, hidQuery, QStringLiteral("ioreg/IOHIDDevice-desktop-mouse-only.plist"));
    }

    template<typename View>
    void show(View &view)
    {
        view.resize(960, 720);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    const TrackpadEventService::Handlers &trackpad() const { return *mac->trackpadRecord().handlers; }
};

QPoint corner(const QWidget &widget, bool right, bool bottom)
{
    return {right ? widget.width() - 1 : 0, bottom ? widget.height() - 1 : 0};
}

} // namespace

class TestTrackpadScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    // Qt's touches of a touchpad become the fingers still touching, normalised
    // with the origin at the bottom-left corner.
    void surfaceReportsTheFingersStillTouching()
    {
        Bench bench;
        TrackpadFrame frame(QStringLiteral("Titolo"), QStringLiteral("Istruzione"), new QWidget,
                            {new BenchButton(QStringLiteral("Azione"))}, nullptr, bench.tools.runner());
        QList<QList<QPointF>> reports;
        frame.surface()->onTouches = [&reports](const QList<QPointF> &points) { reports.append(points); };
        bench.show(frame);

        QList<int> zones;
        for (bool bottom : {false, true}) {
            for (bool right : {false, true}) {
                reports.clear();
                QTest::touchEvent(&frame, touchpad()).press(0, corner(frame, right, bottom));
                QTest::touchEvent(&frame, touchpad()).release(0, corner(frame, right, bottom));
                QCOMPARE(reports.size(), 2);
                QCOMPARE(reports.at(0).size(), 1);
                QVERIFY(reports.at(1).isEmpty());
                zones << TouchGrid::cellIndex(8, 5, reports.at(0).first());
            }
        }
        QCOMPARE(zones, (QList<int>{0, 7, 32, 39}));

        // Two fingers, one lifted, then the other; the title lets touches through.
        reports.clear();
        const QPoint overTitle = frame.titleLabel()->geometry().center();
        QTest::touchEvent(&frame, touchpad()).press(0, QPoint(100, 600)).press(1, overTitle);
        QTest::touchEvent(&frame, touchpad()).move(0, QPoint(100, 600)).release(1, overTitle);
        QTest::touchEvent(&frame, touchpad()).release(0, QPoint(100, 600));
        QCOMPARE(reports.size(), 3);
        QCOMPARE(reports.at(0).size(), 2);
        QCOMPARE(reports.at(1).size(), 1);
        QVERIFY(qAbs(reports.at(1).first().x() - 100.0 / frame.width()) < 1e-9);
        QVERIFY(reports.at(2).isEmpty());

        // A touch that lands on a button still reaches the surface.
        reports.clear();
        const QWidget *button = frame.findChild<BenchButton *>();
        const QPoint overButton = button->mapTo(&frame, button->rect().center());
        QTest::touchEvent(&frame, touchpad()).press(0, overButton);
        QTest::touchEvent(&frame, touchpad()).release(0, overButton);
        QCOMPARE(reports.size(), 2);
    }

    void surfaceClassifiesClicks()
    {
        Bench bench;
        TrackpadFrame frame(QStringLiteral("Titolo"), QStringLiteral("Istruzione"), new QWidget, {}, nullptr,
                            bench.tools.runner());
        QList<bool> primary; // fromTrackpad of each primary click
        int secondary = 0;
        frame.surface()->onPrimaryClick = [&primary](double, bool fromTrackpad) { primary << fromTrackpad; };
        frame.surface()->onSecondaryClick = [&secondary] { ++secondary; };
        bench.show(frame);

        const QPoint middle = frame.rect().center();
        QTest::mouseClick(&frame, Qt::LeftButton, Qt::ControlModifier, middle);
        QTest::mouseClick(&frame, Qt::LeftButton, Qt::MetaModifier, middle); // Control as Qt reports it on a Mac
        QTest::mouseClick(&frame, Qt::RightButton, {}, middle);
        QCOMPARE(secondary, 3);
        QVERIFY(primary.isEmpty());

        QTest::mouseClick(frame.titleLabel(), Qt::LeftButton); // through the header
        QCOMPARE(primary, (QList<bool>{false}));               // Qt's mouse: not the trackpad
    }

    // Where the platform reports the trackpad itself, its touches, pressure and
    // click source are the ones that count.
    void surfaceTakesThePlatformsTrackpadEvents()
    {
        Bench bench(true);
        TrackpadFrame frame(QStringLiteral("Titolo"), QStringLiteral("Istruzione"), new QWidget, {}, nullptr,
                            bench.tools.runner());
        QList<QList<QPointF>> touches;
        QList<std::pair<double, bool>> clicks;
        QList<std::tuple<int, double, double>> pressures;
        frame.surface()->onTouches = [&touches](const QList<QPointF> &points) { touches << points; };
        frame.surface()->onPrimaryClick = [&clicks](double at, bool fromTrackpad) { clicks << std::pair(at, fromTrackpad); };
        frame.surface()->onPressure = [&pressures](int stage, double pressure, double at) {
            pressures << std::tuple(stage, pressure, at);
        };
        bench.show(frame);
        QCOMPARE(bench.mac->trackpadRecord().watches, 1);
        QCOMPARE(bench.mac->trackpadRecord().window, frame.windowHandle());

        QTest::touchEvent(&frame, touchpad()).press(0, QPoint(5, 5)); // Qt's positions are not the trackpad's
        QTest::touchEvent(&frame, touchpad()).release(0, QPoint(5, 5));
        QVERIFY(touches.isEmpty());
        bench.trackpad().touches({QPointF(0.25, 0.75)});
        QCOMPARE(touches, (QList<QList<QPointF>>{{QPointF(0.25, 0.75)}}));

        bench.trackpad().mouseDown(812.5, true);
        QTest::mouseClick(&frame, Qt::LeftButton, {}, frame.rect().center());
        bench.trackpad().pressure(1, 0.5, 812.55);
        QCOMPARE(clicks, (QList<std::pair<double, bool>>{{812.5, true}}));
        QCOMPARE(pressures, (QList<std::tuple<int, double, double>>{{1, 0.5, 812.55}}));

        frame.hide();
        QVERIFY(!bench.mac->trackpadRecord().handlers); // the watch ends with the screen
    }

    void gridPassesOnceEveryZoneIsTouched()
    {
        Bench bench;
        TrackpadGridView view(bench.finished.context("mac_trackpad_grid"), TouchGrid{}, nullptr, bench.tools.runner());
        bench.show(view);
        for (int zone = 0; zone < 40; ++zone) {
            const int column = zone % 8;
            const int rowFromBottom = 4 - zone / 8;
            view.record({QPointF((column + 0.5) / 8, (rowFromBottom + 0.5) / 5)});
            QCOMPARE(view.grid().touched.size(), zone + 1);
            if (zone == 22)
                saveScreenshot(&view, QStringLiteral("mac_trackpad_grid"));
        }
        QVERIFY(view.done());
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        QCOMPARE(bench.finished.outcomes->first(), trackpadGridOutcome(8, 5, view.grid().touched, false, false));
        QCOMPARE(bench.finished.outcomes->first().status, TestStatus::Pass);

        QTest::mouseClick(view.findChild<BenchButton *>(), Qt::LeftButton); // the test has ended already
        QTest::qWait(20);
        QCOMPARE(bench.finished.outcomes->size(), 1);
    }

    void gridFaultWithAnExternalMouse()
    {
        Bench bench;
        bench.withExternalMouse();
        TrackpadGridView view(bench.finished.context("mac_trackpad_grid"), TouchGrid{}, nullptr, bench.tools.runner());
        bench.show(view);
        QTRY_VERIFY(view.externalInputWarning()->present());
        for (int zone = 0; zone < 37; ++zone)
            view.record({QPointF((zone % 8 + 0.5) / 8, (4 - zone / 8 + 0.5) / 5)});
        QTest::mouseClick(view.findChild<BenchButton *>(), Qt::LeftButton);
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        const MacTestOutcome outcome = bench.finished.outcomes->first();
        QCOMPARE(outcome.status, TestStatus::Fail);
        QCOMPARE(outcome.measuredValue, QString("3 zone su 40 non rispondono"));
        QCOMPARE(outcome.raw.at("dispositivi_esterni"), JSONValue(true));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("dichiarata"));
        view.record({QPointF(0.99, 0.01)}); // nothing after the end
        QCOMPARE(view.grid().touched.size(), 37);
    }

    void multitouch()
    {
        Bench bench;
        MultitouchTestView view(bench.finished.context("multitouch"), nullptr, bench.tools.runner());
        bench.show(view);
        QTest::touchEvent(&view, touchpad()).press(0, QPoint(300, 500));
        QCOMPARE(view.now(), 1);
        QCOMPARE(view.circles()->lit(), 1);
        QCOMPARE(view.pill()->text(), QString("Dita rilevate: 1"));
        QVERIFY(!view.pill()->done());
        saveScreenshot(&view, QStringLiteral("multitouch"));
        QTest::touchEvent(&view, touchpad()).release(0, QPoint(300, 500));
        QCOMPARE(view.now(), 0);
        QCOMPARE(view.circles()->lit(), 0);
        QCOMPARE(view.fingers().maxFingers, 1);

        QTest::touchEvent(&view, touchpad()).press(0, QPoint(300, 500)).press(1, QPoint(500, 500)).press(2, QPoint(600, 500));
        QVERIFY(view.done());
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        QCOMPARE(bench.finished.outcomes->first(), multitouchOutcome(3, false, false));
        QTest::touchEvent(&view, touchpad()).release(0, QPoint(300, 500)).release(1, QPoint(500, 500)).release(2, QPoint(600, 500));
    }

    void multitouchFaultBeforeAnyTouch()
    {
        Bench bench;
        MultitouchTestView view(bench.finished.context("multitouch"), nullptr, bench.tools.runner());
        bench.show(view);
        QTest::mouseClick(view.findChild<BenchButton *>(), Qt::LeftButton);
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        QCOMPARE(bench.finished.outcomes->first(), multitouchOutcome(0, true, false));
    }

    // Three physical clicks on a Force Touch trackpad, each mouse-down and its
    // pressure in either order, with two-finger click noted on the way.
    void clickTestOnAForceTouchTrackpad()
    {
        Bench bench(true);
        ClickTracker start;
        start.expectPressure = true;
        bool tapToClick = true;
        TrackpadClickView view(bench.finished.context("mac_trackpad_click"), start, nullptr, bench.tools.runner(),
                               [&tapToClick] { return tapToClick; });
        bench.show(view);
        QVERIFY(view.tapToClickWarning()->isVisible());
        QVERIFY(!view.secondaryPill()->isVisible());
        const QPoint middle = view.rect().center();
        auto click = [&](double at) {
            bench.trackpad().mouseDown(at, true);
            QTest::mouseClick(&view, Qt::LeftButton, {}, middle);
        };

        click(100.0); // a tap: no pressure follows
        QCOMPARE(view.countPill()->text(), QString("Clic: 0 di 3"));
        click(101.0);
        bench.trackpad().pressure(1, 0.3, 101.1);
        bench.trackpad().pressure(0, 0, 101.3);
        QCOMPARE(view.countPill()->text(), QString("Clic: 1 di 3"));
        QTest::mouseClick(&view, Qt::RightButton, {}, middle);
        QVERIFY(view.secondaryPill()->isVisible());
        tapToClick = false; // the warning follows the setting
        bench.trackpad().pressure(1, 0.3, 102.0);
        QVERIFY(!view.tapToClickWarning()->isVisible());
        tapToClick = true;
        click(102.15);
        QCOMPARE(view.countPill()->text(), QString("Clic: 2 di 3"));
        QVERIFY(view.tapToClickWarning()->isVisible());
        saveScreenshot(&view, QStringLiteral("mac_trackpad_click"));
        click(103.0);
        bench.trackpad().pressure(1, 0.3, 103.15);
        QCOMPARE(view.countPill()->text(), QString("Clic: 3 di 3"));
        QVERIFY(view.countPill()->done());
        QVERIFY(view.done());
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        const MacTestOutcome outcome = bench.finished.outcomes->first();
        QCOMPARE(outcome.status, TestStatus::Pass);
        QCOMPARE(outcome.measuredValue, QString("Clic regolare"));
        QCOMPARE(outcome.raw, (JSONObject{{"clic", 3},
                                          {"clic_secondario", true},
                                          {"clic_con_pressione", true},
                                          {"pressione_vista", true},
                                          {"tocco_per_clic", true},
                                          {"dispositivi_esterni", false},
                                          {"esito", "*.superato"},
                                          {"metodo", "misurata"}}));
    }

    void clickFaultAfterTwoClicks()
    {
        Bench bench;
        ClickTracker start; // no Force Touch: trackpad clicks count as they come
        TrackpadClickView view(bench.finished.context("mac_trackpad_click"), start, nullptr, bench.tools.runner(),
                               [] { return false; });
        bench.show(view);
        view.recordClick(1, true);
        view.recordClick(2, false); // a mouse
        view.recordClick(3, true);
        QCOMPARE(view.countPill()->text(), QString("Clic: 2 di 3"));
        QTest::mouseClick(view.findChild<BenchButton *>(), Qt::LeftButton);
        QVERIFY(view.done());
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        const MacTestOutcome outcome = bench.finished.outcomes->first();
        QCOMPARE(outcome.status, TestStatus::Fail);
        QCOMPARE(outcome.measuredValue, QString("Clic non rilevato"));
        QCOMPARE(outcome.raw.at("clic"), JSONValue(2));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("dichiarata"));
        QCOMPARE(view.clicks().verifiedCount, 2);
        view.recordClick(4, true); // nothing after the end
        QCOMPARE(view.clicks().verifiedCount, 2);
    }

    void forceTouch()
    {
        Bench bench(true);
        ForceTouchView view(bench.finished.context("force_touch"), nullptr, bench.tools.runner());
        bench.show(view);
        bench.trackpad().pressure(1, 0.45, 10);
        QCOMPARE(view.bar()->level(), 0.45);
        QVERIFY(!view.deepClickPill()->isVisible());
        QVERIFY(!view.done());
        // The box the instruction names, above the pressure bar; a picture
        // only: a click in it goes to the screen's surface, not to the box.
        const ClickTarget *target = view.findChild<ClickTarget *>();
        QVERIFY(target && target->isVisible());
        const QRect box(target->mapTo(&view, QPoint(0, 0)), target->size());
        QVERIFY(box.height() >= 100);
        QVERIFY(box.bottom() < view.bar()->mapTo(&view, QPoint(0, 0)).y());
        QVERIFY(box.top() > view.instructionLabel()->geometry().bottom());
        QVERIFY(!target->isAncestorOf(view.childAt(box.center())) && view.childAt(box.center()) != target);
        saveScreenshot(&view, QStringLiteral("force_touch"));
        bench.trackpad().pressure(1, 0.8, 10.2);
        bench.trackpad().pressure(2, 0.2, 10.4);
        QVERIFY(view.done());
        QVERIFY(view.deepClickPill()->isVisible());
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        QCOMPARE(bench.finished.outcomes->first(), forceTouchOutcome(2, false, false, 0.8));
    }

    void forceTouchFaultAfterALightClick()
    {
        Bench bench(true);
        ForceTouchView view(bench.finished.context("force_touch"), nullptr, bench.tools.runner());
        bench.show(view);
        bench.trackpad().pressure(1, 0.5, 10);
        QTest::mouseClick(view.findChild<BenchButton *>(), Qt::LeftButton);
        QTRY_COMPARE(bench.finished.outcomes->size(), 1);
        const MacTestOutcome outcome = bench.finished.outcomes->first();
        QCOMPARE(outcome.status, TestStatus::Fail);
        QCOMPARE(outcome.raw.at("stadio_max"), JSONValue(1));
        QCOMPARE(outcome.raw.at("esito"), JSONValue("force_touch.guasto"));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("dichiarata"));
    }

    // The keyboard focus shows where the keys go: Tab, Tab, space on the
    // Force Touch screen rings "Non sente la pressione", then "Salta", which
    // the space bar presses. Also when the window manager sends the keys to
    // a window it never activated, as it may with a frameless full screen.
    void forceTouchShowsTheKeyboardFocus_data()
    {
        QTest::addColumn<bool>("activated");
        QTest::newRow("active window") << true;
        QTest::newRow("keys to a window not activated") << false;
    }

    void forceTouchShowsTheKeyboardFocus()
    {
        QFETCH(bool, activated);
        Bench bench(true);
        ForceTouchView view(bench.finished.context("force_touch"), nullptr, bench.tools.runner());
        bench.show(view);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        if (!activated) {
            QWidget other;
            other.show();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.close();
            QTRY_VERIFY(!QApplication::activeWindow());
        }
        view.setFocus();
        auto *declare = view.findChild<BenchButton *>();
        SkipButton *skip = view.skipButton();
        const QImage declareUnfocused = declare->grab().toImage();
        const QImage skipUnfocused = skip->grab().toImage();
        QVERIFY(!containsColour(declareUnfocused, benchHighlight()));
        QVERIFY(!containsColour(skipUnfocused, benchHighlight()));

        QTest::keyClick(view.windowHandle(), Qt::Key_Tab); // as the window system delivers it
        QCOMPARE(view.focusWidget(), declare);
        QCOMPARE(declare->hasFocus(), activated);
        QTRY_VERIFY(containsColour(shownInWindow(declare), benchHighlight()));

        QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        QCOMPARE(view.focusWidget(), static_cast<QWidget *>(skip));
        QTRY_VERIFY(containsColour(shownInWindow(skip), benchHighlight()));
        QTRY_VERIFY(!containsColour(shownInWindow(declare), benchHighlight()));
        if (activated)
            saveScreenshot(&view, QStringLiteral("force_touch-focused-skip"));

        QSignalSpy skipped(skip, &QAbstractButton::clicked);
        QTest::keyClick(view.windowHandle(), Qt::Key_Space);
        QCOMPARE(skipped.size(), 1);
    }

    void hapticPulsesWhileShown()
    {
        Bench bench;
        HapticView view(bench.finished.context("mac_haptic"), nullptr, std::chrono::milliseconds(15));
        // Shown, it taps one interval later, not at once: read before the event
        // loop runs, which on a busy machine may already be past that interval.
        view.resize(960, 720);
        view.show();
        QVERIFY(view.pulsing());
        QCOMPARE(bench.mac->hapticPulses(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(bench.mac->hapticPulses() >= 2);
        saveScreenshot(&view, QStringLiteral("mac_haptic"));
        view.hide();
        const int pulses = bench.mac->hapticPulses();
        QTest::qWait(60);
        QCOMPARE(bench.mac->hapticPulses(), pulses);

        view.show();
        const QList<BenchButton *> buttons = view.findChildren<BenchButton *>();
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons.at(1), Qt::LeftButton); // "Sì, li ho sentiti"
        QCOMPARE(*bench.finished.outcomes, (QList<MacTestOutcome>{hapticOutcome(true)}));
        QVERIFY(!view.pulsing());
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(bench.finished.outcomes->last(), hapticOutcome(false));
    }
};

QTEST_MAIN(TestTrackpadScreens)
#include "test_trackpad_screens.moc"
