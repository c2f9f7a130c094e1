#pragma once

#include "runtime/guided_frame.h"
#include "runtime/guided_stage.h"

class BenchButton;

// The advanced-checks consent screen: read-only checks with the administrator
// password, "Salta" (also the Escape key) or "Continua con la password". Return
// presses the button that has the focus, which starts on "Continua con la
// password" wherever the screen appears, and "Continua con la password" when
// no button has it.
// Finishes its context with `scelta` "salta" or "continua".
class AdvancedChecksView final : public GuidedFrame
{
    Q_OBJECT

public:
    explicit AdvancedChecksView(GuidedContext context, QWidget *parent = nullptr);

    BenchButton *skipChoice() const { return m_skip; }
    BenchButton *continueChoice() const { return m_continue; }

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    AdvancedChecksView(const GuidedContext &context, BenchButton *skip, BenchButton *proceed, QWidget *parent);

    BenchButton *m_skip;
    BenchButton *m_continue;
    bool m_shown = false;
};

// The screen shown while macOS asks for the password and the checks run. The
// gate closes it when the result is in; its "Salta" ends it as the operator's
// skip.
class AdvancedWaitingView final : public GuidedFrame
{
    Q_OBJECT

public:
    explicit AdvancedWaitingView(GuidedContext context, QWidget *parent = nullptr);

    BenchButton *skipChoice() const { return m_skip; }

private:
    AdvancedWaitingView(const GuidedContext &context, BenchButton *skip, QWidget *parent);

    BenchButton *m_skip;
};
