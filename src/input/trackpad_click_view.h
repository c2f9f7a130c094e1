#pragma once

#include "input/click_target.h"
#include "input/click_tracker.h"
#include "input/trackpad_frame.h"

#include <functional>

class QLabel;
class StatusPill;

// The trackpad click test: three clicks pressed on the trackpad, the
// two-finger click noted when made.
class TrackpadClickView final : public TrackpadFrame
{
    Q_OBJECT

public:
    // `clicks` as this Mac starts it (ClickTracker::forThisMac()); `tapToClick`
    // reads the tap-to-click setting now.
    TrackpadClickView(GuidedContext context, ClickTracker clicks, QWidget *parent = nullptr,
                      CommandRunner runner = systemCommandRunner(),
                      std::function<bool()> tapToClick = nullptr);

    const ClickTracker &clicks() const { return m_clicks; }
    bool done() const { return m_done; }
    StatusPill *countPill() const { return m_countPill; }
    StatusPill *secondaryPill() const { return m_secondaryPill; }
    QLabel *tapToClickWarning() const { return m_tapWarning; }

    void recordClick(double timestamp, bool fromTrackpad);
    void recordSecondaryClick();
    void recordPressure(int stage, double timestamp);
    void declareFault();

private:
    void finishIfDone();
    void end(bool declared);
    void refresh();

    GuidedContext m_context;
    ClickTracker m_clicks;
    bool m_done = false;
    CommandRunner m_runner;
    std::function<bool()> m_tapToClick;
    StatusPill *m_countPill;
    QLabel *m_tapWarning;
    StatusPill *m_secondaryPill;
};
