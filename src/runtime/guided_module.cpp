#include "runtime/guided_module.h"

#include "platform/gui_thread.h"

GuidedModule::GuidedModule(KioskScreen screen, GuidedContent content, GuidedStage *stage)
    : m_screen(screen), m_content(std::move(content)), m_stage(stage), m_sharedStage(!stage)
{
}

const std::vector<GuidedModule::Row> &GuidedModule::registry()
{
    // A screen joins its row once the test exists; until then the dispatcher
    // answers that the test is not available yet.
    static const std::vector<Row> rows{
        {QStringLiteral("lcd_colors"), KioskScreen::BuiltIn, {}},
        {QStringLiteral("backlight"), KioskScreen::BuiltIn, {}},
        {QStringLiteral("mac_keyboard"), KioskScreen::Window, {}},
        {QStringLiteral("mac_keyboard_backlight"), KioskScreen::Window, {}},
        {QStringLiteral("mac_trackpad_grid"), KioskScreen::Window, {}},
        {QStringLiteral("multitouch"), KioskScreen::Window, {}},
        {QStringLiteral("mac_trackpad_click"), KioskScreen::Window, {}},
        {QStringLiteral("force_touch"), KioskScreen::Window, {}},
        {QStringLiteral("mac_haptic"), KioskScreen::Window, {}},
        {QStringLiteral("audio_channels"), KioskScreen::Window, {}},
        {QStringLiteral("microphone"), KioskScreen::Window, {}},
        {QStringLiteral("headphone_jack"), KioskScreen::Window, {}},
        {QStringLiteral("camera_front"), KioskScreen::Window, {}},
        {QStringLiteral("mac_ports"), KioskScreen::Window, {}},
        {QStringLiteral("mac_hdmi"), KioskScreen::Window, {}},
        {QStringLiteral("mac_sd_card"), KioskScreen::Window, {}},
        {QStringLiteral("touch_id"), KioskScreen::Window, {}},
        {QStringLiteral("ambient_light"), KioskScreen::Window, {}},
        {QStringLiteral("mac_lid_sensor"), KioskScreen::Window, {}},
    };
    return rows;
}

std::unique_ptr<GuidedModule> GuidedModule::make(const QString &code)
{
    for (const Row &row : registry()) {
        if (row.code == code)
            return row.content ? std::make_unique<GuidedModule>(row.screen, row.content) : nullptr;
    }
    return nullptr;
}

QCoro::Task<MacTestOutcome> GuidedModule::run(QString code, Progress, std::stop_token stop)
{
    Q_ASSERT_X(onGuiThread(), "GuidedModule::run", "guided screens live on the GUI thread");
    if (!m_sharedStage && !m_stage)
        co_return GuidedStage::cancelledOutcome(code); // its stage is gone
    GuidedStage &stage = m_sharedStage ? GuidedStage::shared() : *m_stage;
    co_return co_await stage.present(code, m_screen, true, m_content, std::move(stop));
}
