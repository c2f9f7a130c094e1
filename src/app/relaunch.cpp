#include "app/relaunch.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QMetaObject>
#include <QProcess>

using namespace std::chrono_literals;

namespace {

constexpr int kWaitQuestions = 50;
constexpr int kPrepareAttempts = 50;
constexpr auto kWaitStep = 100ms;
constexpr auto kSettleDelay = 300ms;

std::optional<QString> startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached())
        return std::nullopt;
    return process.errorString();
}

} // namespace

std::function<bool()> &relaunchShouldWait()
{
    static std::function<bool()> hook = [] { return false; };
    return hook;
}

std::function<bool()> &relaunchPrepare()
{
    static std::function<bool()> hook = [] { return true; };
    return hook;
}

std::function<void()> &relaunchRecover()
{
    static std::function<void()> hook = [] {};
    return hook;
}

RelaunchSystem::RelaunchSystem()
    : launch(startDetached)
    , quit([] { QCoreApplication::quit(); })
    , sleep([](std::chrono::milliseconds duration) { return QCoro::sleepFor(duration); })
{
}

RelaunchSystem &RelaunchSystem::shared()
{
    static RelaunchSystem system;
    return system;
}

QCoro::Task<> performRelaunch(std::function<bool()> prepare, std::function<void(const QString &error)> failure,
                              RelaunchSystem system)
{
    for (int question = 0; question < kWaitQuestions; ++question) {
        // Read anew each time: a connect meanwhile installs another hook.
        const std::function<bool()> shouldWait = relaunchShouldWait();
        if (shouldWait && shouldWait())
            co_await system.sleep(kWaitStep);
    }
    co_await system.sleep(kSettleDelay);

    // The new instance starts only from what is on disk: while that cannot be
    // saved, this instance stays, and its link goes on sending.
    for (int attempt = 1; prepare && !prepare(); ++attempt) {
        if (attempt == kPrepareAttempts) {
            if (failure)
                failure(QStringLiteral("What the new instance needs could not be saved"));
            co_return;
        }
        co_await system.sleep(kWaitStep);
    }
    const std::optional<QString> error =
        system.launch(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(relaunchFlag)});
    if (error) {
        if (failure)
            failure(*error);
        co_return;
    }
    if (system.quit)
        system.quit();
}

void relaunchApp(std::function<bool()> prepare, std::function<void(const QString &error)> failure,
                 RelaunchSystem system)
{
    if (!prepare)
        prepare = relaunchPrepare();
    if (!failure) {
        failure = [recover = relaunchRecover()](const QString &) {
            if (recover)
                recover();
        };
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [prepare = std::move(prepare), failure = std::move(failure), system = std::move(system)] {
            performRelaunch(prepare, failure, system);
        },
        Qt::QueuedConnection);
}
