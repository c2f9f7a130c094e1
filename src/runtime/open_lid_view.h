#pragma once

#include "runtime/guided_frame.h"
#include "runtime/guided_stage.h"

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

// The screen that asks to open a closed lid before a test that needs it. It
// looks at the lid every half second and, as soon as the lid is not closed
// (or can no longer be read), finishes with skip and "scelta" "aperto".
class OpenLidView final : public GuidedFrame
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds recheckInterval{500};

    explicit OpenLidView(GuidedContext context, QWidget *parent = nullptr);

    // The outcome with which the screen ends once the lid is open.
    static MacTestOutcome lidOpenedOutcome();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void recheck();

    GuidedContext m_context;
    QTimer *m_timer = nullptr;
};

// The large laptop symbol of the open-lid screen, in the accent colour.
class LaptopSymbol final : public QWidget
{
    Q_OBJECT

public:
    explicit LaptopSymbol(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
