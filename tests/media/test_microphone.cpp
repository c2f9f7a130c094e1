#include "media/level_bar.h"
#include "media/mic_level_tracker.h"
#include "media/microphone_model.h"
#include "media/microphone_view.h"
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

#include <limits>

Q_DECLARE_METATYPE(MacTestOutcome)
Q_DECLARE_METATYPE(MicLevelTracker)
Q_DECLARE_METATYPE(DigitalSilenceDetector)

namespace {

using Levels = QList<double>;
using Phase = MicrophoneModel::Phase;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double blockSeconds = 2048.0 / 48000.0;

// What the scripted recordings were asked and what they answer.
struct RecorderScript {
    QList<bool> starts;  // forceBuiltIn of every start, in order
    int stops = 0;
    QList<bool> answers; // whether each start succeeds (true once the list runs out)
    QString forcedDevice = MicRecorder::pinned;
    std::function<void(double, double)> current; // the block callback of the latest recording
};

// A recorder that records nothing: the test hands out its blocks.
class ScriptedRecorder final : public MicRecorder
{
public:
    explicit ScriptedRecorder(std::shared_ptr<RecorderScript> script) : m_script(std::move(script)) {}
    bool start(bool forceBuiltIn) override
    {
        const int attempt = int(m_script->starts.size());
        m_script->starts << forceBuiltIn;
        m_script->current = onBlock;
        if (forceBuiltIn)
            m_forcedDevice = m_script->forcedDevice;
        m_sampleRate = 48000;
        m_channelCount = 1;
        return attempt < m_script->answers.size() ? m_script->answers[attempt] : true;
    }
    void stop() override { ++m_script->stops; }

private:
    std::shared_ptr<RecorderScript> m_script;
};

AudioInputInfo builtInMicrophone()
{
    return {77, QStringLiteral("MacBook Pro Microphone"), QStringLiteral("bltn"), true};
}

AudioInputInfo usbMicrophone()
{
    return {90, QStringLiteral("USB Audio"), QStringLiteral("usb "), false};
}

// A microphone model on a scripted Mac: its recordings, its clock, its inputs.
struct MicRig {
    std::shared_ptr<RecorderScript> script = std::make_shared<RecorderScript>();
    std::shared_ptr<std::chrono::steady_clock::time_point> now =
        std::make_shared<std::chrono::steady_clock::time_point>();
    std::shared_ptr<std::optional<AudioInputInfo>> defaultInput =
        std::make_shared<std::optional<AudioInputInfo>>(builtInMicrophone());
    std::shared_ptr<std::optional<std::uint32_t>> builtIn = std::make_shared<std::optional<std::uint32_t>>(77);
    std::optional<MacTestOutcome> ended; // what a model given context() finished with

    MicrophoneModel::System system() const
    {
        MicrophoneModel::System system;
        system.makeRecorder = [script = script] { return std::make_unique<ScriptedRecorder>(script); };
        system.builtInInput = [builtIn = builtIn] { return *builtIn; };
        system.defaultInput = [defaultInput = defaultInput] { return *defaultInput; };
        system.clock = [now = now] { return *now; };
        return system;
    }
    GuidedContext context()
    {
        return {"microphone", [this](const MacTestOutcome &outcome) { ended = outcome; }};
    }
    void advance(std::chrono::milliseconds by) { *now += by; }
    // One block from the audio thread of the latest recording, delivered.
    void block(double db, double seconds = blockSeconds)
    {
        script->current(db, seconds);
        QCoreApplication::processEvents();
    }
    void blocks(const Levels &levels)
    {
        for (double db : levels)
            block(db);
    }
};

// The microphone screen of a rig on a private stage, shown as the root view
// shows it. `spy` sees every finish of the context first.
struct MicScreen {
    GuidedStage stage{nullptr};
    std::shared_ptr<TaskOutcome<MacTestOutcome>> outcome;
    QPointer<MicrophoneView> view;

    explicit MicScreen(const MicRig &rig, std::function<void()> relaunch = {},
                       std::function<void()> spy = {})
    {
        outcome = startTask(stage.present("microphone", KioskScreen::Window, false,
                                          [&](const GuidedContext &context) {
                                              GuidedContext given = context;
                                              if (spy)
                                                  given.finish = [spy, context](const MacTestOutcome &ended) {
                                                      spy();
                                                      context.finish(ended);
                                                  };
                                              return new MicrophoneView(given, relaunch, nullptr, rig.system());
                                          }));
        view = qobject_cast<MicrophoneView *>(stage.active()->view.data());
        view->resize(760, 620);
        view->show();
    }
    // Whether the screen's first recording came to listen.
    bool listening() const
    {
        return QTest::qWaitFor([this] { return view->model()->phase() == Phase::Listening; });
    }
};

JSONObject withoutLevels(JSONObject raw)
{
    raw.erase("fondo_db");
    raw.erase("picco_db");
    return raw;
}

} // namespace

class MicrophoneTest : public QObject
{
    Q_OBJECT

    FakeMacPerCase mac;

private slots:
    void initTestCase() { drawLikeTheApplication(); }
    void init()
    {
        mac.install();
        micPermissionJustGranted() = false;
    }
    void cleanup() { mac.uninstall(); }

    // --- levels ---

    void levelTracker_data()
    {
        QTest::addColumn<Levels>("levels");
        QTest::addColumn<MicLevelTracker>("expected");
        QTest::addColumn<bool>("detected");
        QTest::newRow("three settling blocks never count") << Levels{0, 0, 0} << MicLevelTracker{0, -200, 0, 3} << false;
        QTest::newRow("one counted block is not enough") << Levels{0, 0, 0, -20} << MicLevelTracker{-20, -20, 1, 3}
                                                         << false;
        QTest::newRow("loud after quiet") << Levels{0, 0, 0, -80, -30} << MicLevelTracker{-80, -30, 2, 3} << true;
        QTest::newRow("peak exactly -50, span exactly 18")
            << Levels{0, 0, 0, -68, -50} << MicLevelTracker{-68, -50, 2, 3} << true;
        QTest::newRow("peak -50.1") << Levels{0, 0, 0, -80, -50.1} << MicLevelTracker{-80, -50.1, 2, 3} << false;
        QTest::newRow("span 17.9") << Levels{0, 0, 0, -47.9, -30} << MicLevelTracker{-47.9, -30, 2, 3} << false;
        // A level that is not a number is not counted at all.
        QTest::newRow("NaN keeps floor and peak") << Levels{0, 0, 0, -60, notANumber, -30}
                                                  << MicLevelTracker{-60, -30, 2, 3} << true;
        QTest::newRow("NaN as the first counted level") << Levels{0, 0, 0, notANumber, -80, -30}
                                                        << MicLevelTracker{-80, -30, 2, 3} << true;
        QTest::newRow("only NaN") << Levels{0, 0, 0, notANumber, notANumber} << MicLevelTracker{0, -200, 0, 3} << false;
        QTest::newRow("+inf is not a peak") << Levels{0, 0, 0, -80, infinity, -75}
                                            << MicLevelTracker{-80, -75, 2, 3} << false;
        QTest::newRow("-inf is not a floor") << Levels{0, 0, 0, -infinity, -40, -30}
                                             << MicLevelTracker{-40, -30, 2, 3} << false;
        QTest::newRow("not finite while settling still settles")
            << Levels{notANumber, infinity, -infinity, -80, -30} << MicLevelTracker{-80, -30, 2, 3} << true;
        QTest::newRow("far below any input") << Levels{0, 0, 0, -1e300, -30}
                                             << MicLevelTracker{-1e300, -30, 2, 3} << true;
    }

    void levelTracker()
    {
        QFETCH(Levels, levels);
        QFETCH(MicLevelTracker, expected);
        QFETCH(bool, detected);
        MicLevelTracker tracker;
        for (double db : levels)
            tracker.add(db);
        QCOMPARE(tracker, expected);
        QCOMPARE(tracker.soundDetected(), detected);
    }

    void silenceDetector_data()
    {
        QTest::addColumn<Levels>("levels");
        QTest::addColumn<DigitalSilenceDetector>("expected");
        QTest::newRow("settling blocks ignored") << Levels{-40, -40, -40} << DigitalSilenceDetector{3, false, 0, 0};
        QTest::newRow("silence adds up") << Levels{-40, -40, -40, -200, -150} << DigitalSilenceDetector{3, false, 2, 2};
        QTest::newRow("just above the threshold is signal")
            << Levels{-200, -200, -200, -149.9} << DigitalSilenceDetector{3, true, 0, 1};
        QTest::newRow("not finite is silence") << Levels{0, 0, 0, notANumber, infinity, -infinity}
                                               << DigitalSilenceDetector{3, false, 3, 3};
    }

    void silenceDetector()
    {
        QFETCH(Levels, levels);
        QFETCH(DigitalSilenceDetector, expected);
        DigitalSilenceDetector detector;
        for (double db : levels)
            detector.add(db, 1);
        QCOMPARE(detector, expected);
    }

    // --- outcome ---

    void outcome_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<bool>("digitalSilence");
        QTest::addColumn<double>("floorDb");
        QTest::addColumn<double>("peakDb");
        QTest::addColumn<TestStatus>("status");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<QString>("esito");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<JSONValue>("fondo");
        QTest::addColumn<JSONValue>("picco");
        const auto db = [](double value) { return JSONValue::fromDouble(value); };
        QTest::newRow("detected") << 5 << false << false << -72.04 << -31.45 << TestStatus::Pass
                                  << "Suono +41 dB sopra il fondo" << "*.superato" << "misurata" << db(-72) << db(-31.5);
        QTest::newRow("declared although detected") << 5 << true << false << -72.0 << -31.0 << TestStatus::Fail
                                                    << "Nessun suono registrato" << "microphone.guasto" << "dichiarata"
                                                    << db(-72) << db(-31);
        QTest::newRow("heard nothing") << 5 << false << false << -60.0 << -55.0 << TestStatus::Fail
                                       << "Nessun suono registrato" << "microphone.guasto" << "misurata" << db(-60)
                                       << db(-55);
        QTest::newRow("nothing counted") << 0 << true << false << 0.0 << -200.0 << TestStatus::Fail
                                         << "Nessun suono registrato" << "microphone.guasto" << "dichiarata"
                                         << db(-160) << db(-160);
        QTest::newRow("not finite") << 3 << false << false << -infinity << notANumber << TestStatus::Fail
                                    << "Nessun suono registrato" << "microphone.guasto" << "misurata" << db(-160)
                                    << db(-160);
        QTest::newRow("digital silence") << 4 << false << true << -200.0 << -200.0 << TestStatus::Skip
                                         << "Nessun audio dal microfono" << "microphone.audio_assente" << "misurata"
                                         << JSONValue() << JSONValue();
        QTest::newRow("detection wins over digital silence")
            << 4 << false << true << -90.0 << -20.0 << TestStatus::Pass << "Suono +70 dB sopra il fondo" << "*.superato"
            << "misurata" << db(-90) << db(-20);
    }

    void outcome()
    {
        QFETCH(int, blocks);
        QFETCH(bool, declared);
        QFETCH(bool, digitalSilence);
        QFETCH(double, floorDb);
        QFETCH(double, peakDb);
        QFETCH(TestStatus, status);
        QFETCH(QString, measured);
        QFETCH(QString, esito);
        QFETCH(QString, metodo);
        QFETCH(JSONValue, fondo);
        QFETCH(JSONValue, picco);
        MicDiagnostics diagnostics;
        diagnostics.attempts = 1;
        const JSONObject detail = diagnostics.detail();
        const MacTestOutcome outcome = microphoneOutcome(blocks, declared, digitalSilence, detail, floorDb, peakDb);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.measuredValue, std::optional(measured));
        QCOMPARE(outcome.raw.at("esito"), JSONValue(esito));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue(metodo));
        if (status == TestStatus::Skip) {
            QCOMPARE(outcome, noAudioOutcome(detail, "microphone"));
            return;
        }
        QCOMPARE(outcome.raw.at("fondo_db"), fondo);
        QCOMPARE(outcome.raw.at("picco_db"), picco);
        JSONObject rest = withoutLevels(outcome.raw);
        rest.erase("esito");
        rest.erase("metodo");
        QCOMPARE(rest, detail); // the diagnostics travel with every result
    }

    // --- model ---

    void detectsSoundOnTheBuiltInMicrophone()
    {
        MicRig rig;
        MicrophoneModel model(rig.system());
        int detections = 0;
        model.onDetected = [&] { ++detections; };
        QVERIFY(runTask(model.start())->finished);
        QCOMPARE(model.phase(), Phase::Listening);
        QCOMPARE(rig.script->starts, QList<bool>{true});
        QVERIFY(model.watchdogRunning());
        rig.blocks({-20, -20, -20, -75, -70});
        QCOMPARE(model.level(), 0.0);
        QVERIFY(model.listeningWithSignal());
        QCOMPARE(detections, 0);
        rig.block(-25);
        QCOMPARE(detections, 1);
        QCOMPARE(model.level(), 0.75);
        rig.block(-20);
        QCOMPARE(detections, 1); // once per crossing
        const MacTestOutcome outcome = model.outcome(false);
        QCOMPARE(outcome.status, TestStatus::Pass);
        QCOMPARE(outcome.raw.at("percorso"), JSONValue("integrato_forzato"));
        QCOMPARE(outcome.raw.at("dispositivo_forzato"), JSONValue("ok"));
        QCOMPARE(outcome.raw.at("autorizzazione"), JSONValue("concessa"));
        QCOMPARE(outcome.raw.at("tentativi"), JSONValue(1));
        QCOMPARE(outcome.raw.at("frequenza_hz"), JSONValue::fromDouble(48000));
    }

    void watchdogWithoutBlocksFallsBackToTheDefaultInput()
    {
        MicRig rig;
        MicrophoneModel model(rig.system());
        runTask(model.start());
        rig.advance(std::chrono::milliseconds(2499));
        model.checkSilence();
        QCOMPARE(rig.script->starts.size(), 1);
        rig.advance(std::chrono::milliseconds(1));
        model.checkSilence(); // 2.5 s and no block at all
        QCOMPARE(rig.script->starts, (QList<bool>{true, false}));
        QCOMPARE(rig.script->stops, 1);
        QCOMPARE(model.phase(), Phase::Listening);
        QCOMPARE(model.diagnostics().attempts, 2);
        QCOMPARE(model.diagnostics().path, MicDiagnostics::Path::DefaultInput);
        QVERIFY(!model.diagnostics().digitalSilence);
        // The second attempt is silent too: the application must be reopened.
        rig.blocks({-200, -200, -200});
        for (int i = 0; i < 14; ++i)
            rig.block(-200, 0.1);
        QCOMPARE(model.phase(), Phase::Listening);
        rig.block(-200, 0.1); // 1.5 s of counted silence
        QCOMPARE(model.phase(), Phase::Relaunch);
        QVERIFY(!model.recording());
        QVERIFY(!model.watchdogRunning());
        QCOMPARE(rig.script->stops, 2);
        QCOMPARE(model.outcome(false), noAudioOutcome(model.diagnostics().detail(), "microphone"));
        QCOMPARE(model.diagnostics().detail().at("silenzio_digitale"), JSONValue(true));
    }

    void watchdogTicksOnItsOwn()
    {
        MicRig rig;
        *rig.defaultInput = std::nullopt;
        MicrophoneModel model(rig.system());
        model.context = rig.context();
        runTask(model.start());
        rig.advance(MicrophoneModel::noSignalLimit);
        QTRY_VERIFY_WITH_TIMEOUT(model.finished(), 2000); // the next 0.25 s tick sees it
        QCOMPARE(rig.ended, std::optional(noAudioOutcome(model.diagnostics().detail(), "microphone")));
        QCOMPARE(rig.ended->raw.at("tentativi"), JSONValue(1));
        QVERIFY(!rig.ended->raw.count("ingresso_predefinito"));
    }

    void permissionGrantedInThisRunGoesStraightToRelaunch()
    {
        mac->microphoneRecord().status = MicrophonePermissionService::Status::NotDetermined;
        MicRig rig;
        MicrophoneModel model(rig.system());
        QVERIFY(runTask(model.start())->finished);
        QCOMPARE(mac->microphoneRecord().requests, 1);
        QVERIFY(micPermissionJustGranted());
        QVERIFY(model.diagnostics().permissionJustGranted);
        rig.advance(MicrophoneModel::noSignalLimit);
        model.checkSilence();
        QCOMPARE(model.phase(), Phase::Relaunch);
        QCOMPARE(rig.script->starts.size(), 1); // the default input is not tried
    }

    void refusedPermissionAndMissingMicrophone_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<bool>("microphone");
        QTest::addColumn<MacTestOutcome>("expected");
        using S = MicrophonePermissionService::Status;
        const MacTestOutcome denied = MacTestOutcome::permissionDenied("microphone", "microfono");
        QTest::newRow("denied") << int(S::Denied) << true << true << denied;
        QTest::newRow("restricted") << int(S::Restricted) << true << true << denied;
        QTest::newRow("refused when asked") << int(S::NotDetermined) << false << true << denied;
        QTest::newRow("no built-in input") << int(S::Authorized) << true << false
                                           << MacTestOutcome::sensorNotResponding("microphone",
                                                                                  "Il microfono non registra");
    }

    void refusedPermissionAndMissingMicrophone()
    {
        QFETCH(int, status);
        QFETCH(bool, grant);
        QFETCH(bool, microphone);
        QFETCH(MacTestOutcome, expected);
        mac->microphoneRecord().status = MicrophonePermissionService::Status(status);
        mac->microphoneRecord().grant = grant;
        MicRig rig;
        if (!microphone)
            *rig.builtIn = std::nullopt;
        MicrophoneModel model(rig.system());
        model.context = rig.context();
        runTask(model.start());
        QCOMPARE(rig.ended, std::optional(expected));
        QVERIFY(rig.script->starts.isEmpty()); // nothing recorded
    }

    void failedForcedStartFallsBack_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("finished");
        QTest::newRow("default input records") << QList<bool>{false, true} << false;
        QTest::newRow("default input fails too") << QList<bool>{false, false} << true;
    }

    void failedForcedStartFallsBack()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, finished);
        MicRig rig;
        rig.script->answers = answers;
        rig.script->forcedDevice = QStringLiteral("fallito");
        MicrophoneModel model(rig.system());
        model.context = rig.context();
        runTask(model.start());
        QCOMPARE(rig.script->starts, (QList<bool>{true, false}));
        QCOMPARE(model.diagnostics().forcedDevice, QString("fallito"));
        QCOMPARE(model.finished(), finished);
        QCOMPARE(model.recording(), !finished);
        if (finished) {
            QCOMPARE(rig.ended->raw.at("reason"), JSONValue("audio_assente"));
            QCOMPARE(rig.ended->raw.at("tentativi"), JSONValue(2));
        }
    }

    void externalInputWaitsUntilTheMacMicrophoneIsChosen()
    {
        MicRig rig;
        *rig.defaultInput = usbMicrophone();
        MicrophoneModel model(rig.system());
        runTask(model.start());
        rig.advance(MicrophoneModel::noSignalLimit);
        model.checkSilence();
        QCOMPARE(model.phase(), Phase::ExternalInput);
        QVERIFY(model.inputPollRunning());
        QCOMPARE(model.diagnostics().detail().at("ingresso_predefinito"),
                 JSONValue(JSONObject{{"id", 90}, {"nome", "USB Audio"}, {"trasporto", "usb "}, {"integrato", false}}));
        model.pollDefaultInput(); // still external: nothing changes, and no time limit
        QCOMPARE(model.phase(), Phase::ExternalInput);
        QCOMPARE(rig.script->starts.size(), 1);
        *rig.defaultInput = builtInMicrophone();
        QTRY_COMPARE_WITH_TIMEOUT(model.phase(), Phase::Listening, 2000); // the 0.7 s poll sees it
        QVERIFY(!model.inputPollRunning());
        QCOMPARE(rig.script->starts, (QList<bool>{true, false}));
        QCOMPARE(model.diagnostics().path, MicDiagnostics::Path::DefaultInput);
    }

    void staleBlocksOfAnEarlierRecordingAreIgnored()
    {
        MicRig rig;
        MicrophoneModel model(rig.system());
        runTask(model.start());
        const auto firstRecording = rig.script->current;
        for (int i = 0; i < 6; ++i)
            firstRecording(-20, blockSeconds); // queued, not yet delivered
        rig.advance(MicrophoneModel::noSignalLimit);
        model.checkSilence(); // restarts on the default input
        QCOMPARE(rig.script->starts.size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(model.tracker(), MicLevelTracker{});
        QCOMPARE(model.silence(), DigitalSilenceDetector{});
        firstRecording(-20, blockSeconds); // the stopped recording reports one more
        QCoreApplication::processEvents();
        QCOMPARE(model.silence(), DigitalSilenceDetector{});
    }

    void finishStopsEverythingOnce()
    {
        MicRig rig;
        MicrophoneModel model(rig.system());
        int endings = 0;
        model.context = GuidedContext{"microphone", [&](const MacTestOutcome &) { ++endings; }};
        runTask(model.start());
        model.finish(model.noAudio());
        model.finish(model.noAudio());
        QCOMPARE(endings, 1);
        QVERIFY(!model.recording());
        QVERIFY(!model.watchdogRunning());
        QCOMPARE(rig.script->stops, 1);
        rig.script->current(-20, blockSeconds); // too late
        QCoreApplication::processEvents();
        QCOMPARE(model.silence().skipped, 0);
    }

    // --- screen ---

    // The screen ends on what it hears: a sound standing out of the floor
    // passes by itself; a bar that stayed still is declared silent.
    void screenEndsOnWhatItHears_data()
    {
        QTest::addColumn<Levels>("heard");
        QTest::addColumn<QString>("screenshot"); // of the screen at that point, when named
        QTest::addColumn<Levels>("then");
        QTest::addColumn<bool>("declared"); // then the operator presses "silent bar"
        QTest::addColumn<TestStatus>("status");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<double>("peakDb");
        QTest::newRow("passes on detection") << Levels{-20, -20, -20, -80, -52} << "microphone" << Levels{-30} << false
                                             << TestStatus::Pass << "Suono +50 dB sopra il fondo" << "misurata" << -30.0;
        QTest::newRow("silent bar declared") << Levels{-60, -60, -60, -60, -61} << "" << Levels{} << true
                                             << TestStatus::Fail << "Nessun suono registrato" << "dichiarata" << -60.0;
    }

    void screenEndsOnWhatItHears()
    {
        QFETCH(Levels, heard);
        QFETCH(QString, screenshot);
        QFETCH(Levels, then);
        QFETCH(bool, declared);
        QFETCH(TestStatus, status);
        QFETCH(QString, measured);
        QFETCH(QString, metodo);
        QFETCH(double, peakDb);
        MicRig rig;
        MicScreen screen(rig);
        QVERIFY(screen.listening());
        QVERIFY(screen.view->levelBar()->isVisible());
        QVERIFY(!screen.view->silentBarButton()->isVisible());
        rig.blocks(heard);
        QVERIFY(screen.view->silentBarButton()->isVisible());
        if (!screenshot.isEmpty()) {
            QTest::qWait(LevelBar::glideMs * 2);
            saveScreenshot(screen.view, screenshot);
        }
        rig.blocks(then);
        if (declared)
            QTest::mouseClick(screen.view->silentBarButton(), Qt::LeftButton);
        QTRY_VERIFY(screen.outcome->finished);
        const MacTestOutcome &outcome = *screen.outcome->value;
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.measuredValue, std::optional(measured));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue(metodo));
        QCOMPARE(outcome.raw.at("picco_db"), JSONValue::fromDouble(peakDb));
        QCOMPARE(rig.script->stops, 1);
    }

    void screenRelaunchEndsThenReopens_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("Continua") << false;
        QTest::newRow("Riapri Velmyr per Mac") << true;
    }

    void screenRelaunchEndsThenReopens()
    {
        QFETCH(bool, reopen);
        micPermissionJustGranted() = true;
        MicRig rig;
        QStringList log;
        MicScreen screen(rig, [&log] { log << "relaunch"; }, [&log] { log << "finished"; });
        QVERIFY(screen.listening());
        rig.advance(MicrophoneModel::noSignalLimit);
        screen.view->model()->checkSilence();
        QVERIFY(screen.view->reopenButton()->isVisible());
        QVERIFY(screen.view->continueButton()->isVisible());
        QVERIFY(!screen.view->levelBar()->isVisible());
        if (reopen)
            saveScreenshot(screen.view, "microphone_relaunch");
        QTest::mouseClick(reopen ? screen.view->reopenButton() : screen.view->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(screen.outcome->finished);
        QCOMPARE(log, reopen ? QStringList({"finished", "relaunch"}) : QStringList({"finished"}));
        QCOMPARE(screen.outcome->value->raw.at("reason"), JSONValue("audio_assente"));
        QCOMPARE(screen.outcome->value->raw.at("permesso_appena_concesso"), JSONValue(true));
    }

    void screenExternalInputAndSkip()
    {
        MicRig rig;
        *rig.defaultInput = usbMicrophone();
        MicScreen screen(rig);
        QVERIFY(screen.listening());
        rig.advance(MicrophoneModel::noSignalLimit);
        screen.view->model()->checkSilence();
        QCOMPARE(screen.view->model()->phase(), Phase::ExternalInput);
        QVERIFY(screen.view->waitingPill()->isVisible());
        saveScreenshot(screen.view, "microphone_external_input");
        QVERIFY(screen.view->model()->inputPollRunning());
        screen.stage.skip();
        QTRY_VERIFY(screen.outcome->finished);
        QCOMPARE(screen.outcome->value->raw.at("reason"), JSONValue("skipped_by_operator"));
        QTRY_VERIFY(!screen.view); // and its poll with it
    }

    void skippingWhileListeningStopsTheRecording()
    {
        MicRig rig;
        MicScreen screen(rig);
        QVERIFY(screen.listening());
        screen.view->hide(); // the screen leaves
        QCOMPARE(rig.script->stops, 1);
        screen.stage.skip();
        QTRY_VERIFY(!screen.view);
        QCOMPARE(rig.script->stops, 1);
        QVERIFY(screen.outcome->finished || QTest::qWaitFor([&] { return screen.outcome->finished; }));
    }
};

QTEST_MAIN(MicrophoneTest)
#include "test_microphone.moc"
