#include "media/camera_model.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

const QString cameraCode = QStringLiteral("camera_front");

MacTestOutcome unavailable()
{
    return MacTestOutcome::sensorNotResponding(cameraCode, localized("Fotocamera non disponibile"));
}

} // namespace

namespace CameraTest {

MacTestOutcome outcome(bool ok, std::int64_t frames)
{
    const QString method = CheckCatalogue::methodLabel(cameraCode);
    if (ok)
        return {TestStatus::Pass, localized("Immagine nitida e senza difetti"),
                {{"fotogrammi", frames}, {"esito", "*.superato"}, {"metodo", method}}};
    return {TestStatus::Fail, localized("Immagine difettosa o assente"),
            {{"fotogrammi", frames}, {"esito", "*.guasto"}, {"metodo", method}}};
}

} // namespace CameraTest

CameraModel::CameraModel(QObject *parent) : QObject(parent) {}

CameraModel::~CameraModel()
{
    stop();
    m_capture.reset(); // the session and the camera go with the model
}

std::int64_t CameraModel::frameCount() const
{
    std::lock_guard guard(m_frames->lock);
    return m_frames->count;
}

QWidget *CameraModel::preview() const
{
    return m_phase == Phase::Running && m_capture ? m_capture->preview() : nullptr;
}

QCoro::Task<> CameraModel::start(Finish finish)
{
    const QPointer<CameraModel> self(this);
    const auto ask = requestAccess; // the model may go while the person answers
    const bool granted = co_await ask();
    if (!self || self->m_stopped)
        co_return; // the screen has gone meanwhile: the camera stays off

    if (!granted) {
        finish(MacTestOutcome::permissionDenied(cameraCode, QStringLiteral("fotocamera")));
        co_return;
    }
    const std::optional<CaptureDeviceDescription> device = preferredDevice();
    std::unique_ptr<CameraCapture> capture = device ? openCapture(*device) : nullptr;
    if (!capture) {
        finish(unavailable());
        co_return;
    }

    m_capture = std::move(capture);
    watchFrames();
    // The camera starts from the event loop, unless a stop came first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_stopped && m_capture)
                m_capture->start();
        },
        Qt::QueuedConnection);
    m_phase = Phase::Running;
    emit phaseChanged();
}

void CameraModel::stop()
{
    m_stopped = true;
    if (m_capture)
        m_capture->stop();
}

void CameraModel::watchFrames()
{
    // Counted where the frame is delivered, which may be another thread: one
    // locked increment, the frame itself untouched. Only the first one hops
    // to the GUI thread, to whatever model is still there.
    const QPointer<CameraModel> self(this);
    m_capture->setFrameHandler([frames = m_frames, self] {
        std::int64_t before = 0;
        {
            std::lock_guard guard(frames->lock);
            before = frames->count++;
        }
        if (before == 0) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self)
                        self->markFirstFrame();
                },
                Qt::QueuedConnection);
        }
    });
}

void CameraModel::markFirstFrame()
{
    if (m_hasFrame)
        return;
    m_hasFrame = true;
    emit hasFrameChanged();
}
