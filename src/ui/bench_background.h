#pragma once

#include <QWidget>

// The page background of the guided screens: paper with a faint square grid,
// 1-point lines every 28 points starting at the top-left corner.
class BenchBackground : public QWidget
{
    Q_OBJECT

public:
    static constexpr int gridSpacing = 28;

    explicit BenchBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
