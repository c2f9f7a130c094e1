#pragma once

#include "app/kiosk_control.h"
#include "runtime/guided_stage.h"
#include "runtime/mac_test_module.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

// A guided test: its screen, shown full screen on the guided stage; the
// outcome is the one the screen finishes with (or the stage's skip).
class GuidedModule final : public MacTestModule
{
public:
    // One row of the registry: where the test is shown and how its screen is
    // built. `content` is empty while the test's screen does not exist yet.
    struct Row {
        QString code;
        KioskScreen screen;
        GuidedContent content;
    };

    // `stage` null: the shared stage.
    GuidedModule(KioskScreen screen, GuidedContent content, GuidedStage *stage = nullptr);

    // The 19 guided tests, in catalogue order. "lcd_colors" and "backlight"
    // are shown on the built-in display, the others where the window is. Each
    // content builds a fresh screen, with fresh state, for every presentation.
    static const std::vector<Row> &registry();

    // The module of a guided code (exact, case-sensitive); null for any other
    // code and for a test whose screen does not exist yet. Any thread.
    static std::unique_ptr<GuidedModule> make(const QString &code);

    KioskScreen screen() const { return m_screen; }

    // Presents the screen and returns its outcome; `progress` is never called.
    QCoro::Task<MacTestOutcome> run(QString code, Progress progress, std::stop_token stop) override;

private:
    KioskScreen m_screen;
    GuidedContent m_content;
    QPointer<GuidedStage> m_stage;
    bool m_sharedStage;
};
