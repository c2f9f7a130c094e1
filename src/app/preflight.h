#pragma once

#include "runtime/power_state.h"
#include "runtime/session_preparation.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class GuidedStage;

// Prepares the Mac once per session before the bench's first test: on a laptop
// off its charger or with its lid closed it first asks, on the guided stage, to
// connect the charger and keep the lid open; then it asks the advanced-checks
// question ahead of time, so that it comes at the start of the diagnosis. Test
// runs wait while it runs; a bench cancel skips it; the session's end cancels it,
// which lets the next session prepare again. GUI thread only.
class Preflight final : public QObject, public SessionPreparation
{
    Q_OBJECT

public:
    explicit Preflight(QObject *parent = nullptr);
    ~Preflight() override;

    // The process-wide preflight, and the pointer that holds it.
    static Preflight &shared() { return *sharedPointer(); }
    static const std::shared_ptr<Preflight> &sharedPointer();

    // Where the charger-and-lid screen is shown (the shared stage).
    std::function<GuidedStage &()> stage;
    // The power sources (PowerState::current) and the lid (isLidClosed).
    std::function<PowerState()> power;
    std::function<std::optional<bool>()> lidClosed;
    // The advanced-checks step; a stop request means the preflight was cancelled.
    std::function<QCoro::Task<>(std::stop_token stop)> advanced;
    // What a skipped preflight leaves behind.
    std::function<void()> onSkip;

    // Runs the preflight unless one runs or has run since the last cancel.
    void start();
    // Whether a preflight has run to its end since the last cancel.
    bool hasRun() const { return m_task && !m_running; }
    // An earlier instance of the same diagnosis ran it: start() does nothing
    // until the next cancel.
    void markRun();
    // Ends a running preflight at once (its screen ends as cancelled and the
    // advanced step is told to stop) and allows the next start.
    void cancel() override;
    bool isRunning() const override { return m_running; }
    void skipped() override;
    // Forgets the session's advanced-checks answers and the probe's result.
    void reset() override;

    // Whether the charger-and-lid screen is needed: a laptop off its charger or
    // with its lid closed. Unknown readings count as connected and open.
    static bool needsChargerAndLid(const PowerState &power, std::optional<bool> lidClosed);

    // The stage code of the charger-and-lid screen; it never reaches the bench.
    static inline const QString screenCode = QStringLiteral("preflight_power");

private:
    static QCoro::Task<> run(QPointer<Preflight> self, std::shared_ptr<std::stop_source> task,
                             std::int64_t generation);

    // Set from a start until the next cancel, also once the run has ended.
    std::shared_ptr<std::stop_source> m_task;
    std::int64_t m_generation = 0;
    bool m_running = false;
};
