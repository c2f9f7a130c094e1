#include "runtime/guided_stage.h"

#include "support/task_runner.h"

#include <QLabel>
#include <QTest>

#include <thread>

namespace {

// Kiosk mode that only writes down what the stage asks of it.
class LoggingKiosk final : public KioskControl
{
public:
    explicit LoggingKiosk(QStringList &log) : m_log(log) {}

    void enterKiosk(KioskScreen screen) override
    {
        m_log << (screen == KioskScreen::BuiltIn ? QStringLiteral("enter builtIn") : QStringLiteral("enter window"));
        m_inKiosk = true;
    }
    QWidget *appWindow() const override { return const_cast<QWidget *>(&m_window); }
    bool hasSavedWindow() const override { return m_inKiosk; }
    void restoreKioskWindow(QWidget *) override
    {
        m_log << QStringLiteral("restore");
        m_inKiosk = false;
    }
    void restoreSavedPresentationOptions() override { m_log << QStringLiteral("options"); }

private:
    QStringList &m_log;
    QWidget m_window;
    bool m_inKiosk = false;
};

QCoro::Task<MacTestOutcome> presentAndLog(GuidedStage &stage, QStringList &log, QString code, bool fullScreen,
                                          std::stop_token stop = {})
{
    const MacTestOutcome outcome = co_await stage.present(
        code, KioskScreen::Window, fullScreen, [](const GuidedContext &context) { return new QLabel(context.code); },
        stop);
    log << QStringLiteral("resumed %1").arg(code);
    co_return outcome;
}

MacTestOutcome screenOutcome(const QString &verdict)
{
    return {TestStatus::Pass, QStringLiteral("ok"), {{"esito", "*.superato"}, {"scelta", verdict}}};
}

enum class Ending { ScreenFinish, OperatorSkip, FinishByCode, Stop, StopFromWorkerThread };

} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(MacTestOutcome)

class TestGuidedStage : public QObject
{
    Q_OBJECT

private slots:
    void endingsLeaveKioskBeforeResuming_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<MacTestOutcome>("expected");

        QTest::newRow("screen finishes") << "mac_keyboard" << Ending::ScreenFinish << screenOutcome("ok");
        QTest::newRow("finish by the active code")
            << "mac_thermal" << Ending::FinishByCode << screenOutcome("report");
        QTest::newRow("operator skip, declared test")
            << "lcd_colors" << Ending::OperatorSkip
            << MacTestOutcome{TestStatus::Skip,
                              std::nullopt,
                              {{"reason", "skipped_by_operator"},
                               {"esito", "*.saltato_operatore"},
                               {"metodo", "dichiarata"}}};
        QTest::newRow("operator skip, stage-only code")
            << "preflight_power" << Ending::OperatorSkip
            << MacTestOutcome{TestStatus::Skip,
                              std::nullopt,
                              {{"reason", "skipped_by_operator"},
                               {"esito", "*.saltato_operatore"},
                               {"metodo", "misurata"}}};
        QTest::newRow("stop") << "camera_front" << Ending::Stop << GuidedStage::cancelledOutcome("camera_front");
        QTest::newRow("stop from a worker thread")
            << "touch_id" << Ending::StopFromWorkerThread << GuidedStage::cancelledOutcome("touch_id");
    }

    void endingsLeaveKioskBeforeResuming()
    {
        QFETCH(QString, code);
        QFETCH(Ending, ending);
        QFETCH(MacTestOutcome, expected);

        QStringList log;
        LoggingKiosk kiosk(log);
        GuidedStage stage(&kiosk);
        std::stop_source stop;
        auto presenter = startTask(presentAndLog(stage, log, code, true, stop.get_token()));
        QVERIFY(stage.active());
        QCOMPARE(stage.active()->code, code);
        const QPointer<QWidget> view = stage.active()->view;
        QVERIFY(view);

        switch (ending) {
        case Ending::ScreenFinish:
            stage.active()->context.finish(expected);
            break;
        case Ending::FinishByCode:
            stage.finish(code, expected);
            break;
        case Ending::OperatorSkip:
            stage.skip();
            break;
        case Ending::Stop:
            stop.request_stop();
            break;
        case Ending::StopFromWorkerThread:
            std::thread([&stop] { stop.request_stop(); }).join();
            break;
        }
        // The presenter never runs inside the call that ended its screen.
        QVERIFY(!presenter->finished);

        QTRY_VERIFY(presenter->finished);
        QCOMPARE(*presenter->value, expected);
        QCOMPARE(log, QStringList({"enter window", "restore", "options", QStringLiteral("resumed %1").arg(code)}));
        QVERIFY(!stage.active());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view); // the stage deletes the screen it showed
    }

    void newPresentationReplacesTheActiveOne()
    {
        QStringList log;
        LoggingKiosk kiosk(log);
        GuidedStage stage(&kiosk);
        auto first = startTask(presentAndLog(stage, log, "lcd_colors", true));
        auto second = startTask(presentAndLog(stage, log, "mac_ports", false));

        QCOMPARE(stage.active()->code, QStringLiteral("mac_ports"));
        QTRY_VERIFY(first->finished);
        QCOMPARE(*first->value, GuidedStage::cancelledOutcome("lcd_colors"));
        QCOMPARE(first->value->raw.at("metodo"), JSONValue("dichiarata"));
        // Kiosk mode was left for the first and not entered for the second.
        QCOMPARE(log, QStringList({"enter window", "restore", "options", "resumed lcd_colors"}));
        QVERIFY(!second->finished);

        stage.skip();
        QTRY_VERIFY(second->finished);
        QCOMPARE(second->value->raw.at("reason"), JSONValue("skipped_by_operator"));
    }

    void lateEndingsNeverTouchANewerPresentation()
    {
        QStringList log;
        LoggingKiosk kiosk(log);
        GuidedStage stage(&kiosk);
        std::stop_source firstStop;
        auto first = startTask(presentAndLog(stage, log, "microphone", false, firstStop.get_token()));
        const GuidedContext firstContext = stage.active()->context;
        firstContext.finish(screenOutcome("first"));
        QTRY_VERIFY(first->finished);

        auto second = startTask(presentAndLog(stage, log, "microphone", false));
        const QUuid secondToken = stage.active()->token;
        firstContext.finish(screenOutcome("second call")); // a second finish
        firstStop.request_stop();                            // a late cancel
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QVERIFY(stage.active());
        QCOMPARE(stage.active()->token, secondToken);
        QVERIFY(!second->finished);
        QCOMPARE(*first->value, screenOutcome("first"));

        stage.finish(QStringLiteral("camera_front"), screenOutcome("other code")); // not the active code
        QVERIFY(stage.active());
        stage.active()->context.finish(screenOutcome("second"));
        QTRY_VERIFY(second->finished);
        QCOMPARE(*second->value, screenOutcome("second"));

        stage.skip(); // nothing is active: nothing happens
        QVERIFY(!stage.active());
    }

    void presentationFromACancelledOperationEndsOneTurnLater()
    {
        QStringList log;
        LoggingKiosk kiosk(log);
        GuidedStage stage(&kiosk);
        std::stop_source stop;
        stop.request_stop();
        int activeChanges = 0;
        connect(&stage, &GuidedStage::activeChanged, this, [&] { ++activeChanges; });

        auto presenter = startTask(presentAndLog(stage, log, "backlight", true, stop.get_token()));
        QVERIFY(stage.active()); // shown, for now
        QTRY_VERIFY(presenter->finished);
        QCOMPARE(*presenter->value, GuidedStage::cancelledOutcome("backlight"));
        QCOMPARE(activeChanges, 2);
        QCOMPARE(log, QStringList({"enter window", "restore", "options", "resumed backlight"}));
    }

    void screenThatFinishesWhileBeingBuiltIsNotShown()
    {
        GuidedStage stage(nullptr);
        auto presenter = startTask(stage.present(
            "mac_haptic", KioskScreen::Window, false, [](const GuidedContext &context) {
                context.finish(screenOutcome("too early")); // not active yet: ignored
                return new QLabel;
            }));
        QVERIFY(stage.active());
        stage.active()->context.finish(screenOutcome("done"));
        QTRY_VERIFY(presenter->finished);
        QCOMPARE(*presenter->value, screenOutcome("done"));
    }

    void stageGoneEndsItsPresentation()
    {
        auto stage = std::make_unique<GuidedStage>(nullptr);
        auto presenter = startTask(stage->present("mac_sd_card", KioskScreen::Window, false,
                                                  [](const GuidedContext &) { return new QLabel; }));
        const GuidedContext context = stage->active()->context;
        stage.reset();
        context.finish(screenOutcome("after")); // holds the stage weakly: nothing
        QTRY_VERIFY(presenter->finished);
        QCOMPARE(*presenter->value, GuidedStage::cancelledOutcome("mac_sd_card"));
    }
};

QTEST_MAIN(TestGuidedStage)
#include "test_guided_stage.moc"
