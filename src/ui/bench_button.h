#pragma once

#include "ui/keyboard_focus.h"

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

// A push button drawn with BenchButtonStyle. It takes all the width it is
// given and is at least 50 points high (plus its shadow). Disabled buttons
// keep their colours at 0.45 opacity. A button disabled while it has the
// keyboard focus keeps it (Qt would hand it to the next control, another
// action): a key pressed meanwhile does nothing, and once enabled again the
// button has the focus as before.
class BenchButton : public QAbstractButton, public FocusRingShape
{
    Q_OBJECT

public:
    explicit BenchButton(const QString &text, BenchButtonStyle style = {}, QWidget *parent = nullptr);

    BenchButtonStyle style() const { return m_style; }
    // How far down the button is drawn now (0 up, 1 pressed); animated.
    double pressProgress() const { return m_pressed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The face, where it is drawn now.
    FocusRingEdge focusRingEdge() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void animatePress(bool down);

    BenchButtonStyle m_style;
    double m_pressed = 0;
    QVariantAnimation *m_animation;
};
