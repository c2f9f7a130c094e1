#pragma once

#include <QPixmap>
#include <QWidget>

// The page background of the guided screens: paper with a faint square grid,
// 1-point lines every 28 points starting at the top-left corner.
//
// One square of the grid is drawn once (again only when the screen's pixel
// ratio changes) and laid like a tile over whatever has to be painted, and
// only there: a blinking cursor above it costs the cursor's few pixels, not a
// new grid, and no picture of the whole window is kept.
class BenchBackground : public QWidget
{
    Q_OBJECT

public:
    static constexpr int gridSpacing = 28;

    explicit BenchBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // One square of paper, its grid lines along its top and left edges, at
    // the pixel ratio of this widget's screen.
    const QPixmap &tile();

    QPixmap m_tile;
};
