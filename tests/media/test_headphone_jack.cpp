#include "media/headphone_jack_view.h"
#include "media/headphone_model.h"
#include "runtime/guided_controls.h"
#include "runtime/guided_stage.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/screenshots.h"
#include "support/task_runner.h"

#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(MacTestOutcome)
Q_DECLARE_METATYPE(JackTracker)

namespace {

using Polls = QList<bool>;

// A stage with one headphone screen whose jack the test plugs and unplugs.
struct JackRig {
    GuidedStage stage{nullptr};
    // Shared with the screen, which the stage deletes only later.
    std::shared_ptr<bool> plugged = std::make_shared<bool>(false);
    bool &connected = *plugged;
    std::shared_ptr<TaskOutcome<MacTestOutcome>> outcome;

    explicit JackRig(bool initiallyConnected = false)
    {
        connected = initiallyConnected;
        outcome = startTask(stage.present("headphone_jack", KioskScreen::Window, false,
                                          [plugged = plugged](const GuidedContext &context) {
                                              return new HeadphoneJackView(context, nullptr,
                                                                           [plugged] { return *plugged; });
                                          }));
    }
    HeadphoneJackView *view() const
    {
        return stage.active() ? qobject_cast<HeadphoneJackView *>(stage.active()->view.data()) : nullptr;
    }
    HeadphoneJackView *show()
    {
        HeadphoneJackView *shown = view();
        shown->resize(760, 620);
        shown->show();
        return shown;
    }
    // One tick of the model's poll.
    void poll(bool plugged)
    {
        connected = plugged;
        view()->model()->poll();
    }
};

} // namespace

class HeadphoneJackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void tracker_data()
    {
        QTest::addColumn<Polls>("polls");
        QTest::addColumn<JackTracker>("expected");
        QTest::newRow("no poll yet") << Polls{} << JackTracker{};
        QTest::newRow("absent") << Polls{false} << JackTracker{false, true, false};
        QTest::newRow("absent, then plugged in") << Polls{false, true} << JackTracker{false, true, true};
        QTest::newRow("already in") << Polls{true, true} << JackTracker{true, false, false};
        QTest::newRow("already in, out, in again") << Polls{true, false, true} << JackTracker{true, true, true};
        QTest::newRow("passed stays passed") << Polls{false, true, false} << JackTracker{false, true, true};
    }

    void tracker()
    {
        QFETCH(Polls, polls);
        QFETCH(JackTracker, expected);
        JackTracker tracker;
        for (bool connected : polls)
            tracker.update(connected);
        QCOMPARE(tracker, expected);
    }

    void passIsHeldUntilTheHeadphonesComeOut()
    {
        JackRig rig;
        HeadphoneJackView *view = rig.show();
        QVERIFY(view->model()->polling());
        QVERIFY(view->waitingPill()->isVisible());
        QCOMPARE(view->instructionLabel()->text(), QString("Collega delle cuffie con il cavo al jack del Mac."));
        saveScreenshot(view, "headphone_jack");
        rig.poll(true);
        QVERIFY(view->model()->pending());
        QVERIFY(view->detectedPill()->isVisible());
        QVERIFY(!view->waitingPill()->isVisible());
        QVERIFY(view->continueButton()->isVisible());
        QVERIFY(!view->notDetectedButton()->isVisible());
        QCOMPARE(view->instructionLabel()->text(),
                 QString("Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac."));
        saveScreenshot(view, "headphone_jack_unplug");
        rig.poll(true); // still in: nothing sent
        QTest::qWait(10);
        QVERIFY(!rig.outcome->finished);
        rig.poll(false);
        QVERIFY(!view->model()->polling());
        QTRY_VERIFY(rig.outcome->finished);
        QCOMPARE(*rig.outcome->value, (MacTestOutcome{TestStatus::Pass, "Cuffie rilevate nel jack",
                                                      {{"esito", "*.superato"}, {"metodo", "misurata"}}}));
    }

    void headphonesInAtTheStartMustBeReplugged()
    {
        JackRig rig(true);
        HeadphoneJackView *view = rig.show();
        QCOMPARE(view->instructionLabel()->text(),
                 QString("Le cuffie sono già collegate: scollegale e collegale di nuovo."));
        rig.poll(true);
        QVERIFY(!view->model()->pending());
        rig.poll(false);
        QCOMPARE(view->instructionLabel()->text(), QString("Collega delle cuffie con il cavo al jack del Mac."));
        rig.poll(true);
        QVERIFY(view->model()->pending());
        QTest::mouseClick(view->continueButton(), Qt::LeftButton); // sent without waiting for the unplug
        QTRY_VERIFY(rig.outcome->finished);
        QCOMPARE(rig.outcome->value->status, TestStatus::Pass);
    }

    void declaredFailureIsHeldLikeAPassAndASecondOfferIsIgnored()
    {
        JackRig rig;
        HeadphoneJackView *view = rig.show();
        rig.connected = true; // plugged in between two polls
        QTest::mouseClick(view->notDetectedButton(), Qt::LeftButton);
        QCOMPARE(view->model()->pending(), std::optional(HeadphoneModel::declaredFailure()));
        QVERIFY(!view->detectedPill()->isVisible()); // no pill for a held failure
        QVERIFY(!view->waitingPill()->isVisible());
        view->model()->offer(HeadphoneModel::passOutcome());
        rig.poll(true); // the poll does not count a plug-in while a result waits
        QCOMPARE(view->model()->pending(), std::optional(HeadphoneModel::declaredFailure()));
        rig.poll(false);
        QTRY_VERIFY(rig.outcome->finished);
        QCOMPARE(*rig.outcome->value, (MacTestOutcome{TestStatus::Fail, "Cuffie non rilevate",
                                                      {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}}));
    }

    void declaredFailureWithoutHeadphonesGoesAtOnce()
    {
        JackRig rig;
        HeadphoneJackView *view = rig.show();
        QTest::mouseClick(view->notDetectedButton(), Qt::LeftButton);
        QVERIFY(!view->model()->polling());
        QTRY_VERIFY(rig.outcome->finished);
        QCOMPARE(*rig.outcome->value, HeadphoneModel::declaredFailure());
    }

    void noAccessoryStopsThePoll()
    {
        JackRig rig;
        HeadphoneJackView *view = rig.show();
        QTest::mouseClick(view->noAccessoryButton(), Qt::LeftButton);
        QVERIFY(!view->model()->polling());
        QTRY_VERIFY(rig.outcome->finished);
        QCOMPARE(*rig.outcome->value, MacTestOutcome::noAccessory("headphone_jack"));
    }

    void theTimerPollsAndStopsWithTheScreen()
    {
        JackRig rig;
        QPointer<HeadphoneJackView> view = rig.show();
        rig.connected = true;
        QTRY_VERIFY_WITH_TIMEOUT(view->model()->pending(), 2000); // seen by the 0.5 s poll
        rig.stage.skip();
        QTRY_VERIFY(rig.outcome->finished);
        QCOMPARE(rig.outcome->value->raw.at("reason"), JSONValue("skipped_by_operator"));
        QTRY_VERIFY(!view);
    }

    void systemPresenceReadsTheBuiltInOutputs()
    {
        const InstalledFakeMac mac;
        mac->audioDevices = std::vector<FakePlatformBackend::AudioDevice>{
            {21, 0, 4, fourCharCode("bltn"), fourCharCode("hdpn"), 0}};
        GuidedStage stage(nullptr);
        auto outcome = startTask(stage.present("headphone_jack", KioskScreen::Window, false,
                                               [](const GuidedContext &context) {
                                                   return new HeadphoneJackView(context);
                                               }));
        auto *view = qobject_cast<HeadphoneJackView *>(stage.active()->view.data());
        view->show();
        QCOMPARE(view->model()->tracker().initiallyConnected, std::optional<bool>(true));
        stage.skip();
        QTRY_VERIFY(outcome->finished);
    }
};

QTEST_MAIN(HeadphoneJackTest)
#include "test_headphone_jack.moc"
