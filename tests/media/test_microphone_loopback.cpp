// The microphone test on the real audio stack: a tone played into the private
// audio server's speakers is recorded back from its microphone.
#include "media/microphone_model.h"
#include "media/tone_player.h"

#include "platform/multimedia.h"
#include "support/fake_platform.h"
#include "support/task_runner.h"

#include <QTest>

class MicrophoneLoopbackTest : public QObject
{
    Q_OBJECT

private slots:
    void detectsARealTone()
    {
        MultimediaBackend *media = multimediaBackend();
        QVERIFY(media);
        if (qEnvironmentVariableIsEmpty("VELMYR_AUDIO_SERVER_DIR") || media->audioDevices().defaultInput.isEmpty())
            QSKIP("needs the private audio server of the tests (scripts/audio-test-server)");
        // Permission granted; the described Mac has no audio device of its
        // own, so pinning the built-in input fails and the test falls back to
        // the default input: the server's microphone, standing for the Mac's.
        ScopedPlatformBackend installed(std::make_shared<FakePlatformBackend>());
        const AudioInputInfo serverMicrophone{1, QStringLiteral("velmyr_microphone"), QStringLiteral("bltn"), true};
        MicrophoneModel::System system; // the real recorder and clock
        system.builtInInput = [] { return std::optional<std::uint32_t>(1); };
        system.defaultInput = [serverMicrophone] { return std::optional(serverMicrophone); };
        MicrophoneModel model(system);
        bool detected = false;
        model.onDetected = [&] { detected = true; };

        QVERIFY(runTask(model.start())->finished);
        QCOMPARE(model.phase(), MicrophoneModel::Phase::Listening);
        QCOMPARE(model.diagnostics().path, MicDiagnostics::Path::DefaultInput);
        QCOMPARE(model.diagnostics().attempts, 2);
        // The room's faint noise first: a floor, a signal, and nothing heard yet.
        QTRY_VERIFY_WITH_TIMEOUT(model.tracker().blocks >= 3, 10000);
        QVERIFY(model.silence().hasSignal);
        QVERIFY(!detected);

        TonePlayer player;
        QVERIFY(player.play(0));
        QTRY_VERIFY_WITH_TIMEOUT(detected, 10000);
        const MacTestOutcome outcome = model.outcome(false);
        // Detected as the tone fades in: at least 18 dB above the room.
        QCOMPARE(outcome.status, TestStatus::Pass);
        QVERIFY(*outcome.raw.at("picco_db").number() >= -50);
        model.close();
        player.stop();
    }
};

QTEST_MAIN(MicrophoneLoopbackTest)
#include "test_microphone_loopback.moc"
