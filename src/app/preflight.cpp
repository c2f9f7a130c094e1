#include "app/preflight.h"

#include "app/power_lid_view.h"
#include "parts/admin_gate.h"
#include "parts/probe_result.h"
#include "runtime/guided_stage.h"
#include "runtime/resume_on_gui_thread.h"

Preflight::Preflight(QObject *parent)
    : QObject(parent),
      stage([]() -> GuidedStage & { return GuidedStage::shared(); }),
      power(&PowerState::current),
      lidClosed(&isLidClosed),
      advanced([](std::stop_token stop) { return AdminGate::shared().preflight(std::move(stop)); }),
      onSkip([] { AdminGate::shared().preflightSkipped(); })
{
}

Preflight::~Preflight() = default;

const std::shared_ptr<Preflight> &Preflight::sharedPointer()
{
    static const std::shared_ptr<Preflight> preflight = std::make_shared<Preflight>();
    return preflight;
}

void Preflight::start()
{
    if (m_task)
        return;
    const std::int64_t generation = ++m_generation;
    m_running = true;
    m_task = std::make_shared<std::stop_source>();
    run(this, m_task, generation);
}

void Preflight::markRun()
{
    if (m_task)
        return;
    m_task = std::make_shared<std::stop_source>();
    m_running = false;
}

void Preflight::cancel()
{
    ++m_generation;
    if (m_task)
        m_task->request_stop();
    m_task.reset();
    m_running = false;
}

void Preflight::skipped()
{
    if (onSkip)
        onSkip();
}

void Preflight::reset()
{
    AdminGate::shared().reset();
    ProbeResult::resetCache();
}

bool Preflight::needsChargerAndLid(const PowerState &power, std::optional<bool> lidClosed)
{
    return power.hasBattery && (power.onAC == false || lidClosed == true);
}

QCoro::Task<> Preflight::run(QPointer<Preflight> self, std::shared_ptr<std::stop_source> task,
                             std::int64_t generation)
{
    co_await ResumeOnGuiThread{.later = true};
    const std::stop_token stop = task->get_token();
    if (!self || stop.stop_requested())
        co_return;

    if (needsChargerAndLid(self->power(), self->lidClosed())) {
        // Ready or "Continua lo stesso": either way the preflight goes on.
        co_await self->stage().present(
            screenCode, KioskScreen::Window, false,
            [](const GuidedContext &context) -> QWidget * { return new PowerLidView(context); }, stop);
    }
    if (self && !stop.stop_requested()) {
        // A copy: the step may outlast a replacement of the field.
        const auto advancedStep = self->advanced;
        co_await advancedStep(stop);
    }
    // A cancelled run that winds down late leaves a newer run's flag alone.
    if (self && self->m_generation == generation)
        self->m_running = false;
}
