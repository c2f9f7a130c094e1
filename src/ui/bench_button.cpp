#include "ui/bench_button.h"

#include "ui/theme.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

QColor BenchButtonStyle::faceColour() const
{
    return filled ? benchInk() : benchSurface();
}

QColor BenchButtonStyle::labelColour() const
{
    return filled ? benchOnInk() : benchInk();
}

QColor BenchButtonStyle::shadowColour() const
{
    if (filled)
        return QColor(20, 41, 31);
    QColor shadow = benchInk();
    shadow.setAlphaF(0.25);
    return shadow;
}

void BenchButtonStyle::paint(QPainter &painter, const QRectF &bounds, const QString &label, double pressed,
                             bool enabled) const
{
    if (!enabled) {
        // The whole button, shadow and face together, at reduced opacity.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        QImage layer((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            paint(layerPainter, QRectF(QPointF(0, 0), bounds.size()), label, pressed, true);
        }
        painter.save();
        painter.setOpacity(painter.opacity() * disabledOpacity);
        painter.drawImage(bounds.topLeft(), layer);
        painter.restore();
        return;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const double drop = shadowOffset * pressed;
    const QRectF face(bounds.left(), bounds.top() + drop, bounds.width(), bounds.height() - shadowOffset);
    QPainterPath shape;
    shape.addRoundedRect(face, cornerRadius, cornerRadius);

    // The shadow stays where an unpressed face would cast it; a pressed face covers it.
    QPainterPath shadow;
    shadow.addRoundedRect(face.translated(0, shadowOffset - drop), cornerRadius, cornerRadius);
    painter.fillPath(shadow, shadowColour());
    painter.fillPath(shape, faceColour());
    if (borderWidth() > 0) {
        // Stroked inside the face, as an inset border.
        const double inset = borderWidth() / 2;
        QPainterPath border;
        border.addRoundedRect(face.adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                              cornerRadius - inset);
        painter.strokePath(border, QPen(benchInk(), borderWidth()));
    }

    painter.setFont(archivoFont(18, 700));
    painter.setPen(labelColour());
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, label);
    painter.restore();
}

BenchButton::BenchButton(const QString &text, BenchButtonStyle style, QWidget *parent)
    : QAbstractButton(parent), m_style(style), m_animation(new QVariantAnimation(this))
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation->setDuration(BenchButtonStyle::pressAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pressed = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
}

void BenchButton::animatePress(bool down)
{
    m_animation->stop();
    m_animation->setStartValue(m_pressed);
    m_animation->setEndValue(down ? 1.0 : 0.0);
    m_animation->start();
}

QSize BenchButton::sizeHint() const
{
    const QFontMetrics metrics(archivoFont(18, 700));
    const int labelWidth = metrics.horizontalAdvance(text()) + 2 * 24;
    const int height = int(std::ceil(std::max<double>(BenchButtonStyle::minimumFaceHeight, metrics.height())
                                     + BenchButtonStyle::shadowOffset));
    return {labelWidth, height};
}

QSize BenchButton::minimumSizeHint() const
{
    return sizeHint();
}

FocusRingEdge BenchButton::focusRingEdge() const
{
    const double drop = BenchButtonStyle::shadowOffset * m_pressed;
    return {QRectF(0, drop, width(), height() - BenchButtonStyle::shadowOffset), BenchButtonStyle::cornerRadius};
}

bool BenchButton::focusNextPrevChild(bool next)
{
    // Qt asks a control it is disabling, while it has the focus, to pass the
    // focus on; a disabled button keeps it instead. Tab from here reaches its
    // parent, which moves the focus as usual.
    if (!isEnabled() && isVisible() && window()->focusWidget() == this)
        return true;
    return QAbstractButton::focusNextPrevChild(next);
}

void BenchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_style.paint(painter, rect(), text(), m_pressed, isEnabled());
}
