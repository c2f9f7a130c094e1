#include "runtime/part_check_module.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "devices/audio_devices.h"
#include "devices/cameras.h"
#include "devices/touch_id_sensor.h"
#include "runtime/guided_stage.h"
#include "runtime/kiosk_control.h"
#include "runtime/open_lid_view.h"
#include "runtime/power_state.h"
#include "system/hardware_probes.h"

#include <QCoroFuture>
#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <chrono>

namespace {

// Worker threads for the gate's readings and probes.
QThreadPool &gateThreadPool()
{
    static QThreadPool pool;
    return pool;
}

// Runs a blocking reading on a worker thread; the coroutine goes on on its
// own thread with the answer.
template<typename Reading>
QCoro::Task<std::invoke_result_t<Reading &>> offGuiThread(Reading reading)
{
    QFuture<std::invoke_result_t<Reading &>> answer = QtConcurrent::run(&gateThreadPool(), std::move(reading));
    co_return co_await answer;
}

// Waits on the event loop; a stop cuts the wait short. The waiting frame alone
// owns the timer: a wake-up only holds it weakly, and resumes the coroutine
// from the event loop, never inside the timer's signal or the stop's call.
QCoro::Task<> sleepUnlessStopped(double seconds, std::stop_token stop)
{
    if (stop.stop_requested())
        co_return;
    struct Wait {
        std::coroutine_handle<> waiting;
        bool woken = false;
        QTimer timer;
    };
    auto wait = std::make_shared<Wait>();
    wait->timer.setSingleShot(true);
    wait->timer.setInterval(std::chrono::milliseconds(std::llround(seconds * 1000)));
    const auto wake = [weak = std::weak_ptr<Wait>(wait)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                const std::shared_ptr<Wait> live = weak.lock();
                if (!live || !live->waiting || std::exchange(live->woken, true))
                    return;
                live->timer.stop();
                live->waiting.resume();
            },
            Qt::QueuedConnection);
    };
    QObject::connect(&wait->timer, &QTimer::timeout, &wait->timer, wake);
    std::stop_callback onStop(stop, wake);
    struct Awaiter {
        Wait *wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine)
        {
            wait->waiting = coroutine;
            wait->timer.start();
        }
        void await_resume() const noexcept {}
    };
    co_await Awaiter{wait.get()};
}

QCoro::Task<std::optional<MacTestOutcome>> askOnSharedStage(QString code, std::stop_token stop)
{
    co_return co_await PartCheckModule::askToOpenLid(std::move(code), std::move(stop));
}

} // namespace

PartCheckModule::PartCheckModule(std::unique_ptr<MacTestModule> inner)
    : expected(&ExpectedParts::current), lidClosed(&isLidClosed),
      present([](const QString &code) { return partPresent(code); }), askOpenLid(&askOnSharedStage),
      sleep(&sleepUnlessStopped), m_inner(std::move(inner))
{
}

const QSet<QString> &PartCheckModule::lidGatedCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> gated = CheckCatalogue::guidedCodeSet();
        for (const char *code : {"mac_ports", "mac_hdmi", "mac_sd_card", "headphone_jack"})
            gated.remove(QString::fromLatin1(code));
        gated.insert(QStringLiteral("mac_display_refresh"));
        return gated;
    }();
    return codes;
}

MacTestOutcome PartCheckModule::notDetectedOutcome()
{
    return {TestStatus::Fail,
            localized("Componente previsto su questo modello ma non rilevato"),
            {{"reason", "non_rilevato"},
             {"atteso_dal_modello", true},
             {"esito", "*.non_rilevato"},
             {"metodo", "automatica"}}};
}

std::optional<bool> PartCheckModule::partPresent(const QString &code, const CommandRunner &runner)
{
    static const QSet<QString> keyboardCodes{QStringLiteral("mac_keyboard"), QStringLiteral("mac_keyboard_backlight")};
    static const QSet<QString> trackpadCodes{QStringLiteral("mac_trackpad_grid"), QStringLiteral("multitouch"),
                                             QStringLiteral("mac_trackpad_click"), QStringLiteral("force_touch"),
                                             QStringLiteral("mac_haptic")};
    static const QSet<QString> displayCodes{QStringLiteral("mac_display_refresh"), QStringLiteral("lcd_colors"),
                                            QStringLiteral("backlight")};

    if (code == u"battery_health" || code == u"charging")
        return PowerState::current().hasBattery;
    if (displayCodes.contains(code))
        return hasOnlineBuiltInDisplay();
    if (keyboardCodes.contains(code) || trackpadCodes.contains(code)) {
        const BuiltInInputKinds kinds = builtInInputKinds(hidRegistryDevices(runner));
        if (kinds.unknown)
            return std::nullopt;
        return keyboardCodes.contains(code) ? kinds.keyboard : kinds.trackpad;
    }
    if (code == u"camera_front")
        return CameraTest::hasBuiltInCamera();
    if (code == u"microphone")
        return builtInInputDeviceID().has_value();
    if (code == u"audio_channels") {
        const std::vector<AudioOutputInfo> outputs = outputDeviceInfos();
        return std::any_of(outputs.cbegin(), outputs.cend(), [](const AudioOutputInfo &o) { return o.builtIn; });
    }
    if (code == u"touch_id")
        return TouchIDTest::hasSensor();
    return std::nullopt;
}

QCoro::Task<std::optional<MacTestOutcome>> PartCheckModule::askToOpenLid(QString code, std::stop_token stop,
                                                                         GuidedStage *stage)
{
    GuidedStage &target = stage ? *stage : GuidedStage::shared();
    const MacTestOutcome outcome = co_await target.present(
        code, KioskScreen::Window, false,
        [](const GuidedContext &context) { return new OpenLidView(context); }, std::move(stop));
    const auto choice = outcome.raw.find(QStringLiteral("scelta"));
    if (choice != outcome.raw.end() && choice->second == JSONValue("aperto"))
        co_return std::nullopt;
    co_return outcome;
}

QCoro::Task<MacTestOutcome> PartCheckModule::run(QString code, Progress progress, std::stop_token stop)
{
    // Copies: the worker threads may outlive this module, and the waits below
    // use nothing of it but the wrapped module.
    const ExpectedReader readExpected = expected;
    const PresenceProbe probe = present;
    const OpenLidRequest openLid = askOpenLid;
    const Sleep wait = sleep;
    const auto expectsPart = [readExpected, code] { return ExpectedParts::testCodes(readExpected()).contains(code); };
    const auto probeOnce = [probe, code] { return probe(code); };

    bool lidJustOpened = false;
    if (lidGatedCodes().contains(code)) {
        const LidReader readLid = lidClosed;
        const std::optional<bool> closed = co_await offGuiThread([readLid] { return readLid(); });
        if (closed == true) {
            if (std::optional<MacTestOutcome> ended = co_await openLid(code, stop))
                co_return *ended;
            if (stop.stop_requested())
                co_return GuidedStage::cancelledOutcome(code);
            lidJustOpened = true;
        }
    }

    if (co_await offGuiThread(expectsPart)) {
        std::optional<bool> found = co_await offGuiThread(probeOnce);
        if (lidJustOpened) {
            // The parts behind the lid may take a moment to appear.
            double waited = 0;
            while (found == false && waited < reprobeLimit && !stop.stop_requested()) {
                co_await wait(reprobeInterval, stop);
                if (stop.stop_requested())
                    break;
                found = co_await offGuiThread(probeOnce);
                if (found != false)
                    break;
                waited += reprobeInterval;
            }
        }
        if (stop.stop_requested())
            co_return GuidedStage::cancelledOutcome(code);
        if (found == false)
            co_return notDetectedOutcome();
    }

    if (stop.stop_requested())
        co_return GuidedStage::cancelledOutcome(code);
    co_return co_await m_inner->run(code, std::move(progress), stop);
}
