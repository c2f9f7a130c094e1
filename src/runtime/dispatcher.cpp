#include "runtime/dispatcher.h"

#include "core/async_wait.h"
#include "runtime/guided_stage.h"
#include "runtime/resume_on_gui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <utility>

namespace {

// The skips of requests that cannot run.
MacTestOutcome runtimeSkip(const QString &code, const char *reason, const char *esito)
{
    return {TestStatus::Skip,
            std::nullopt,
            {{"reason", reason}, {"esito", esito}, {"metodo", TestDispatcher::methodLabel(code)}}};
}

} // namespace

// The run task of one test: how it is asked to stop, and its end, which the next
// run waits for.
struct TestDispatcher::RunTask {
    std::stop_source stop;
    bool ended = false;
    WakeUp endedWakeUp;

    QCoro::Task<> waitUntilEnded()
    {
        while (!ended)
            co_await endedWakeUp.wait();
    }

    // Marks the end of the run however its coroutine leaves.
    struct EndGuard {
        std::shared_ptr<RunTask> task;
        ~EndGuard()
        {
            task->ended = true;
            task->endedWakeUp.notify();
        }
    };
};

TestDispatcher::TestDispatcher(QString udid, Send send, ModuleFinder module,
                               std::shared_ptr<SessionPreparation> preparation, QObject *parent)
    : QObject(parent), module(std::move(module)), m_udid(std::move(udid)), m_send(std::move(send)),
      m_preparation(std::move(preparation))
{
    // Each run holds its own copy of beforeRun, and with it the preparation.
    beforeRun = [prepared = m_preparation](std::stop_token stop) {
        return waitForPreflight(prepared, std::move(stop));
    };
    skipPreparation = [prepared = m_preparation] { skipRunningPreflight(*prepared); };
}

// Destroying a dispatcher cancels nothing: its runs drop their outcomes.
TestDispatcher::~TestDispatcher() = default;

void TestDispatcher::start(const QString &code, const std::optional<JSONValue> &runId,
                           std::optional<std::int64_t> position, std::optional<std::int64_t> total)
{
    if (m_current) {
        refuse(code, runId);
        return;
    }
    setCurrent(Running{code, runId, position, total});
    const std::int64_t generation = ++m_generation;
    m_send(envelope(QStringLiteral("test_started"), code, runId));

    std::unique_ptr<MacTestModule> found = module ? module(code) : nullptr;
    if (!found) {
        if (guidedCodeSet().contains(code))
            finish(generation, runtimeSkip(code, "non_ancora_disponibile", "*.app_da_aggiornare"));
        else
            finish(generation, runtimeSkip(code, "not_implemented", "*.app_da_aggiornare"));
        return;
    }
    auto task = std::make_shared<RunTask>();
    m_task = task;
    run(this, std::move(task), std::exchange(m_stopping, nullptr), std::move(found), beforeRun, code, generation);
}

void TestDispatcher::refuse(const QString &code, const std::optional<JSONValue> &runId)
{
    sendResult(code, runId, runtimeSkip(code, "busy", "*.app_occupata"));
}

QCoro::Task<> TestDispatcher::run(QPointer<TestDispatcher> self, std::shared_ptr<RunTask> task,
                                  std::shared_ptr<RunTask> previous, std::unique_ptr<MacTestModule> module,
                                  BeforeRun beforeRun, QString code, std::int64_t generation)
{
    const RunTask::EndGuard endGuard{task};
    // A run never starts inside start(), and takes up its outcome on the GUI thread
    // whatever thread the module finished on.
    co_await ResumeOnGuiThread{.later = true};
    if (previous)
        co_await previous->waitUntilEnded();
    // The dispatcher may have gone, or the run been cancelled, while the run before
    // wound down: then nothing is asked of the preparation.
    if (task->stop.stop_requested() || !self)
        co_return;
    if (beforeRun)
        co_await beforeRun(task->stop.get_token());
    if (task->stop.stop_requested() || !self)
        co_return;

    MacTestModule::Progress progress = self->progressReporter(generation);
    const MacTestOutcome outcome = co_await module->run(code, std::move(progress), task->stop.get_token());
    co_await ResumeOnGuiThread{};
    if (self)
        self->finish(generation, outcome);
}

MacTestModule::Progress TestDispatcher::progressReporter(std::int64_t generation)
{
    // Called from any thread: the report hops to the GUI thread before it looks at
    // the dispatcher.
    return [self = QPointer<TestDispatcher>(this), generation](double progress) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, progress] {
                if (self)
                    self->reportProgress(generation, progress);
            },
            Qt::QueuedConnection);
    };
}

void TestDispatcher::finish(std::int64_t generation, const MacTestOutcome &outcome)
{
    if (generation != m_generation || !m_current)
        return;
    ++m_generation;
    const Running ended = *m_current;
    m_task.reset();
    setCurrent(std::nullopt);
    sendResult(ended.code, ended.runId, outcome);
}

void TestDispatcher::reportProgress(std::int64_t generation, double progress)
{
    if (generation != m_generation || !m_current)
        return;
    JSONObject message = envelope(QStringLiteral("test_progress"), m_current->code, m_current->runId);
    message.insert_or_assign(QStringLiteral("progress"), JSONValue::fromDouble(progress));
    m_send(message);
}

void TestDispatcher::cancel(const std::optional<QString> &code, const std::optional<JSONValue> &runId)
{
    if (skipPreparation)
        skipPreparation();
    if (m_current && (!code || *code == m_current->code)) {
        abandonTask();
        finish(m_generation, GuidedStage::cancelledOutcome(m_current->code));
        return;
    }
    const QString named = code.value_or(QString());
    sendResult(named, runId, GuidedStage::cancelledOutcome(named));
}

void TestDispatcher::skip()
{
    if (!m_current)
        return;
    abandonTask();
    finish(m_generation, GuidedStage::operatorSkipOutcome(m_current->code));
}

void TestDispatcher::stop()
{
    abandonTask();
    ++m_generation;
    setCurrent(std::nullopt);
    m_preparation->cancel();
    // The next diagnosis asks and probes afresh.
    m_preparation->reset();
}

void TestDispatcher::abandonTask()
{
    if (!m_task)
        return;
    m_task->stop.request_stop();
    m_stopping = std::exchange(m_task, nullptr);
}

void TestDispatcher::setCurrent(std::optional<Running> running)
{
    if (m_current == running)
        return;
    m_current = std::move(running);
    emit currentChanged();
}

void TestDispatcher::sendResult(const QString &code, const std::optional<JSONValue> &runId,
                                const MacTestOutcome &outcome)
{
    JSONObject raw = outcome.raw;
    raw.try_emplace(QStringLiteral("metodo"), methodLabel(code));
    JSONObject message = envelope(QStringLiteral("test_result"), code, runId);
    message.insert_or_assign(QStringLiteral("status"), testStatusText(outcome.status));
    message.insert_or_assign(QStringLiteral("measured_value"),
                             outcome.measuredValue ? JSONValue(*outcome.measuredValue) : JSONValue::null());
    message.insert_or_assign(QStringLiteral("raw"), std::move(raw));
    m_send(message);
}

JSONObject TestDispatcher::envelope(const QString &type, const QString &code,
                                    const std::optional<JSONValue> &runId) const
{
    JSONObject message{{"type", type}, {"test_code", code}, {"udid", m_udid}};
    // A run identifier is echoed only when the request had one: never as null.
    if (runId && !runId->isNull())
        message.insert_or_assign(QStringLiteral("run_id"), *runId);
    return message;
}

QCoro::Task<> TestDispatcher::waitForPreflight(std::shared_ptr<SessionPreparation> preparation, std::stop_token stop)
{
    // A stop ends the pause at once, inside the stop request: a run stopped at
    // quit, when no event loop turns again, still ends.
    while (preparation->isRunning() && !stop.stop_requested())
        co_await delay(std::chrono::milliseconds(100), stop);
}

void TestDispatcher::skipRunningPreflight(SessionPreparation &preparation)
{
    if (!preparation.isRunning())
        return;
    preparation.cancel();
    preparation.skipped();
}
