#include "ui/bench_background.h"

#include "ui/theme.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

BenchBackground::BenchBackground(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    // Every paint covers what it is asked to with opaque paper: nothing needs
    // to be erased beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap &BenchBackground::grid()
{
    const qreal ratio = devicePixelRatioF();
    if (m_grid.deviceIndependentSize().toSize() == size() && m_grid.devicePixelRatio() == ratio)
        return m_grid;
    m_grid = QPixmap((QSizeF(size()) * ratio).toSize());
    m_grid.setDevicePixelRatio(ratio);
    if (m_grid.isNull())
        return m_grid;
    m_grid.fill(benchPaper());
    QPainter painter(&m_grid);
    // One path for the whole grid, stroked once; lines sit on whole pixels.
    QPainterPath lines;
    for (int x = 0; x < width(); x += gridSpacing) {
        lines.moveTo(x + 0.5, 0);
        lines.lineTo(x + 0.5, height());
    }
    for (int y = 0; y < height(); y += gridSpacing) {
        lines.moveTo(0, y + 0.5);
        lines.lineTo(width(), y + 0.5);
    }
    painter.strokePath(lines, QPen(benchGrid(), 1));
    return m_grid;
}

void BenchBackground::paintEvent(QPaintEvent *event)
{
    const QPixmap &picture = grid();
    if (picture.isNull())
        return;
    QPainter painter(this);
    // Only the rectangles asked for: a source rectangle in the picture's own
    // pixels, a target in this widget's.
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect &rect : event->region()) {
        const QRectF source(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio);
        painter.drawPixmap(QRectF(rect), picture, source);
    }
}
