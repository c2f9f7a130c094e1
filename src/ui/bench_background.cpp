#include "ui/bench_background.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

BenchBackground::BenchBackground(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void BenchBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), benchPaper());
    // One path for the whole grid, stroked once; lines sit on whole pixels.
    QPainterPath grid;
    for (int x = 0; x < width(); x += gridSpacing) {
        grid.moveTo(x + 0.5, 0);
        grid.lineTo(x + 0.5, height());
    }
    for (int y = 0; y < height(); y += gridSpacing) {
        grid.moveTo(0, y + 0.5);
        grid.lineTo(width(), y + 0.5);
    }
    painter.strokePath(grid, QPen(benchGrid(), 1));
}
