#pragma once

#include "ui/keyboard_focus.h"
#include "ui/theme.h"

// Draws the widgets of a test as the application draws its own: with its
// fonts, and a ring on the control that has the keyboard focus. Once, before
// the first widget.
inline void drawLikeTheApplication()
{
    registerBenchFonts();
    installKeyboardFocusRule();
}
