#include "app/check_modules.h"

#include "app/reopen_view.h"
#include "core/localization.h"
#include "core/check_catalogue.h"
#include "input/force_touch_view.h"
#include "input/haptic_view.h"
#include "input/keyboard_backlight_view.h"
#include "input/keyboard_test_view.h"
#include "input/multitouch_test_view.h"
#include "input/port_detect_view.h"
#include "input/ports_test_view.h"
#include "input/touch_id_test_view.h"
#include "input/trackpad_click_view.h"
#include "input/trackpad_grid_view.h"
#include "media/ambient_light_view.h"
#include "media/audio_channels_view.h"
#include "media/backlight_view.h"
#include "media/camera_test_view.h"
#include "media/headphone_jack_view.h"
#include "media/lcd_colors_view.h"
#include "media/lid_sensor_view.h"
#include "media/microphone_view.h"
#include "parts/admin_gate.h"
#include "runtime/part_check_module.h"

namespace CheckModules {

namespace {

// A screen that needs nothing but its context.
template<typename View>
QWidget *screen(const GuidedContext &context)
{
    return new View(context);
}

// The speakers and microphone tests reopen the application when the person
// asks, once their test has ended; the stage shows the reopen under their title.
QWidget *microphoneScreen(const GuidedContext &context)
{
    return new MicrophoneView(context, [] {
        reopenFromScreen(QStringLiteral("microphone"), localized("Microfono"), GuidedStage::shared());
    });
}

QWidget *speakersScreen(const GuidedContext &context)
{
    return new AudioChannelsView(context, {}, [] {
        reopenFromScreen(QStringLiteral("audio_channels"), localized("Altoparlanti sinistro e destro"),
                         GuidedStage::shared());
    });
}

} // namespace

const std::vector<GuidedRow> &guidedRegistry()
{
    // A row without a screen would be answered as not available yet.
    static const std::vector<GuidedRow> rows{
        {QStringLiteral("lcd_colors"), KioskScreen::BuiltIn,
         [](const GuidedContext &context) { return new LCDColorsView(context, false, ColorSequence{6, 0, false}); }},
        {QStringLiteral("backlight"), KioskScreen::BuiltIn, screen<BacklightView>},
        {QStringLiteral("mac_keyboard"), KioskScreen::Window, &KeyboardTestView::make},
        {QStringLiteral("mac_keyboard_backlight"), KioskScreen::Window, screen<KeyboardBacklightView>},
        {QStringLiteral("mac_trackpad_grid"), KioskScreen::Window,
         [](const GuidedContext &context) -> QWidget * { return new TrackpadGridView(context, TouchGrid{8, 5, {}}); }},
        {QStringLiteral("multitouch"), KioskScreen::Window, screen<MultitouchTestView>},
        {QStringLiteral("mac_trackpad_click"), KioskScreen::Window,
         [](const GuidedContext &context) -> QWidget * {
             return new TrackpadClickView(context, ClickTracker::forThisMac());
         }},
        {QStringLiteral("force_touch"), KioskScreen::Window, screen<ForceTouchView>},
        {QStringLiteral("mac_haptic"), KioskScreen::Window, screen<HapticView>},
        {QStringLiteral("audio_channels"), KioskScreen::Window, speakersScreen},
        {QStringLiteral("microphone"), KioskScreen::Window, microphoneScreen},
        {QStringLiteral("headphone_jack"), KioskScreen::Window, screen<HeadphoneJackView>},
        {QStringLiteral("camera_front"), KioskScreen::Window, screen<CameraTestView>},
        {QStringLiteral("mac_ports"), KioskScreen::Window, screen<PortsTestView>},
        {QStringLiteral("mac_hdmi"), KioskScreen::Window,
         [](const GuidedContext &context) -> QWidget * { return new PortDetectView(context, PortKind::Hdmi); }},
        {QStringLiteral("mac_sd_card"), KioskScreen::Window,
         [](const GuidedContext &context) -> QWidget * { return new PortDetectView(context, PortKind::SdCard); }},
        {QStringLiteral("touch_id"), KioskScreen::Window, screen<TouchIDTestView>},
        {QStringLiteral("ambient_light"), KioskScreen::Window, screen<AmbientLightView>},
        {QStringLiteral("mac_lid_sensor"), KioskScreen::Window, screen<LidSensorView>},
    };
    return rows;
}

std::unique_ptr<GuidedModule> makeGuided(const QString &code)
{
    for (const GuidedRow &row : guidedRegistry()) {
        if (row.code == code)
            return row.content ? std::make_unique<GuidedModule>(row.screen, row.content) : nullptr;
    }
    return nullptr;
}

std::unique_ptr<MacTestModule> moduleFor(const QString &code)
{
    std::unique_ptr<MacTestModule> found;
    if (CheckCatalogue::automaticCodes().contains(code))
        found = std::make_unique<AutoTestModule>(automaticCheckSources());
    else if (CheckCatalogue::guidedCodeSet().contains(code))
        found = makeGuided(code);
    if (!found)
        return nullptr;
    return std::make_unique<PartCheckModule>(std::move(found));
}

AutoCheckSources automaticCheckSources()
{
    AutoCheckSources sources;
    // A gated check asks the customer unless an answer is kept; the others take
    // whatever answer the session has, the preflight's included, and never ask.
    sources.askAdvancedChecks = [](QString code, std::stop_token stop) {
        return AdminGate::shared().resultFor(std::move(code), std::move(stop));
    };
    sources.advancedChecksAtHand = []() -> std::optional<AdminResult> {
        const AdminGate &gate = AdminGate::shared();
        return gate.result() ? gate.result() : gate.preflightAnswer();
    };
    return sources;
}

} // namespace CheckModules
