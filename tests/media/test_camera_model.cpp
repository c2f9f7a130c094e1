// The camera test: its capture model driven through a stand-in capture whose
// frames the test delivers, its screen driven by clicks, and the real Qt
// Multimedia path on this machine, which has no camera.
#include "media/camera_model.h"
#include "media/camera_test_view.h"

#include "platform/local_backend.h"
#include "platform/multimedia.h"
#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/screenshots.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPainter>
#include <QPromise>
#include <QStackedLayout>
#include <QTest>

#include <atomic>
#include <thread>

Q_DECLARE_METATYPE(MacTestOutcome)
Q_DECLARE_METATYPE(CameraPermissionService::Status)

namespace {

// What happened to a stand-in capture, kept after the capture is gone.
struct CaptureLog {
    int opened = 0;
    int starts = 0;
    int stops = 0;
    bool released = false;
};

// The preview of the stand-in: the test delivers its frames, and once one has
// come it shows a soft diagonal gradient, so that a picture of the screen
// shows one.
class FramePreview final : public QWidget
{
public:
    std::function<void()> onFrame;

    // One frame, delivered on the calling thread as a camera delivers it.
    void deliverFrame()
    {
        if (onFrame)
            onFrame();
        if (!m_hasFrame.exchange(true))
            QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_hasFrame)
            return;
        QImage image(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(60 + x / 2, 90 + y / 2, 120));
        }
        QPainter(this).drawImage(QRectF(rect()), image);
    }

private:
    std::atomic<bool> m_hasFrame = false;
};

// A capture with no camera behind it: the test delivers the frames.
class StandInCapture final : public CameraCapture
{
public:
    explicit StandInCapture(std::shared_ptr<CaptureLog> log) : m_log(std::move(log)), m_preview(new FramePreview)
    {
        ++m_log->opened;
    }
    ~StandInCapture() override
    {
        m_log->released = true;
        if (m_preview && !m_preview->parent())
            delete m_preview.data();
    }
    QWidget *preview() const override { return m_preview.data(); }
    void setFrameHandler(std::function<void()> onFrame) override { m_preview->onFrame = std::move(onFrame); }
    void start() override { ++m_log->starts; }
    void stop() override { ++m_log->stops; }

private:
    std::shared_ptr<CaptureLog> m_log;
    QPointer<FramePreview> m_preview;
};

// The person's answer to the permission dialog, given when the test says so.
struct HeldPermission {
    QPromise<bool> answer;
    int asked = 0;

    HeldPermission() { answer.start(); }
    ~HeldPermission() { give(false); } // an answer nobody gave leaves nothing waiting
    void give(bool granted)
    {
        if (answer.future().isFinished())
            return;
        answer.addResult(granted);
        answer.finish();
    }
    std::function<QCoro::Task<bool>()> request()
    {
        return [this]() -> QCoro::Task<bool> {
            ++asked;
            co_return co_await answer.future();
        };
    }
};

const CaptureDeviceDescription faceTime{CameraTest::builtInTransport(), QStringLiteral("FaceTime HD Camera"), true,
                                        "0x8020000005ac8514"};

// A model whose permission is granted at once and whose camera is a stand-in.
std::unique_ptr<CameraModel> standInModel(const std::shared_ptr<CaptureLog> &log)
{
    auto model = std::make_unique<CameraModel>();
    model->requestAccess = []() -> QCoro::Task<bool> { co_return true; };
    model->preferredDevice = [] { return std::optional(faceTime); };
    model->openCapture = [log](const CaptureDeviceDescription &) { return std::make_unique<StandInCapture>(log); };
    return model;
}

// A screen with its finish written down.
struct ShownScreen {
    QList<MacTestOutcome> outcomes;
    std::unique_ptr<CameraTestView> view;

    explicit ShownScreen(std::unique_ptr<CameraModel> model)
        : view(std::make_unique<CameraTestView>(
              GuidedContext{QStringLiteral("camera_front"),
                            [this](const MacTestOutcome &outcome) { outcomes << outcome; }},
              std::move(model)))
    {
        view->resize(900, 660);
        view->show();
    }
};

MacTestOutcome unavailableSkip()
{
    return {TestStatus::Skip, QStringLiteral("Fotocamera non disponibile"),
            {{"reason", "sensore_non_risponde"}, {"esito", "*.sensore_non_risponde"}, {"metodo", "dichiarata"}}};
}

MacTestOutcome permissionSkip()
{
    return {TestStatus::Skip, QStringLiteral("Permesso della fotocamera non concesso"),
            {{"reason", "permesso_negato"},
             {"esito", "*.permesso_negato"},
             {"metodo", "dichiarata"},
             {"permesso", "fotocamera"}}};
}

bool isWaiting(const CameraTestView &view)
{
    return view.waiting()->isVisible() && !view.preview()->isVisible();
}

} // namespace

class CameraModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void verdicts_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("frames");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("sharp, after three frames")
            << true << 3
            << MacTestOutcome{TestStatus::Pass, QStringLiteral("Immagine nitida e senza difetti"),
                              {{"fotogrammi", 3}, {"esito", "*.superato"}, {"metodo", "dichiarata"}}};
        QTest::newRow("defective before any frame")
            << false << 0
            << MacTestOutcome{TestStatus::Fail, QStringLiteral("Immagine difettosa o assente"),
                              {{"fotogrammi", 0}, {"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
        QTest::newRow("defective while the picture runs")
            << false << 2
            << MacTestOutcome{TestStatus::Fail, QStringLiteral("Immagine difettosa o assente"),
                              {{"fotogrammi", 2}, {"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
    }

    // The screen counts the frames that reach the preview; the pass waits for
    // the first, the verdict carries the count at the moment of the press.
    void verdicts()
    {
        QFETCH(bool, ok);
        QFETCH(int, frames);
        QFETCH(MacTestOutcome, expected);
        auto log = std::make_shared<CaptureLog>();
        ShownScreen screen(standInModel(log));
        CameraTestView &view = *screen.view;

        QVERIFY(isWaiting(view));
        QVERIFY(!view.passButton()->isEnabled());
        QTRY_COMPARE(view.model()->phase(), CameraModel::Phase::Running);
        QTRY_COMPARE(log->starts, 1);
        QVERIFY(!isWaiting(view));
        QVERIFY(!view.passButton()->isEnabled());

        auto *preview = static_cast<FramePreview *>(view.model()->preview());
        QCOMPARE(view.preview()->picture(), preview);
        for (int i = 0; i < frames; ++i)
            preview->deliverFrame();
        QCOMPARE(view.model()->frameCount(), std::int64_t(frames));
        if (frames > 0) {
            QTRY_VERIFY(view.passButton()->isEnabled());
            saveScreenshot(&view, QStringLiteral("camera_front-running"));
        }
        QTest::mouseClick(ok ? view.passButton() : view.defectButton(), Qt::LeftButton);
        QCOMPARE(screen.outcomes, QList<MacTestOutcome>{expected});
        QVERIFY(log->stops >= 1);
    }

    void endingsBeforeThePicture_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("deviceChosen");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("permission refused") << false << true << true << permissionSkip();
        QTest::newRow("no camera to show") << true << false << true << unavailableSkip();
        QTest::newRow("the camera cannot be opened") << true << true << false << unavailableSkip();
    }

    void endingsBeforeThePicture()
    {
        QFETCH(bool, granted);
        QFETCH(bool, deviceChosen);
        QFETCH(bool, opens);
        QFETCH(MacTestOutcome, expected);
        auto log = std::make_shared<CaptureLog>();
        auto model = standInModel(log);
        model->requestAccess = [granted]() -> QCoro::Task<bool> { co_return granted; };
        model->preferredDevice = [deviceChosen] {
            return deviceChosen ? std::optional(faceTime) : std::nullopt;
        };
        model->openCapture = [log, opens](const CaptureDeviceDescription &) -> std::unique_ptr<CameraCapture> {
            return opens ? std::make_unique<StandInCapture>(log) : nullptr;
        };
        ShownScreen screen(std::move(model));
        QTRY_COMPARE(screen.outcomes, QList<MacTestOutcome>{expected});
        QCOMPARE(log->opened, 0);
        QCOMPARE(screen.view->model()->phase(), CameraModel::Phase::Starting);
    }

    void stopDuringThePermissionStartsNothing_data()
    {
        QTest::addColumn<bool>("screenRemoved");
        QTest::newRow("the screen is removed") << true;
        QTest::newRow("the model is stopped") << false;
    }

    // The operator skips while the permission dialog is open; the person
    // allows the camera afterwards: it stays off, and nothing more is said.
    void stopDuringThePermissionStartsNothing()
    {
        QFETCH(bool, screenRemoved);
        auto log = std::make_shared<CaptureLog>();
        HeldPermission permission;
        auto model = standInModel(log);
        model->requestAccess = permission.request();
        auto screen = std::make_unique<ShownScreen>(std::move(model));
        QTRY_COMPARE(permission.asked, 1);
        QVERIFY(isWaiting(*screen->view));
        QVERIFY(!screen->view->passButton()->isEnabled());
        if (screenRemoved)
            saveScreenshot(screen->view.get(), QStringLiteral("camera_front-starting"));

        if (screenRemoved)
            screen->view.reset(); // the stage removes the screen
        else
            screen->view->model()->stop();
        permission.give(true);
        QTest::qWait(50); // the answer is delivered from the event loop
        QCOMPARE(log->opened, 0);
        QCOMPARE(log->starts, 0);
        QVERIFY(screen->outcomes.isEmpty());
    }

    // A stop between the set-up and the moment the camera would start.
    void stopBeforeTheCameraStartsKeepsItOff()
    {
        auto log = std::make_shared<CaptureLog>();
        auto model = standInModel(log);
        QList<MacTestOutcome> outcomes;
        model->start([&outcomes](const MacTestOutcome &outcome) { outcomes << outcome; });
        QCOMPARE(model->phase(), CameraModel::Phase::Running);
        model->stop();
        QTest::qWait(20);
        QCOMPARE(log->opened, 1);
        QCOMPARE(log->starts, 0);
        QVERIFY(outcomes.isEmpty());
        model.reset();
        QVERIFY(log->released);
    }

    // The screen that goes takes the capture with it: stopped and released.
    void screenGoneStopsAndReleasesTheCapture()
    {
        auto log = std::make_shared<CaptureLog>();
        auto screen = std::make_unique<ShownScreen>(standInModel(log));
        QTRY_COMPARE(log->starts, 1);
        screen->view.reset();
        QVERIFY(log->stops >= 1);
        QVERIFY(log->released);
    }

    // Frames delivered from another thread, as a camera delivers them.
    void framesFromAnotherThreadAreCounted()
    {
        auto log = std::make_shared<CaptureLog>();
        auto model = standInModel(log);
        model->start([](const MacTestOutcome &) {});
        auto *preview = static_cast<FramePreview *>(model->preview());
        QVERIFY(preview);
        std::thread camera([preview] {
            for (int i = 0; i < 100; ++i)
                preview->deliverFrame();
        });
        camera.join();
        QCOMPARE(model->frameCount(), std::int64_t(100));
        QTRY_VERIFY(model->hasFrame());
        delete preview; // it was never placed on a screen
    }

    // --- the real path: this machine's Qt lists no camera ---

    void realCapturePath_data()
    {
        using Status = CameraPermissionService::Status;
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<bool>("listed"); // the platform lists a FaceTime camera
        QTest::addColumn<int>("requests");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("refused before") << Status::Denied << true << true << 0 << permissionSkip();
        QTest::newRow("restricted") << Status::Restricted << true << true << 0 << permissionSkip();
        QTest::newRow("refused at the dialog") << Status::NotDetermined << false << true << 1 << permissionSkip();
        QTest::newRow("allowed at the dialog, camera Qt cannot open")
            << Status::NotDetermined << true << true << 1 << unavailableSkip();
        QTest::newRow("allowed, no camera at all") << Status::Authorized << true << false << 0 << unavailableSkip();
    }

    void realCapturePath()
    {
        QFETCH(CameraPermissionService::Status, status);
        QFETCH(bool, grant);
        QFETCH(bool, listed);
        QFETCH(int, requests);
        QFETCH(MacTestOutcome, expected);
        const InstalledFakeMac mac;
        mac->cameraRecord().status = status;
        mac->cameraRecord().grant = grant;
        if (listed)
            mac->cameraDevices.push_back(faceTime);

        ShownScreen screen(nullptr);
        QTRY_COMPARE(screen.outcomes, QList<MacTestOutcome>{expected});
        QCOMPARE(mac->cameraRecord().requests, requests);
        QVERIFY(isWaiting(*screen.view));
    }

    // This machine as it is, through its own backend.
    void thisMachineWithoutCamera()
    {
        MultimediaBackend *media = multimediaBackend();
        QVERIFY(media);
        if (!media->cameras().isEmpty())
            QSKIP("this machine has a camera");
        const ScopedPlatformBackend installed(std::make_shared<LocalPlatformBackend>());
        ShownScreen screen(nullptr);
        QTRY_COMPARE(screen.outcomes, QList<MacTestOutcome>{unavailableSkip()});
    }
};

QTEST_MAIN(CameraModelTest)
#include "test_camera_model.moc"
