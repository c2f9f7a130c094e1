#include "parts/admin_gate.h"

#include "core/localization.h"
#include "parts/admin_runner.h"
#include "runtime/kiosk_window.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QMetaObject>
#include <QPointer>
#include <QPromise>
#include <QWidget>

namespace {

const QString thermalCode = QStringLiteral("mac_thermal");
const QString skippedByOperator = QStringLiteral("*.saltato_operatore");

std::optional<QString> rawText(const MacTestOutcome &outcome, const char *key)
{
    const auto found = outcome.raw.find(QString::fromLatin1(key));
    return found == outcome.raw.end() ? std::nullopt : found->second.string();
}

AdminResult passwordNotEntered()
{
    return AdminDeclined{AdminDeclined::passwordNotEntered};
}

// One run of the checks, shared by the runner task, its watcher and the
// waiting screen it is shown on.
struct ChecksRun {
    QPromise<AdminResult> promise;
    std::optional<AdminResult> value;
    std::stop_source runnerStop;
    // Set when the waiting screen ended otherwise: the watcher then closes nothing.
    bool watcherCancelled = false;
    // The finish of the waiting screen's own presentation, once it is shown.
    std::function<void(const MacTestOutcome &)> finishWaitingScreen;
};

// Closes the run's own waiting screen with "fatto" (a presentation that has
// already ended ignores it).
void closeWaitingScreen(const std::shared_ptr<ChecksRun> &run)
{
    if (!run->watcherCancelled && run->finishWaitingScreen)
        run->finishWaitingScreen(AdminGate::doneOutcome());
}

// The runner task and its watcher: awaits the checks, keeps the result, then
// closes the waiting screen.
QCoro::Task<> runAndWatch(std::shared_ptr<ChecksRun> run, AdminGate::Runner runner, QString prompt)
{
    QCoro::Task<AdminResult> checks = runner(std::move(prompt), run->runnerStop.get_token());
    const AdminResult result = co_await std::move(checks);
    run->value = result;
    run->promise.addResult(result);
    run->promise.finish();
    closeWaitingScreen(run);
}

} // namespace

AdminGate::AdminGate() : AdminGate(Hooks{}) {}

AdminGate::AdminGate(Hooks hooks, QObject *parent) : QObject(parent), m_hooks(std::move(hooks)) {}

AdminGate &AdminGate::shared()
{
    static AdminGate *gate = new AdminGate; // lives as long as the process
    return *gate;
}

const QSet<QString> &AdminGate::gatedCodes()
{
    static const QSet<QString> codes{thermalCode};
    return codes;
}

MacTestOutcome AdminGate::doneOutcome()
{
    return {TestStatus::Skip, std::nullopt, {{"scelta", "fatto"}}};
}

QCoro::Task<AdminResult> AdminGate::runShippedScript(QString prompt, std::stop_token stop)
{
    return AdminRunner::shared().run(std::move(prompt), std::move(stop));
}

void AdminGate::activateApplication()
{
    // On a Mac this activates the application, whichever one is in front.
    if (QWidget *window = KioskWindow::shared().appWindow()) {
        window->raise();
        window->activateWindow();
    }
}

QCoro::Task<> AdminGate::preflight(std::stop_token stop)
{
    if (m_result || m_preflightAnswer)
        co_return;
    QPointer<AdminGate> self(this);
    const std::optional<AdminResult> answer = co_await ask(thermalCode, std::move(stop));
    if (self && answer)
        self->m_preflightAnswer = answer;
}

void AdminGate::preflightSkipped()
{
    if (!m_result && !m_preflightAnswer)
        m_preflightAnswer = passwordNotEntered();
}

QCoro::Task<std::optional<AdminResult>> AdminGate::resultFor(QString code, std::stop_token stop)
{
    // Copies: QCoro moves from a non-const lvalue handed to co_return.
    if (m_result)
        co_return std::optional(*m_result);
    if (m_preflightAnswer && !m_preflightConsumed) {
        m_preflightConsumed = true;
        co_return std::optional(*m_preflightAnswer);
    }
    co_return co_await ask(std::move(code), std::move(stop));
}

void AdminGate::reset()
{
    m_result.reset();
    m_preflightAnswer.reset();
    m_preflightConsumed = false;
}

void AdminGate::restore(std::optional<AdminResult> result, std::optional<AdminResult> preflightAnswer,
                        bool preflightConsumed)
{
    // Only reports are kept as the result.
    m_result = result && adminReport(*result) ? std::move(result) : std::nullopt;
    m_preflightAnswer = std::move(preflightAnswer);
    m_preflightConsumed = preflightConsumed;
}

QCoro::Task<std::optional<AdminResult>> AdminGate::ask(QString code, std::stop_token stop)
{
    QPointer<AdminGate> self(this);
    const MacTestOutcome choice = co_await m_hooks.stage().present(code, KioskScreen::Window, true,
                                                                   m_hooks.consentScreen, stop);
    std::optional<AdminResult> answer;
    const std::optional<QString> chosen = rawText(choice, "scelta");
    if (chosen == QStringLiteral("continua")) {
        if (!self)
            co_return std::nullopt;
        answer = co_await self->runChecks(code, stop);
    } else if (chosen == QStringLiteral("salta") || rawText(choice, "esito") == skippedByOperator) {
        answer = passwordNotEntered();
    }

    if (stop.stop_requested() || !self)
        co_return std::nullopt;
    if (answer && adminReport(*answer))
        self->m_result = answer;
    co_return answer;
}

QCoro::Task<std::optional<AdminResult>> AdminGate::runChecks(QString code, std::stop_token stop)
{
    GuidedStage &stage = m_hooks.stage();
    m_hooks.bringToFront();

    auto run = std::make_shared<ChecksRun>();
    run->promise.start();
    runAndWatch(run, m_hooks.runner, localized("Velmyr per Mac vuole fare le verifiche avanzate in sola lettura."));

    const GuidedContent waitingScreen = [run, screen = m_hooks.waitingScreen](const GuidedContext &context) {
        run->finishWaitingScreen = context.finish;
        if (run->value) {
            // The checks ended before their screen was up: close it once it is.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [run] { closeWaitingScreen(run); },
                                      Qt::QueuedConnection);
        }
        return screen ? screen(context) : nullptr;
    };
    const MacTestOutcome outcome = co_await stage.present(code, KioskScreen::Window, false, waitingScreen, stop);

    if (rawText(outcome, "scelta") == QStringLiteral("fatto")) {
        if (run->value)
            co_return std::optional(*run->value);
        QFuture<AdminResult> result = run->promise.future();
        co_return co_await result;
    }
    // Skipped, replaced or cancelled: stop the checks, and let no late result
    // close a screen.
    run->watcherCancelled = true;
    run->runnerStop.request_stop();
    if (rawText(outcome, "esito") == skippedByOperator)
        co_return passwordNotEntered();
    co_return std::nullopt;
}
