#pragma once

#include "core/json_value.h"
#include "core/check_catalogue.h"
#include "runtime/mac_test_module.h"
#include "runtime/session_preparation.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

// Runs the bench's test requests one at a time and answers every one of them.
//
// Each run_test gets exactly one test_result: a request that cannot run now (busy,
// no module) and a cancel that names no running test are answered at once, a
// cancelled or skipped test is answered at once, and the late outcome of a cancelled
// run is dropped by a generation counter. A new run's module never starts before
// the cancelled run before it has ended. stop() ends everything without a word.
//
// Lives on the GUI thread. The catalogue of codes and the method label are static
// and usable from any thread.
class TestDispatcher final : public QObject
{
    Q_OBJECT

public:
    // The test in progress.
    struct Running {
        QString code;
        std::optional<JSONValue> runId; // echoed unchanged, whatever JSON it was
        std::optional<std::int64_t> position; // only shown: "Prova position di total"
        std::optional<std::int64_t> total;

        bool operator==(const Running &) const = default;
    };

    using Send = std::function<void(const JSONObject &message)>;
    using ModuleFinder = std::function<std::unique_ptr<MacTestModule>(const QString &code)>;
    using BeforeRun = std::function<QCoro::Task<>(std::stop_token stop)>;

    // `udid` goes into every message; `send` hands each message to the bench link;
    // `module` finds the module of a code. The defaults of the injectable functions
    // below wait for and skip `preparation`; the dispatcher and each of its runs
    // hold it, so that it stays while a run waits for it.
    TestDispatcher(QString udid, Send send, ModuleFinder module, std::shared_ptr<SessionPreparation> preparation,
                   QObject *parent = nullptr);
    ~TestDispatcher() override;

    // Finds the module of a code; none gives an honest skip.
    ModuleFinder module;
    // Awaited by every run before its module starts; a stop request means the run
    // was cancelled meanwhile.
    BeforeRun beforeRun;
    // Called at the start of every bench cancel.
    std::function<void()> skipPreparation;

    // The bench's run_test.
    void start(const QString &code, const std::optional<JSONValue> &runId = std::nullopt,
               std::optional<std::int64_t> position = std::nullopt,
               std::optional<std::int64_t> total = std::nullopt);
    // Answers a run_test that is not run here, as one that comes while a test
    // runs is answered ("busy"); the running test, if any, goes on.
    void refuse(const QString &code, const std::optional<JSONValue> &runId = std::nullopt);
    // The bench's cancel_test, with its test_code and run_id when it had them.
    void cancel(const std::optional<QString> &code, const std::optional<JSONValue> &runId);
    // The operator's skip of the running test.
    void skip();
    // The diagnosis has ended: the running test is abandoned without a result and
    // the session's preparation is cancelled. Sends nothing.
    void stop();

    const std::optional<Running> &current() const { return m_current; }
    QString udid() const { return m_udid; }

    // The catalogue's codes and method labels, as the dispatcher answers them.
    static const QStringList &automaticCodes() { return CheckCatalogue::automaticCodes(); }
    static const QStringList &guidedCodes() { return CheckCatalogue::guidedCodes(); }
    static const QSet<QString> &guidedCodeSet() { return CheckCatalogue::guidedCodeSet(); }
    static QString methodLabel(const QString &code) { return CheckCatalogue::methodLabel(code); }

    // Returns once `preparation` no longer runs (looking every 100 ms) or `stop` is
    // requested (at once, inside the request).
    static QCoro::Task<> waitForPreflight(std::shared_ptr<SessionPreparation> preparation, std::stop_token stop);
    // Cancels a running `preparation` and lets it leave its skip behind.
    static void skipRunningPreflight(SessionPreparation &preparation);

signals:
    void currentChanged();

private:
    struct RunTask;

    static QCoro::Task<> run(QPointer<TestDispatcher> self, std::shared_ptr<RunTask> task,
                             std::shared_ptr<RunTask> previous, std::unique_ptr<MacTestModule> module,
                             BeforeRun beforeRun, QString code, std::int64_t generation);
    MacTestModule::Progress progressReporter(std::int64_t generation);
    void finish(std::int64_t generation, const MacTestOutcome &outcome);
    void reportProgress(std::int64_t generation, double progress);
    void sendResult(const QString &code, const std::optional<JSONValue> &runId, const MacTestOutcome &outcome);
    JSONObject envelope(const QString &type, const QString &code, const std::optional<JSONValue> &runId) const;
    // Asks the running task to stop and keeps it for the next run to wait for.
    void abandonTask();
    void setCurrent(std::optional<Running> running);

    QString m_udid;
    Send m_send;
    std::shared_ptr<SessionPreparation> m_preparation;
    std::optional<Running> m_current;
    std::shared_ptr<RunTask> m_task;
    std::shared_ptr<RunTask> m_stopping;
    std::int64_t m_generation = 0;
};
