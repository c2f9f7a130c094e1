// The test dispatcher, driven with controlled modules and its frames recorded as they
// would go on the wire.
#include "runtime/dispatcher.h"
#include "support/controlled_module.h"
#include "support/frame_recorder.h"

#include <QCoroThread>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <thread>

namespace {

const QString udid = QStringLiteral("mac-C02XK0AAJGH5");

QString started(const QString &code, const std::optional<JSONValue> &runId = std::nullopt)
{
    JSONObject message{{"type", "test_started"}, {"test_code", code}, {"udid", udid}};
    if (runId)
        message["run_id"] = *runId;
    return JSONValue::jsonText(message);
}

QString result(const QString &code, const std::optional<JSONValue> &runId, const QString &status,
               const JSONValue &measured, const JSONObject &raw)
{
    JSONObject message{{"type", "test_result"}, {"test_code", code}, {"udid", udid},
                       {"status", status},      {"measured_value", measured}, {"raw", raw}};
    if (runId)
        message["run_id"] = *runId;
    return JSONValue::jsonText(message);
}

// A skip that the dispatcher makes itself.
QString skipped(const QString &code, const std::optional<JSONValue> &runId, const QString &reason,
                const QString &esito, const QString &metodo)
{
    return result(code, runId, "skip", JSONValue::null(), {{"reason", reason}, {"esito", esito}, {"metodo", metodo}});
}

QString cancelled(const QString &code, const std::optional<JSONValue> &runId, const QString &metodo)
{
    return skipped(code, runId, "cancelled", "*.annullato", metodo);
}

MacTestOutcome passed(const QString &metodo = "misurata")
{
    return {TestStatus::Pass, QStringLiteral("ok"), {{"esito", "*.superato"}, {"metodo", metodo}}};
}

QString passedResult(const QString &code, const std::optional<JSONValue> &runId, const QString &metodo = "misurata")
{
    return result(code, runId, "pass", "ok", {{"esito", "*.superato"}, {"metodo", metodo}});
}

// Turns the event loop long enough for every posted step to have run.
void settle()
{
    QTest::qWait(30);
}

// Longer than a run waiting for the preparation takes to look at it again.
void outlastPreparationPoll()
{
    QTest::qWait(150);
}

struct FakePreparation final : SessionPreparation {
    bool running = false;
    int cancels = 0;
    int skips = 0;
    int resets = 0;

    bool isRunning() const override { return running; }
    void cancel() override
    {
        ++cancels;
        running = false;
    }
    void skipped() override { ++skips; }
    void reset() override { ++resets; }
};

// Returns its outcome from a thread of its own, as a module that leaves the GUI
// thread does.
class WorkerThreadModule final : public MacTestModule
{
public:
    explicit WorkerThreadModule(QThread *thread) : m_thread(thread) {}

    QCoro::Task<MacTestOutcome> run(QString, Progress, std::stop_token) override
    {
        QThread *thread = m_thread;
        co_await QCoro::moveToThread(thread);
        co_return passed();
    }

private:
    QThread *m_thread;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<JSONValue>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(MacTestOutcome)

class TestDispatcherTest : public QObject
{
    Q_OBJECT

    FrameRecorder recorder;
    std::shared_ptr<FakePreparation> preparation;
    ControlledModules modules;
    std::unique_ptr<TestDispatcher> dispatcher;

    void makeDispatcher()
    {
        dispatcher = std::make_unique<TestDispatcher>(udid, recorder.sender(), modules.finder(), preparation);
    }

private slots:
    void init()
    {
        recorder = FrameRecorder();
        preparation = std::make_shared<FakePreparation>();
        modules = ControlledModules();
        makeDispatcher();
    }

    void cleanup()
    {
        // Lets every run still waiting end, so that nothing outlives the test.
        for (qsizetype index = 0; index < modules.count(); ++index)
            modules.at(index).finish(passed());
        dispatcher.reset();
        settle();
    }

    void codeWithoutModuleIsSkippedAtOnce_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expectedResult");
        QTest::newRow("unknown code")
            << "mac_toaster"
            << R"({"measured_value":null,"raw":{"esito":"*.app_da_aggiornare","metodo":"misurata",)"
               R"("reason":"not_implemented"},"run_id":7,"status":"skip","test_code":"mac_toaster",)"
               R"("type":"test_result","udid":"mac-C02XK0AAJGH5"})";
        QTest::newRow("automatic code") << "wifi"
                                        << skipped("wifi", 7, "not_implemented", "*.app_da_aggiornare", "automatica");
        QTest::newRow("guided code") << "lcd_colors"
                                     << skipped("lcd_colors", 7, "non_ancora_disponibile", "*.app_da_aggiornare",
                                                "dichiarata");
    }

    void codeWithoutModuleIsSkippedAtOnce()
    {
        QFETCH(QString, code);
        QFETCH(QString, expectedResult);
        dispatcher->module = [](const QString &) { return nullptr; };
        QSignalSpy currentChanges(dispatcher.get(), &TestDispatcher::currentChanged);

        dispatcher->start(code, 7);

        const QString expectedStart =
            QStringLiteral("{\"run_id\":7,\"test_code\":\"%1\",\"type\":\"test_started\",\"udid\":\"mac-C02XK0AAJGH5\"}")
                .arg(code);
        QCOMPARE(recorder.take(), (QStringList{expectedStart, expectedResult}));
        QVERIFY(!dispatcher->current());
        QCOMPARE(currentChanges.size(), 2);
        // Idle again: the next request starts normally.
        dispatcher->start(code, 8);
        QCOMPARE(recorder.take().size(), 2);
    }

    void runIdIsEchoedExactlyAsReceived_data()
    {
        QTest::addColumn<std::optional<JSONValue>>("runId");
        QTest::addColumn<QString>("written"); // the run_id member as written, empty when absent
        QTest::newRow("absent") << std::optional<JSONValue>() << QString();
        QTest::newRow("null") << std::optional<JSONValue>(JSONValue::null()) << QString();
        QTest::newRow("text") << std::optional<JSONValue>("run/12") << R"("run_id":"run/12",)";
        QTest::newRow("whole number") << std::optional<JSONValue>(0) << R"("run_id":0,)";
        QTest::newRow("fraction") << std::optional<JSONValue>(JSONValue::fromDouble(2.5)) << R"("run_id":2.5,)";
        QTest::newRow("object") << std::optional<JSONValue>(JSONObject{{"b", JSONValue::Array{1, "x"}}, {"a", true}})
                                << R"("run_id":{"a":true,"b":[1,"x"]},)";
    }

    void runIdIsEchoedExactlyAsReceived()
    {
        QFETCH(std::optional<JSONValue>, runId);
        QFETCH(QString, written);
        dispatcher->start("device_info", runId);
        QTRY_VERIFY(modules.last().started);
        modules.last().progress(0.5);
        settle();
        modules.last().finish(passed("automatica"));
        settle();

        const QString common = written + R"("test_code":"device_info",)";
        QCOMPARE(recorder.take(),
                 (QStringList{"{" + common + R"("type":"test_started","udid":"mac-C02XK0AAJGH5"})",
                              R"({"progress":0.5,)" + common + R"("type":"test_progress","udid":"mac-C02XK0AAJGH5"})",
                              R"({"measured_value":"ok","raw":{"esito":"*.superato","metodo":"automatica"},)" + written
                                  + R"("status":"pass","test_code":"device_info","type":"test_result","udid":"mac-C02XK0AAJGH5"})"}));
    }

    void outcomeGainsMethodOnlyWhenMissing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<MacTestOutcome>("outcome");
        QTest::addColumn<QString>("expected");
        const MacTestOutcome failedWithout{TestStatus::Fail, std::nullopt, {{"esito", "microphone.muto"}}};
        QTest::newRow("missing: the code's label") << "microphone" << failedWithout
                                                    << result("microphone", std::nullopt, "fail", JSONValue::null(),
                                                              {{"esito", "microphone.muto"}, {"metodo", "misurata"}});
        QTest::newRow("empty raw") << "mac_haptic" << MacTestOutcome{TestStatus::Skip, std::nullopt, {}}
                                   << result("mac_haptic", std::nullopt, "skip", JSONValue::null(),
                                             {{"metodo", "dichiarata"}});
        QTest::newRow("declared on a measured code stays") << "microphone" << passed("dichiarata")
                                                           << passedResult("microphone", std::nullopt, "dichiarata");
        QTest::newRow("automatic on a guided code stays") << "camera_front" << passed("automatica")
                                                          << passedResult("camera_front", std::nullopt, "automatica");
    }

    void outcomeGainsMethodOnlyWhenMissing()
    {
        QFETCH(QString, code);
        QFETCH(MacTestOutcome, outcome);
        QFETCH(QString, expected);
        dispatcher->start(code);
        QTRY_VERIFY(modules.last().started);
        QCOMPARE(modules.last().code, code);
        modules.last().finish(outcome);
        QTRY_VERIFY(!dispatcher->current());
        QCOMPARE(recorder.take(), (QStringList{started(code), expected}));
    }

    void busyRefusesNewRequestsAndKeepsTheRunningTest()
    {
        QSignalSpy currentChanges(dispatcher.get(), &TestDispatcher::currentChanged);
        dispatcher->start("mac_keyboard", "run-1", 3, 12);
        const TestDispatcher::Running running{"mac_keyboard", JSONValue("run-1"), 3, 12};
        QCOMPARE(dispatcher->current(), std::optional(running));
        QCOMPARE(currentChanges.size(), 1);
        QTRY_VERIFY(modules.last().started);

        dispatcher->start("wifi", "run-2");
        dispatcher->start("mac_keyboard", "run-1", 3, 12); // the same request again is refused too
        dispatcher->refuse("backlight", JSONValue(4)); // as one that cannot run here
        QCOMPARE(dispatcher->current(), std::optional(running));
        QCOMPARE(currentChanges.size(), 1);
        QCOMPARE(modules.count(), 1);

        modules.last().finish(passed());
        QTRY_VERIFY(!dispatcher->current());
        QCOMPARE(recorder.take(),
                 (QStringList{started("mac_keyboard", "run-1"),
                              skipped("wifi", "run-2", "busy", "*.app_occupata", "automatica"),
                              skipped("mac_keyboard", "run-1", "busy", "*.app_occupata", "misurata"),
                              skipped("backlight", 4, "busy", "*.app_occupata", "dichiarata"),
                              passedResult("mac_keyboard", "run-1")}));
        QCOMPARE(currentChanges.size(), 2);
    }

    void cancelNamingNoRunningTestIsAnsweredAtOnce_data()
    {
        QTest::addColumn<bool>("testRunning");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("idle, no code") << false << std::optional<QString>() << cancelled("", 9, "misurata");
        QTest::newRow("idle, a code") << false << std::optional<QString>("wifi") << cancelled("wifi", 9, "automatica");
        QTest::newRow("running, another code") << true << std::optional<QString>("backlight")
                                               << cancelled("backlight", 9, "dichiarata");
    }

    void cancelNamingNoRunningTestIsAnsweredAtOnce()
    {
        QFETCH(bool, testRunning);
        QFETCH(std::optional<QString>, code);
        QFETCH(QString, expected);
        if (testRunning) {
            dispatcher->start("microphone", 1);
            QTRY_VERIFY(modules.last().started);
            recorder.take();
        }

        dispatcher->cancel(code, 9);

        QCOMPARE(recorder.take(), QStringList{expected});
        QCOMPARE(bool(dispatcher->current()), testRunning);
        if (testRunning) {
            QVERIFY(!modules.last().stop.stop_requested());
            modules.last().finish(passed());
            QTRY_COMPARE(recorder.frames(), QStringList{passedResult("microphone", 1)});
        }
    }

    void cancelEndsTheRunningTestAndDropsItsLateOutcome_data()
    {
        QTest::addColumn<std::optional<QString>>("cancelCode");
        QTest::newRow("naming its code") << std::optional<QString>("lcd_colors");
        QTest::newRow("naming no code") << std::optional<QString>();
    }

    void cancelEndsTheRunningTestAndDropsItsLateOutcome()
    {
        QFETCH(std::optional<QString>, cancelCode);
        dispatcher->start("lcd_colors", "run-1");
        QTRY_VERIFY(modules.last().started);

        dispatcher->cancel(cancelCode, "cancel-run"); // the cancel's own run_id is not used

        QCOMPARE(recorder.take(),
                 (QStringList{started("lcd_colors", "run-1"), cancelled("lcd_colors", "run-1", "dichiarata")}));
        QVERIFY(!dispatcher->current());
        QVERIFY(modules.last().stop.stop_requested());
        modules.last().progress(0.9);
        modules.last().finish(passed());
        settle();
        QVERIFY(modules.last().ended);
        QCOMPARE(recorder.take(), QStringList());
    }

    void operatorSkipEndsTheRunningTest()
    {
        dispatcher->skip(); // idle: nothing
        QCOMPARE(recorder.take(), QStringList());

        preparation->running = true; // the skip leaves a preparation alone
        dispatcher->start("force_touch", 4);
        outlastPreparationPoll();
        QCOMPARE(modules.count(), 1);
        dispatcher->skip();

        QCOMPARE(recorder.take(),
                 (QStringList{started("force_touch", 4),
                              skipped("force_touch", 4, "skipped_by_operator", "*.saltato_operatore", "misurata")}));
        QCOMPARE(preparation->cancels, 0);
        QCOMPARE(preparation->skips, 0);
        QVERIFY(!dispatcher->current());
        preparation->running = false;
        outlastPreparationPoll();
        QVERIFY(!modules.last().started); // skipped while it waited for the preparation
    }

    void stopSendsNothingEver()
    {
        dispatcher->start("audio_channels", 5);
        QTRY_VERIFY(modules.last().started);
        recorder.take();
        QSignalSpy currentChanges(dispatcher.get(), &TestDispatcher::currentChanged);

        dispatcher->stop();

        QVERIFY(!dispatcher->current());
        QCOMPARE(currentChanges.size(), 1);
        QCOMPARE(preparation->cancels, 1);
        QCOMPARE(preparation->resets, 1); // the next diagnosis asks and probes afresh
        QVERIFY(modules.last().stop.stop_requested());
        modules.last().progress(0.5);
        modules.last().finish(passed());
        settle();
        QVERIFY(modules.last().ended);
        QCOMPARE(recorder.take(), QStringList());

        // The next session's dispatcher starts normally.
        makeDispatcher();
        dispatcher->start("audio_channels", 6);
        QTRY_VERIFY(modules.last().started);
        modules.last().finish(passed());
        QTRY_COMPARE(recorder.frames(), (QStringList{started("audio_channels", 6), passedResult("audio_channels", 6)}));
    }

    void progressCountsOnlyForTheCurrentRun()
    {
        dispatcher->start("storage_memory", 1);
        QTRY_VERIFY(modules.last().started);
        const MacTestModule::Progress first = modules.last().progress;
        std::thread([first] { first(0.25); }).join(); // from another thread
        QTRY_COMPARE(recorder.frames().size(), 2);

        dispatcher->cancel(std::nullopt, std::nullopt);
        dispatcher->start("bluetooth", 2);
        first(0.75); // the cancelled run's report is dropped
        settle();
        modules.at(0).finish(passed());
        QTRY_VERIFY(modules.last().started);
        modules.last().progress(0.5);
        settle();

        const auto progress = [](const QString &code, int runId, double value) {
            return JSONValue::jsonText({{"type", "test_progress"},
                                        {"test_code", code},
                                        {"udid", udid},
                                        {"run_id", runId},
                                        {"progress", JSONValue::fromDouble(value)}});
        };
        QCOMPARE(recorder.take(),
                 (QStringList{started("storage_memory", 1), progress("storage_memory", 1, 0.25),
                              cancelled("storage_memory", 1, "automatica"), started("bluetooth", 2),
                              progress("bluetooth", 2, 0.5)}));
    }

    void newRunStartsOnlyAfterTheAbandonedRunEnded_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("bench cancel") << "cancel";
        QTest::newRow("operator skip") << "skip";
        QTest::newRow("stop") << "stop";
    }

    void newRunStartsOnlyAfterTheAbandonedRunEnded()
    {
        QFETCH(QString, how);
        dispatcher->start("mac_trackpad_grid", 1);
        QTRY_VERIFY(modules.at(0).started);
        if (how == "cancel")
            dispatcher->cancel(std::nullopt, std::nullopt);
        else if (how == "skip")
            dispatcher->skip();
        else
            dispatcher->stop();

        dispatcher->start("multitouch", 2);
        QCOMPARE(recorder.frames().last(), started("multitouch", 2));
        settle();
        QCOMPARE(modules.count(), 2);
        QVERIFY(!modules.at(1).started);

        modules.at(0).finish(passed());
        QTRY_VERIFY(modules.at(1).started);
        modules.at(1).finish(passed());
        QTRY_COMPARE(recorder.frames().last(), passedResult("multitouch", 2));
    }

    void cancelledRunsQueueUpBehindEachOther()
    {
        // A cancelled while its module runs, B cancelled while it waits for A: C waits
        // for both, and B's module never starts.
        dispatcher->start("mac_ports", 1);
        QTRY_VERIFY(modules.at(0).started);
        dispatcher->cancel(std::nullopt, std::nullopt);
        dispatcher->start("mac_hdmi", 2);
        settle();
        dispatcher->cancel("mac_hdmi", std::nullopt);
        dispatcher->start("mac_sd_card", 3);
        settle();
        QVERIFY(!modules.at(1).started);
        QVERIFY(!modules.at(2).started);

        modules.at(0).finish(passed());
        QTRY_VERIFY(modules.at(2).started);
        QVERIFY(!modules.at(1).started);
    }

    void runBehindAnAbandonedOneAsksNothingOnceItIsOff_data()
    {
        QTest::addColumn<bool>("dispatcherGone");
        QTest::newRow("run cancelled while it waited") << false;
        QTest::newRow("dispatcher gone while it waited") << true;
    }

    void runBehindAnAbandonedOneAsksNothingOnceItIsOff()
    {
        QFETCH(bool, dispatcherGone);
        dispatcher->start("mac_ports", 1);
        QTRY_VERIFY(modules.at(0).started);
        dispatcher->cancel(std::nullopt, std::nullopt);
        int asked = 0;
        dispatcher->beforeRun = [&asked](std::stop_token) -> QCoro::Task<> {
            ++asked;
            co_return;
        };
        dispatcher->start("mac_hdmi", 2);
        settle();
        if (dispatcherGone)
            dispatcher.reset();
        else
            dispatcher->cancel("mac_hdmi", 2);

        modules.at(0).finish(passed());
        QTRY_VERIFY(modules.at(0).ended);
        settle();
        QCOMPARE(asked, 0);
        QVERIFY(!modules.at(1).started);
    }

    void preparationStaysWhileARunWaitsForIt()
    {
        preparation->running = true;
        dispatcher->start("ambient_light", 1);
        outlastPreparationPoll();
        const std::weak_ptr<FakePreparation> held = preparation;
        dispatcher.reset();
        preparation.reset();
        outlastPreparationPoll();
        QVERIFY(!held.expired());

        held.lock()->running = false;
        QTRY_VERIFY(held.expired()); // the run has let it go
        QVERIFY(!modules.last().started);
    }

    // As at quit, when no event loop turns again: the stop itself ends a run that
    // waits for the preparation, and the run lets go of what it holds.
    void stopEndsARunWaitingForThePreparationAtOnce()
    {
        preparation->running = true;
        dispatcher->start("ambient_light", 1);
        outlastPreparationPoll();
        QVERIFY(!modules.last().started);
        const std::weak_ptr<FakePreparation> held = preparation;

        dispatcher->stop();
        dispatcher.reset();
        preparation.reset();

        QVERIFY(held.expired());
        QVERIFY(!modules.last().started);
    }

    void runWaitsForThePreparationAndCancelSkipsIt_data()
    {
        QTest::addColumn<bool>("testRunning");
        QTest::newRow("a test waits for it") << true;
        QTest::newRow("idle") << false;
    }

    void runWaitsForThePreparationAndCancelSkipsIt()
    {
        QFETCH(bool, testRunning);
        preparation->running = true;
        if (testRunning) {
            dispatcher->start("ambient_light", 1);
            outlastPreparationPoll();
            QVERIFY(!modules.last().started);
        }

        dispatcher->cancel(std::nullopt, std::nullopt);

        QCOMPARE(preparation->cancels, 1);
        QCOMPARE(preparation->skips, 1);
        QVERIFY(!preparation->running);
        dispatcher->cancel(std::nullopt, std::nullopt); // nothing left to skip
        QCOMPARE(preparation->skips, 1);
        outlastPreparationPoll();
        if (testRunning)
            QVERIFY(!modules.last().started);

        // Once the preparation is over, a new run goes straight to its module.
        dispatcher->start("ambient_light", 2);
        QTRY_VERIFY(modules.last().started);
    }

    void moduleMayFinishOnAnotherThread()
    {
        QThread worker;
        worker.start();
        QThread *resultThread = nullptr;
        dispatcher = std::make_unique<TestDispatcher>(
            udid, [&resultThread](const JSONObject &) { resultThread = QThread::currentThread(); },
            [&worker](const QString &) { return std::make_unique<WorkerThreadModule>(&worker); }, preparation);

        dispatcher->start("mac_thermal", 1);
        QTRY_VERIFY(!dispatcher->current());
        QCOMPARE(resultThread, QThread::currentThread());
        worker.quit();
        worker.wait();
    }

    void outcomeOfAGoneDispatcherIsDropped()
    {
        dispatcher->start("touch_id", 1);
        QTRY_VERIFY(modules.last().started);
        const MacTestModule::Progress progress = modules.last().progress;
        dispatcher.reset();
        progress(0.5);
        modules.last().finish(passed());
        settle();
        QVERIFY(modules.last().ended);
        QCOMPARE(recorder.take(), QStringList{started("touch_id", 1)});
    }
};

QTEST_GUILESS_MAIN(TestDispatcherTest)
#include "test_dispatcher.moc"
