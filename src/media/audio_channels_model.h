#pragma once

#include "devices/audio_devices.h"
#include "media/audio_analysis.h"
#include "media/mic_diagnostics.h"
#include "runtime/guided_stage.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class MicRecorder;
class QTimer;
class TonePlayer;

// The state behind the speakers test: it sends the sound to the built-in
// speakers at 75 % volume, plays the test tone left then right while the
// built-in microphone records, and judges the two sides; when the judgement
// is not clear it lets the user play each side and answer by ear. The volume
// and mute the user had are put back whenever the model stops touching them:
// after every recording, when the screen goes away and when the application
// quits. GUI thread only.
class AudioChannelsModel final : public QObject
{
    Q_OBJECT

public:
    enum class Stage {
        Intro,     // explanation and "Avvia la misura"
        Unplug,    // the sound does not go to the built-in speakers
        Measuring, // the measurement runs
        Listen,    // the user listens and answers
    };
    struct Phase {
        Stage stage = Stage::Intro;
        // Why the user listens: "audio_mono", "permesso_microfono_negato",
        // "silenzio_digitale", "registrazione_non_riuscita" or "misura_incerta".
        QString reason;

        bool operator==(const Phase &) const = default;
        static Phase listen(const QString &reason) { return {Stage::Listen, reason}; }
    };

    // What the model uses beyond the platform's audio facts and permission,
    // each the real thing unless a test replaces it.
    struct Environment {
        std::function<std::unique_ptr<MicRecorder>()> makeRecorder;
        std::function<std::unique_ptr<TonePlayer>()> makeTonePlayer;
        // Suspends for the time given; a stop ends the wait at once.
        std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token)> wait;
        std::function<std::chrono::steady_clock::time_point()> now;
        std::chrono::milliseconds routePollInterval{700};

        Environment();
    };

    static constexpr std::chrono::milliseconds leadIn{600}; // recording before the tone is asked for
    // The least recording before the tone is asked for: the quiet stretch
    // measured before the tone (0.4 s, up to 0.05 s before it) is recorded.
    static constexpr std::chrono::milliseconds roomBeforeTone{500};
    // How often the recording and the tone's output are looked at after the
    // lead-in.
    static constexpr std::chrono::milliseconds tonePollInterval{10};
    // When nothing is heard: how long after the tone's start by the output's
    // account the recording goes on (the 1.9 s tone and 1 s more).
    static constexpr std::chrono::milliseconds silenceAfterReport{2900};
    // The output's account of when the tone started, dated by the recording,
    // is trusted only when no look at the output and the recording came
    // later than this after the one before (the recording's blocks arrive
    // as often as we look) ...
    static constexpr std::chrono::milliseconds steadyWait{150};
    // ... and the recording reached us no later than this behind its best
    // (samples the input lost would show here).
    static constexpr std::chrono::milliseconds steadyLateness{300};
    // From the end of the lead-in to having recorded the tone and the quiet
    // after it: a recording or an output that is asleep, or buffers a lot,
    // starts late, but not this late.
    static constexpr std::chrono::milliseconds toneLimit{8000};
    static constexpr float measuringVolume = 0.75f;
    // Samples of the start of a recording left out of the silence check.
    static constexpr qsizetype settlingSamples = 3 * 2048;

    explicit AudioChannelsModel(Environment environment = {}, QObject *parent = nullptr);
    // Stops first.
    ~AudioChannelsModel() override;

    const Phase &phase() const { return m_phase; }
    const std::optional<AudioAnalysis::ChannelReading> &reading() const { return m_reading; }
    const MicDiagnostics &diagnostics() const { return m_diagnostics; }
    bool stereoAsMono() const { return m_stereoAsMono; }
    // A measurement is running (from its start to its outcome or listen phase).
    bool isMeasuring() const { return m_measuring; }
    bool isPollingRoute() const;

    // "Avvia la misura" / "Ripeti la misura": measures when the sound goes to
    // the built-in speakers, asks to unplug otherwise; with stereo played as
    // mono the user listens at once.
    void start(const GuidedContext &context);
    // One look at the route while waiting for the user to unplug.
    void checkRoute();
    // Plays the tone on one side by hand: 0 left, 1 right. The first play
    // saves the volume and sets 75 %.
    void play(int side);
    // Ends the measurement and the route poll at once, stops the tone and puts
    // the user's volume back. The model does nothing more afterwards.
    void stop();

    // Whether a recording held only digital silence: nothing after its first
    // settlingSamples, or a level of -150 dB or less there.
    static bool isDigitalSilence(const std::vector<float> &samples);

signals:
    void phaseChanged();
    // The measurement ended: with an outcome handed to the context, in the
    // listen phase, or stopped.
    void measurementEnded();

private:
    QCoro::Task<> measure(GuidedContext context);
    QCoro::Task<std::optional<AudioAnalysis::ChannelReading>> attempt(bool forceBuiltIn);
    void setPhase(const Phase &phase);
    void restoreAttemptVolume();

    Environment m_environment;
    Phase m_phase;
    std::optional<AudioAnalysis::ChannelReading> m_reading;
    std::unique_ptr<TonePlayer> m_player;
    bool m_cancelled = false;
    bool m_measuring = false;
    // The last recording heard the tone but not as it was played, or not
    // where it could be told which side was heard.
    bool m_toneUnsure = false;
    QTimer *m_routeTimer = nullptr;
    std::stop_source m_stop;
    std::optional<OutputVolume> m_savedVolume;   // saved by the first manual play
    std::optional<OutputVolume> m_attemptVolume; // saved by the recording in progress
    MicDiagnostics m_diagnostics;
    const bool m_stereoAsMono;
};
