#pragma once

#include <QPixmap>
#include <QWidget>

// The page background of the guided screens: paper with a faint square grid,
// 1-point lines every 28 points starting at the top-left corner.
//
// The grid is drawn once per size (and pixel ratio) into a picture that every
// paint copies from, only where something changed: a blinking cursor above it
// costs a copy of the cursor's few pixels, not a new grid.
class BenchBackground : public QWidget
{
    Q_OBJECT

public:
    static constexpr int gridSpacing = 28;

    explicit BenchBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The grid at this widget's size and the pixel ratio of its screen, made
    // when either has changed since the last paint.
    const QPixmap &grid();

    QPixmap m_grid;
};
