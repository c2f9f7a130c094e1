#pragma once

#include <QRectF>

class QWidget;

// The keyboard focus, the same on every screen. Once installed on the
// application:
// - every control that Tab reaches shows the focus while it has it: a ring in
//   the highlight colour, 3 points wide, just inside the control's edge (at
//   the disabled opacity on a disabled control);
// - on a screen that asks for it (pressFocusedButtonOnReturn), Return and
//   keypad Enter press the focused button as the space bar does;
// - a control that hides while it holds the focus leaves it with the widget
//   that holds the control, not with the next control in the chain, so that a
//   second press of the same key does nothing.
// Call it once, before the first window.
void installKeyboardFocusRule();

inline constexpr double focusRingWidth = 3;

// Return and keypad Enter press the button that has the focus inside `screen`
// as the space bar does, and never another one: a shortcut of the screen for
// those keys acts only while no button has the focus. The guided screens ask
// for it; a session screen has a default button that Return presses instead.
void pressFocusedButtonOnReturn(QWidget *screen);

// The edge the ring follows: a rounded rectangle.
struct FocusRingEdge {
    QRectF face;
    double radius = 0;
};

// A control that is not drawn as its whole rectangle says where its edge is.
class FocusRingShape
{
public:
    virtual FocusRingEdge focusRingEdge() const = 0;

protected:
    ~FocusRingShape() = default;
};

// The corner radius of the edge of a control drawn as its whole rectangle
// (6 points unless set).
void setFocusRingRadius(QWidget *control, double radius);
