#pragma once

#include <QWidget>

// The dashed box of the trackpad's click screens, with "Fai clic qui" in its
// centre, at most 520 × 260 points. A picture only: a click anywhere over the
// screen's surface counts.
class ClickTarget final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumWidth = 520;
    static constexpr int maximumHeight = 260;

    explicit ClickTarget(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
