#pragma once

#include "checks/auto_test_module.h"
#include "runtime/guided_module.h"
#include "runtime/kiosk_control.h"
#include "runtime/mac_test_module.h"

#include <QString>

#include <memory>
#include <vector>

// The application's table from test code to module: every automatic check and
// guided test the bench can ask for, each behind the part-check gate.
namespace CheckModules {

// One row of the guided-test registry: where the test is shown and how its
// screen is built. `content` is empty while the test's screen does not exist yet.
struct GuidedRow {
    QString code;
    KioskScreen screen;
    GuidedContent content;
};

// The 19 guided tests, in catalogue order. "lcd_colors" and "backlight" are
// shown on the built-in display, the others where the window is. Each content
// builds a fresh screen, with fresh state, for every presentation.
const std::vector<GuidedRow> &guidedRegistry();

// The module of a guided code (exact, case-sensitive); null for any other code
// and for a test whose screen does not exist yet. Any thread.
std::unique_ptr<GuidedModule> makeGuided(const QString &code);

// The module of any code, behind the part-check gate; null for an unknown code
// and a guided test whose screen does not exist yet. The dispatcher's module
// finder.
std::unique_ptr<MacTestModule> moduleFor(const QString &code);

// What the automatic checks of a session read: the real system, and the
// advanced-checks answers of the shared gate.
AutoCheckSources automaticCheckSources();

} // namespace CheckModules
