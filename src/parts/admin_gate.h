#pragma once

#include "parts/admin_result.h"
#include "runtime/guided_stage.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

// Asks the customer whether the optional advanced checks may run, runs them
// when the customer agrees, and keeps the answer for the diagnosis: a report
// until the reset, a decline of the preflight for the next gated check only.
//
// The question is the consent screen on the guided stage; after "Continua con
// la password" the application comes to the front and a waiting screen stays
// up while macOS asks for the password and the script runs, until the result
// arrives or the customer skips. GUI thread only.
class AdminGate final : public QObject
{
    Q_OBJECT

public:
    // Runs the checks with the password dialog's text; `stop` stops the run.
    using Runner = std::function<QCoro::Task<AdminResult>(QString prompt, std::stop_token stop)>;

    // What the gate uses of the world; tests replace any of them.
    struct Hooks {
        std::function<GuidedStage &()> stage = &GuidedStage::shared;
        Runner runner = &AdminGate::runShippedScript;
        GuidedContent consentScreen = &AdminGate::makeChecksView;
        GuidedContent waitingScreen = &AdminGate::makeWaitingView;
        std::function<void()> bringToFront = &AdminGate::activateApplication;
    };

    AdminGate();
    explicit AdminGate(Hooks hooks, QObject *parent = nullptr);

    static AdminGate &shared();

    // The codes whose automatic check waits for the advanced checks.
    static const QSet<QString> &gatedCodes();

    // A report obtained by any question of this diagnosis.
    const std::optional<AdminResult> &result() const { return m_result; }
    // The preflight's answer (report or decline), or the decline of a skipped preflight.
    const std::optional<AdminResult> &preflightAnswer() const { return m_preflightAnswer; }
    // Whether a gated check has already taken the preflight's answer.
    bool preflightConsumed() const { return m_preflightConsumed; }

    // The preflight's question, under "mac_thermal", unless an answer is kept.
    QCoro::Task<> preflight(std::stop_token stop = {});
    // The preflight was skipped: a decline for the next gated check, unless an
    // answer is kept.
    void preflightSkipped();
    // The answer for a gated check: the kept report, else the preflight's
    // answer once, else the customer's. Nothing when the question was
    // dismissed or `stop` was requested.
    QCoro::Task<std::optional<AdminResult>> resultFor(QString code, std::stop_token stop = {});
    // Forgets every answer: the next diagnosis asks again.
    void reset();
    // Takes up the answers that an earlier instance of the same diagnosis kept.
    void restore(std::optional<AdminResult> result, std::optional<AdminResult> preflightAnswer,
                 bool preflightConsumed);

    // The consent screen, then the checks when the customer agrees.
    QCoro::Task<std::optional<AdminResult>> ask(QString code, std::stop_token stop = {});
    // The waiting screen while the checks run.
    QCoro::Task<std::optional<AdminResult>> runChecks(QString code, std::stop_token stop = {});

    // The two screens (advanced_checks_view.cpp).
    static QWidget *makeChecksView(const GuidedContext &context);
    static QWidget *makeWaitingView(const GuidedContext &context);

    // The outcome with which the waiting screen is closed when the result is in.
    static MacTestOutcome doneOutcome();

private:
    static QCoro::Task<AdminResult> runShippedScript(QString prompt, std::stop_token stop);
    static void activateApplication();

    const Hooks m_hooks;
    std::optional<AdminResult> m_result;
    std::optional<AdminResult> m_preflightAnswer;
    bool m_preflightConsumed = false;
};
