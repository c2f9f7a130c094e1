#include "ui/bench_background.h"

#include "ui/theme.h"

#include <QPaintEvent>
#include <QPainter>

BenchBackground::BenchBackground(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    // Every paint covers what it is asked to with opaque paper: nothing needs
    // to be erased beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap &BenchBackground::tile()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_tile.isNull() && m_tile.devicePixelRatio() == ratio)
        return m_tile;
    m_tile = QPixmap(QSize(gridSpacing, gridSpacing) * ratio);
    m_tile.setDevicePixelRatio(ratio);
    m_tile.fill(benchPaper());
    QPainter painter(&m_tile);
    // The lines sit on whole pixels, as in a grid drawn in one piece.
    painter.setPen(QPen(benchGrid(), 1));
    painter.drawLine(QPointF(0.5, 0), QPointF(0.5, gridSpacing));
    painter.drawLine(QPointF(0, 0.5), QPointF(gridSpacing, 0.5));
    return m_tile;
}

void BenchBackground::paintEvent(QPaintEvent *event)
{
    const QPixmap &square = tile();
    QPainter painter(this);
    // Only the rectangles asked for, each starting at its own place in the
    // grid, so that the squares line up with the widget's corner.
    for (const QRect &rect : event->region())
        painter.drawTiledPixmap(rect, square, QPoint(rect.x() % gridSpacing, rect.y() % gridSpacing));
}
