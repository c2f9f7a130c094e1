#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

class QPainter;
class QVariantAnimation;

// The application's button look: a rounded face with a hard shadow 3 points
// below it. Filled: ink face, light label. Outlined: light face, ink label and
// a 1.5-point ink border.
struct BenchButtonStyle {
    bool filled = true;

    static constexpr double cornerRadius = 12;
    static constexpr double minimumFaceHeight = 50;
    static constexpr double shadowOffset = 3;
    static constexpr double outlineWidth = 1.5;
    static constexpr double disabledOpacity = 0.45;
    static constexpr int pressAnimationMs = 80; // ease-out

    QColor faceColour() const;
    QColor labelColour() const;
    QColor shadowColour() const;
    double borderWidth() const { return filled ? 0 : outlineWidth; }

    // Draws the whole button in `bounds`, whose bottom `shadowOffset` points
    // hold the shadow. `pressed` runs from 0 (up) to 1 (down: the face sits
    // where its shadow was).
    void paint(QPainter &painter, const QRectF &bounds, const QString &label, double pressed,
               bool enabled) const;
};

// Whether `control` shows the keyboard focus: it has it, or it is where its
// window sends the keys while no window of the application is active (a
// window manager may deliver the keys to a window it never activated, as it
// can to a frameless full-screen one; the keys still go to that control).
bool showsKeyboardFocus(const QWidget *control);

// Repaints `control` each time the keyboard focus moves in its window, active
// or not, so that its focus ring follows. Call again when the control is
// shown: its window's native window may have been made anew meanwhile.
void repaintOnFocusMoves(QWidget *control);

// A push button drawn with BenchButtonStyle. It takes all the width it is
// given and is at least 50 points high (plus its shadow). Disabled buttons
// keep their colours at 0.45 opacity.
class BenchButton : public QAbstractButton
{
    Q_OBJECT

public:
    // The width of the ring that shows the keyboard focus, inside the face.
    static constexpr double focusRingWidth = 3;

    explicit BenchButton(const QString &text, BenchButtonStyle style = {}, QWidget *parent = nullptr);

    BenchButtonStyle style() const { return m_style; }
    // How far down the button is drawn now (0 up, 1 pressed); animated.
    double pressProgress() const { return m_pressed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void animatePress(bool down);

    BenchButtonStyle m_style;
    double m_pressed = 0;
    QVariantAnimation *m_animation;
};
