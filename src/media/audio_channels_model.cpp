#include "media/audio_channels_model.h"

#include "core/async_wait.h"
#include "media/mic_recorder.h"
#include "media/speaker_verdict.h"
#include "media/tone_placement.h"
#include "media/tone_player.h"
#include "platform/platform_backend.h"
#include "system/hardware_probes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// Waits for the permission's answer unless `stop` comes first: nothing then.
// The request goes on by itself and its late answer is dropped.
QCoro::Task<std::optional<bool>> answerUnlessStopped(QCoro::Task<bool> request, std::stop_token stop)
{
    struct Answer {
        std::optional<bool> granted;
        WakeUp arrived;
    };
    auto answer = std::make_shared<Answer>();
    [](QCoro::Task<bool> request, std::shared_ptr<Answer> answer) -> QCoro::Task<> {
        const bool granted = co_await std::move(request);
        answer->granted = granted;
        answer->arrived.notify();
    }(std::move(request), answer);
    if (!answer->granted)
        co_await answer->arrived.wait(stop);
    co_return stop.stop_requested() ? std::nullopt : answer->granted;
}

} // namespace

AudioChannelsModel::Environment::Environment()
    : makeRecorder([] { return std::make_unique<MicRecorder>(); }),
      makeTonePlayer([] { return std::make_unique<TonePlayer>(); }),
      wait([](std::chrono::milliseconds duration, std::stop_token stop) { return delay(duration, std::move(stop)); }),
      now([] { return std::chrono::steady_clock::now(); })
{
}

AudioChannelsModel::AudioChannelsModel(Environment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_stereoAsMono(stereoAsMonoEnabled())
{
    // Quitting in the middle of the test still gives the user's volume back.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &AudioChannelsModel::stop);
}

AudioChannelsModel::~AudioChannelsModel()
{
    stop();
}

bool AudioChannelsModel::isPollingRoute() const
{
    return m_routeTimer && m_routeTimer->isActive();
}

void AudioChannelsModel::setPhase(const Phase &phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

void AudioChannelsModel::start(const GuidedContext &context)
{
    const bool speakers = isBuiltInSpeakerRoute(defaultOutputInfo());
    if (speakers && m_stereoAsMono) {
        setPhase(Phase::listen(QStringLiteral("audio_mono")));
    } else if (speakers) {
        setPhase({Stage::Measuring, {}});
        measure(context); // runs by itself; a stop ends it
    } else {
        setPhase({Stage::Unplug, {}});
        delete std::exchange(m_routeTimer, nullptr);
        m_routeTimer = new QTimer(this);
        m_routeTimer->setInterval(m_environment.routePollInterval);
        connect(m_routeTimer, &QTimer::timeout, this, &AudioChannelsModel::checkRoute);
        m_routeTimer->start();
    }
}

void AudioChannelsModel::checkRoute()
{
    if (!isBuiltInSpeakerRoute(defaultOutputInfo()))
        return;
    delete std::exchange(m_routeTimer, nullptr);
    setPhase({Stage::Intro, {}});
}

QCoro::Task<> AudioChannelsModel::measure(GuidedContext context)
{
    const QPointer<AudioChannelsModel> self(this);
    const std::stop_token stop = m_stop.get_token();
    m_measuring = true;
    const auto ended = [this] {
        m_measuring = false;
        emit measurementEnded();
    };
    const std::shared_ptr<PlatformBackend> backend = PlatformBackend::current();
    MicrophonePermissionService &permission = backend->microphonePermission();

    using Status = MicrophonePermissionService::Status;
    const Status status = permission.status();
    if (status == Status::NotDetermined) {
        const std::optional<bool> granted = co_await answerUnlessStopped(permission.requestAccess(), stop);
        if (!self)
            co_return;
        if (!granted) { // stopped while the system asked
            ended();
            co_return;
        }
        if (!*granted) {
            setPhase(Phase::listen(QStringLiteral("permesso_microfono_negato")));
            ended();
            co_return;
        }
        micPermissionJustGranted() = true;
    } else if (status != Status::Authorized) {
        setPhase(Phase::listen(QStringLiteral("permesso_microfono_negato")));
        ended();
        co_return;
    }

    m_diagnostics = MicDiagnostics{};
    m_diagnostics.authorization = micAuthorizationText(permission.status());
    m_diagnostics.defaultInput = defaultInputInfo();
    m_diagnostics.permissionJustGranted = micPermissionJustGranted();

    std::optional<AudioAnalysis::ChannelReading> result = co_await attempt(true);
    if (!self)
        co_return;
    if (!m_cancelled && !m_diagnostics.digitalSilence && m_toneUnsure) {
        // The tone was heard but not as it was played, or not where it could
        // be told apart: once more the same way.
        result = co_await attempt(true);
        if (!self)
            co_return;
    }
    if (!m_cancelled && (m_diagnostics.digitalSilence || (!result && !m_toneUnsure))) {
        // One more recording through the default input, when that is the
        // built-in microphone too and the permission is not brand new (a
        // fresh permission only reaches the audio input after a relaunch).
        const std::optional<AudioInputInfo> input = defaultInputInfo();
        if (!m_diagnostics.permissionJustGranted && input && input->builtIn) {
            result = co_await attempt(false);
            if (!self)
                co_return;
        }
    }
    if (m_cancelled) {
        ended();
        co_return;
    }
    m_reading = result;
    if (result && !m_diagnostics.digitalSilence) {
        if (std::optional<MacTestOutcome> outcome =
                measuredSpeakerOutcome(m_stereoAsMono, m_diagnostics.detail(), result->quietDb, result->leftDb,
                                       result->rightDb, result->noiseRmsDb)) {
            ended();
            context.finish(*outcome);
            co_return;
        }
    }
    QString reason = QStringLiteral("misura_incerta");
    if (m_diagnostics.digitalSilence)
        reason = QStringLiteral("silenzio_digitale");
    else if (!result && !m_toneUnsure)
        reason = QStringLiteral("registrazione_non_riuscita");
    setPhase(Phase::listen(reason));
    ended();
}

QCoro::Task<std::optional<AudioAnalysis::ChannelReading>> AudioChannelsModel::attempt(bool forceBuiltIn)
{
    const QPointer<AudioChannelsModel> self(this);
    const std::stop_token stop = m_stop.get_token();

    m_attemptVolume = outputVolume();
    setOutputVolume(measuringVolume, 0); // also when the volume could not be read

    std::unique_ptr<MicRecorder> recorder = m_environment.makeRecorder();
    m_diagnostics.attempts += 1;
    m_diagnostics.path = forceBuiltIn ? MicDiagnostics::Path::ForcedBuiltIn : MicDiagnostics::Path::DefaultInput;
    const bool started = recorder->start(forceBuiltIn);
    if (forceBuiltIn)
        m_diagnostics.forcedDevice = recorder->forcedDevice();
    m_diagnostics.sampleRate = recorder->sampleRate();
    m_diagnostics.channels = recorder->channelCount();
    m_diagnostics.digitalSilence = false;
    m_toneUnsure = false;

    const auto end = [&] {
        recorder->stop();
        restoreAttemptVolume();
    };
    if (!started) {
        end();
        co_return std::nullopt;
    }

    co_await m_environment.wait(leadIn, stop);
    if (!self || stop.stop_requested()) {
        if (self)
            end();
        co_return std::nullopt;
    }

    // Everything from here on polls the recording and the output until it is
    // done or the limit has passed; then there is no reading.
    const auto deadline = m_environment.now() + toneLimit;
    const auto poll = [&]() -> QCoro::Task<bool> {
        if (m_environment.now() >= deadline)
            co_return false;
        co_await m_environment.wait(tonePollInterval, stop);
        co_return self && !stop.stop_requested();
    };
    const double rate = recorder->sampleRate();
    const auto roomSamples = qsizetype(rate * double(roomBeforeTone.count()) / 1000);
    // A recording may deliver its first audio late: the tone waits for the
    // room before it.
    bool ready = recorder->sampleCount() >= roomSamples;
    while (!ready) {
        const bool going = co_await poll();
        if (!going)
            break;
        ready = recorder->sampleCount() >= roomSamples;
    }
    if (!self)
        co_return std::nullopt;
    if (!ready) {
        m_diagnostics.digitalSilence = isDigitalSilence(recorder->samples());
        end();
        co_return std::nullopt;
    }

    std::unique_ptr<TonePlayer> tone = m_environment.makeTonePlayer();
    AudioAnalysis::ToneTiming timing;
    timing.earliest = recorder->sampleCount(); // recorded before the tone was asked for: the tone is not there
    if (!tone->play(2)) {
        end();
        co_return std::nullopt;
    }
    // The tone is looked for in the recording itself: the output may start
    // it late, leave gaps in it when it is not fed in time, and the recording
    // may reach us late. Recording goes on until the recording holds the
    // first tone heard and what must follow it. The output's own account of
    // when it started (now less what it reports as played, dated by the
    // recording) tells a left tone from a right one when only one is heard;
    // it is trusted only when the output and the recording kept time
    // meanwhile: looked at, and so fed, often enough, and the recording's
    // blocks arriving in time, none lost.
    const auto afterOnset = qsizetype(AudioAnalysis::recordingAfterOnset * rate);
    const auto afterReport = qsizetype(silenceAfterReport.count() * rate / 1000);
    std::optional<std::chrono::steady_clock::time_point> began;
    std::optional<std::int64_t> onset;
    auto lastLook = m_environment.now();
    std::chrono::steady_clock::duration longestWait{};
    bool recorded = false;
    while (!recorded) {
        const bool going = co_await poll();
        if (!going)
            break;
        const auto now = m_environment.now();
        longestWait = std::max(longestWait, now - lastLook);
        lastLook = now;
        if (!began) {
            const std::chrono::microseconds played = tone->played();
            if (played.count() > 0)
                began = now - played;
        }
        const qsizetype count = recorder->sampleCount();
        if (!onset)
            onset = AudioAnalysis::firstToneOnset(recorder->samples(), rate, timing.earliest);
        if (onset) {
            recorded = count >= *onset + afterOnset;
        } else if (began) {
            // Nothing heard yet: a tone the output played long enough ago
            // would be in the recording by now.
            const std::optional<qsizetype> start = recorder->sampleIndexAt(*began);
            recorded = start && count >= *start + afterReport;
        }
    }
    if (!self)
        co_return std::nullopt;
    tone->stop();
    recorder->stop();
    if (stop.stop_requested()) {
        end();
        co_return std::nullopt;
    }

    const std::vector<float> samples = recorder->samples();
    m_diagnostics.digitalSilence = isDigitalSilence(samples);
    std::optional<AudioAnalysis::ChannelReading> reading;
    if (recorded) {
        if (began)
            timing.reported = recorder->sampleIndexAt(*began);
        timing.steady = timing.reported && longestWait <= steadyWait
                        && recorder->latenessSince(timing.earliest) <= steadyLateness;
        const AudioAnalysis::ToneFinding finding = AudioAnalysis::findTone(samples, rate, timing);
        reading = AudioAnalysis::placedReading(finding, samples, rate);
        // A tone heard but not placed, or placed where its levels disagree,
        // is unsure; a recording too short around it is no recording.
        using AudioAnalysis::ToneSearch;
        m_toneUnsure =
            !reading && finding.search != ToneSearch::NoQuietBefore && finding.search != ToneSearch::TooShort;
    }
    end();
    co_return reading;
}

bool AudioChannelsModel::isDigitalSilence(const std::vector<float> &samples)
{
    if (qsizetype(samples.size()) <= settlingSamples)
        return true;
    double sum = 0;
    for (auto sample = samples.cbegin() + settlingSamples; sample != samples.cend(); ++sample)
        sum += double(*sample) * double(*sample);
    const double mean = sum / double(qsizetype(samples.size()) - settlingSamples);
    if (std::isnan(mean))
        return true;
    return 10 * std::log10(std::max(1e-20, mean)) <= -150;
}

void AudioChannelsModel::restoreAttemptVolume()
{
    if (const std::optional<OutputVolume> saved = std::exchange(m_attemptVolume, std::nullopt))
        setOutputVolume(saved->volume, saved->muted);
}

void AudioChannelsModel::play(int side)
{
    if (!m_savedVolume) {
        if (const std::optional<OutputVolume> volume = outputVolume()) {
            m_savedVolume = volume;
            setOutputVolume(measuringVolume, 0);
        }
    }
    if (!m_player)
        m_player = m_environment.makeTonePlayer();
    m_player->play(side);
}

void AudioChannelsModel::stop()
{
    m_cancelled = true;
    // A measurement waiting now ends inside this call: its recording stops and
    // its volume is put back before the stop returns.
    m_stop.request_stop();
    delete std::exchange(m_routeTimer, nullptr);
    if (m_player)
        m_player->stop();
    restoreAttemptVolume();
    if (const std::optional<OutputVolume> saved = std::exchange(m_savedVolume, std::nullopt))
        setOutputVolume(saved->volume, saved->muted);
}
