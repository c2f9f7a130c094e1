#include "media/microphone_model.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "platform/platform_backend.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

const QString code = QStringLiteral("microphone");
constexpr double reportedFloorDb = -160;

// A level for the bench: at least -160 dB, one decimal, halves away from zero.
JSONValue reportedDb(double db)
{
    if (!std::isfinite(db))
        return JSONValue::fromDouble(reportedFloorDb);
    return JSONValue::fromDouble(std::round(std::max(db, reportedFloorDb) * 10) / 10);
}

void stopTimer(QTimer *&timer)
{
    // May run inside the timer's own tick: stopped now, deleted afterwards.
    if (QTimer *stopped = std::exchange(timer, nullptr)) {
        stopped->stop();
        stopped->deleteLater();
    }
}

} // namespace

// Carries blocks from the audio thread to the model while the recording runs.
// Closing it (on the GUI thread) guarantees that no block is posted afterwards.
struct MicrophoneModel::BlockInbox {
    std::mutex lock;
    MicrophoneModel *model; // null once closed; guarded by lock
    quint64 recording;

    BlockInbox(MicrophoneModel *model, quint64 recording) : model(model), recording(recording) {}

    void post(double db, double seconds)
    {
        const std::lock_guard guard(lock);
        if (!model)
            return;
        MicrophoneModel *receiver = model;
        const quint64 which = recording;
        QMetaObject::invokeMethod(
            receiver,
            [receiver, which, db, seconds] {
                // A block queued before a restart belongs to a recording that is over.
                if (receiver->m_recording == which)
                    receiver->handleBlock(db, seconds);
            },
            Qt::QueuedConnection);
    }

    void close()
    {
        const std::lock_guard guard(lock);
        model = nullptr;
    }
};

MicrophoneModel::MicrophoneModel(QObject *parent) : MicrophoneModel(System{}, parent) {}

MicrophoneModel::MicrophoneModel(System system, QObject *parent)
    : QObject(parent), m_system(std::move(system)), m_startedAt(m_system.clock())
{
}

MicrophoneModel::~MicrophoneModel()
{
    stopRecording();
}

void MicrophoneModel::setPhase(Phase phase)
{
    m_phase = phase;
    emit changed();
}

QCoro::Task<> MicrophoneModel::start()
{
    const QPointer<MicrophoneModel> self(this);
    const std::shared_ptr<PlatformBackend> platform = PlatformBackend::current();
    MicrophonePermissionService &permission = platform->microphonePermission();
    using Status = MicrophonePermissionService::Status;
    const Status status = permission.status();
    bool granted = status == Status::Authorized;
    if (status == Status::NotDetermined) {
        granted = co_await permission.requestAccess();
        if (!self)
            co_return; // the screen went away meanwhile
        if (granted)
            micPermissionJustGranted() = true;
    }
    if (!granted) {
        finish(MacTestOutcome::permissionDenied(code, QStringLiteral("microfono")));
        co_return;
    }
    if (m_finished)
        co_return;
    m_diagnostics.authorization = micAuthorizationText(permission.status());
    m_diagnostics.permissionJustGranted = micPermissionJustGranted();
    m_diagnostics.defaultInput = m_system.defaultInput();
    if (!m_system.builtInInput()) {
        finish(MacTestOutcome::sensorNotResponding(code, localized("Il microfono non registra")));
        co_return;
    }
    if (!startRecording(false))
        fallBackToDefaultInput();
}

bool MicrophoneModel::startRecording(bool useDefaultInput)
{
    if (m_inbox)
        m_inbox->close();
    if (m_recorder)
        m_recorder->stop();
    std::unique_ptr<MicRecorder> recorder = m_system.makeRecorder();
    ++m_diagnostics.attempts;
    m_diagnostics.path = useDefaultInput ? MicDiagnostics::Path::DefaultInput : MicDiagnostics::Path::ForcedBuiltIn;

    m_tracker = {};
    m_silence = {};
    m_level = 0;
    m_startedAt = m_system.clock();

    ++m_recording;
    m_inbox = std::make_shared<BlockInbox>(this, m_recording);
    recorder->onBlock = [inbox = m_inbox](double db, double seconds) { inbox->post(db, seconds); };
    m_recorder = std::move(recorder);

    const bool started = m_recorder->start(!useDefaultInput);
    if (!useDefaultInput)
        m_diagnostics.forcedDevice = m_recorder->forcedDevice();
    m_diagnostics.sampleRate = m_recorder->sampleRate();
    m_diagnostics.channels = m_recorder->channelCount();

    if (!started) {
        m_inbox->close();
        m_inbox.reset();
        m_recorder->stop();
        m_recorder.reset();
        emit changed();
        return false;
    }
    m_phase = Phase::Listening;
    stopTimer(m_watchdog);
    m_watchdog = new QTimer(this);
    m_watchdog->setInterval(watchdogInterval);
    connect(m_watchdog, &QTimer::timeout, this, &MicrophoneModel::checkSilence);
    m_watchdog->start();
    emit changed();
    return true;
}

void MicrophoneModel::handleBlock(double db, double seconds)
{
    if (!m_recorder || m_finished)
        return;
    m_silence.add(db, seconds);
    if (!std::isfinite(db))
        db = -200;
    const bool detectedBefore = m_tracker.soundDetected();
    m_tracker.add(db);
    m_level = std::clamp((db + 70) / 60, 0.0, 1.0);
    emit changed();
    if (!detectedBefore && m_tracker.soundDetected() && onDetected) {
        onDetected();
        if (m_finished)
            return;
    }
    checkSilence();
}

void MicrophoneModel::checkSilence()
{
    if (!m_recorder || m_finished || m_silence.hasSignal)
        return;
    const bool silentLongEnough = m_silence.silentSeconds >= silentSecondsLimit;
    const bool noSignalInTime = m_system.clock() - m_startedAt >= noSignalLimit;
    if (!silentLongEnough && !noSignalInTime)
        return;
    m_diagnostics.digitalSilence = true;
    stopRecording();
    m_diagnostics.defaultInput = m_system.defaultInput();
    if (m_diagnostics.permissionJustGranted || m_diagnostics.path == MicDiagnostics::Path::DefaultInput) {
        setPhase(Phase::Relaunch); // the person decides
        return;
    }
    if (m_diagnostics.defaultInput)
        fallBackToDefaultInput();
    else
        finish(noAudio());
}

void MicrophoneModel::fallBackToDefaultInput()
{
    m_diagnostics.defaultInput = m_system.defaultInput();
    if (m_diagnostics.defaultInput && !m_diagnostics.defaultInput->builtIn) {
        setPhase(Phase::ExternalInput);
        stopTimer(m_inputPoll);
        m_inputPoll = new QTimer(this);
        m_inputPoll->setInterval(inputPollInterval);
        connect(m_inputPoll, &QTimer::timeout, this, &MicrophoneModel::pollDefaultInput);
        m_inputPoll->start();
        return;
    }
    if (m_diagnostics.defaultInput) {
        m_diagnostics.digitalSilence = false;
        if (startRecording(true))
            return;
    }
    finish(noAudio());
}

void MicrophoneModel::pollDefaultInput()
{
    if (m_finished)
        return;
    const std::optional<AudioInputInfo> input = m_system.defaultInput();
    if (!input || !input->builtIn)
        return; // still an external input (or none): no time limit
    stopInputPoll();
    fallBackToDefaultInput();
}

void MicrophoneModel::stopRecording()
{
    stopTimer(m_watchdog);
    if (const std::shared_ptr<BlockInbox> inbox = std::exchange(m_inbox, nullptr))
        inbox->close();
    // Taken out first: stopping the audio input may turn the event loop, and
    // what runs there may close this model again.
    if (const std::unique_ptr<MicRecorder> recorder = std::move(m_recorder))
        recorder->stop();
}

void MicrophoneModel::stopInputPoll()
{
    stopTimer(m_inputPoll);
}

void MicrophoneModel::finish(const MacTestOutcome &outcome)
{
    if (m_finished)
        return;
    stopRecording();
    stopInputPoll();
    m_finished = true;
    if (context)
        context->finish(outcome);
}

void MicrophoneModel::close()
{
    stopRecording();
    stopInputPoll();
    m_finished = true;
}

MacTestOutcome MicrophoneModel::outcome(bool declared) const
{
    return microphoneOutcome(m_tracker.blocks, declared,
                             m_silence.hasSignal ? false : m_diagnostics.digitalSilence, m_diagnostics.detail(),
                             m_tracker.floorDb, m_tracker.peakDb);
}

MacTestOutcome MicrophoneModel::noAudio() const
{
    return noAudioOutcome(m_diagnostics.detail(), code);
}

MacTestOutcome microphoneOutcome(int blocks, bool declared, bool digitalSilence, const JSONObject &detail,
                                 double floorDb, double peakDb)
{
    const MicLevelTracker measured{floorDb, peakDb, blocks, 3};
    const bool detected = measured.soundDetected();
    if (digitalSilence && !detected)
        return noAudioOutcome(detail, code);
    MacTestOutcome outcome;
    outcome.raw = detail;
    outcome.raw["fondo_db"] = blocks == 0 ? reportedDb(reportedFloorDb) : reportedDb(floorDb);
    outcome.raw["picco_db"] = reportedDb(peakDb);
    if (detected && !declared) {
        outcome.status = TestStatus::Pass;
        outcome.measuredValue = localizedFormat("Suono %+.0f dB sopra il fondo", {peakDb - floorDb});
        outcome.raw["esito"] = "*.superato";
        outcome.raw["metodo"] = CheckCatalogue::methodLabel(code);
    } else {
        outcome.status = TestStatus::Fail;
        outcome.measuredValue = localized("Nessun suono registrato");
        outcome.raw["esito"] = "microphone.guasto";
        outcome.raw["metodo"] = declared ? "dichiarata" : "misurata";
    }
    return outcome;
}
