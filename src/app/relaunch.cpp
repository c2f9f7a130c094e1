#include "app/relaunch.h"

#include "core/localization.h"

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

QCoro::Task<> relaunch(std::shared_ptr<RelaunchWindow::Holder> window, std::function<RelaunchReadiness()> prepare,
                       RelaunchFailed failure, RelaunchSystem system)
{
    const std::stop_token abandoned = window->stopToken();
    for (int question = 0; question < kWaitQuestions && !abandoned.stop_requested(); ++question) {
        // Read anew each time: a connect meanwhile installs another hook.
        const std::function<bool()> shouldWait = relaunchShouldWait();
        if (shouldWait && shouldWait())
            co_await system.sleep(kWaitStep);
    }
    if (abandoned.stop_requested())
        co_return;
    co_await system.sleep(kSettleDelay);

    // The new instance starts only from what is on disk: while that cannot be
    // saved, this instance stays, and its link goes on sending.
    for (int attempt = 1;; ++attempt) {
        if (abandoned.stop_requested())
            co_return;
        const RelaunchReadiness readiness = prepare ? prepare() : RelaunchReadiness(true);
        if (readiness.ready)
            break;
        if (attempt == kPrepareAttempts) {
            if (failure)
                failure(RelaunchFailure{RelaunchFailure::Kind::NotSaved, readiness.problem, {}});
            co_return;
        }
        co_await system.sleep(kWaitStep);
    }
    const std::optional<QString> error =
        system.launch(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(relaunchFlag)});
    if (error) {
        if (failure)
            failure(RelaunchFailure{RelaunchFailure::Kind::NotStarted, {}, *error});
        co_return;
    }
    if (system.quit)
        system.quit();
}

} // namespace

QString RelaunchFailure::text() const
{
    if (kind == Kind::NotStarted)
        return localized("Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi "
                         "continua qui.");
    if (problem == SessionStore::SaveProblem::NoSpace)
        return localized("Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e "
                         "non c'è spazio. La diagnosi continua qui.");
    return localized("Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la "
                     "cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.");
}

std::function<bool()> &relaunchShouldWait()
{
    static std::function<bool()> hook = [] { return false; };
    return hook;
}

std::function<RelaunchReadiness()> &relaunchPrepare()
{
    static std::function<RelaunchReadiness()> hook = [] { return RelaunchReadiness(true); };
    return hook;
}

std::function<void()> &relaunchRecover()
{
    static std::function<void()> hook = [] {};
    return hook;
}

RelaunchWindow::Holder::Holder(RelaunchWindow &window, bool telling) : m_window(window), m_telling(telling)
{
    m_window.add(this);
}

RelaunchWindow::Holder::~Holder()
{
    m_window.remove(this);
}

RelaunchWindow &RelaunchWindow::shared()
{
    static RelaunchWindow window;
    return window;
}

bool RelaunchWindow::isTelling() const
{
    return !m_holders.isEmpty()
        && std::all_of(m_holders.cbegin(), m_holders.cend(), [](const Holder *holder) { return holder->m_telling; });
}

std::shared_ptr<RelaunchWindow::Holder> RelaunchWindow::relaunch()
{
    return std::make_shared<Holder>(*this, false);
}

std::shared_ptr<RelaunchWindow::Holder> RelaunchWindow::tell()
{
    return std::make_shared<Holder>(*this, true);
}

void RelaunchWindow::stopTelling()
{
    for (Holder *holder : QList<Holder *>(m_holders)) {
        if (holder->m_telling)
            holder->m_stop.request_stop();
    }
}

void RelaunchWindow::abandon()
{
    for (Holder *holder : QList<Holder *>(m_holders))
        holder->m_stop.request_stop();
}

void RelaunchWindow::add(Holder *holder)
{
    m_holders.append(holder);
    if (m_holders.size() == 1)
        emit opened();
}

void RelaunchWindow::remove(Holder *holder)
{
    m_holders.removeOne(holder);
    if (m_holders.isEmpty())
        emit closed();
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

QCoro::Task<> performRelaunch(std::function<RelaunchReadiness()> prepare, RelaunchFailed failure,
                              RelaunchSystem system)
{
    return relaunch(RelaunchWindow::shared().relaunch(), std::move(prepare), std::move(failure), std::move(system));
}

std::stop_token relaunchApp(std::function<RelaunchReadiness()> prepare, RelaunchFailed failure,
                            RelaunchSystem system)
{
    if (!prepare)
        prepare = relaunchPrepare();
    if (!failure) {
        failure = [recover = relaunchRecover()](const RelaunchFailure &) {
            if (recover)
                recover();
        };
    }
    // Open from now on: a request that comes before the relaunch's first step waits too.
    std::shared_ptr<RelaunchWindow::Holder> window = RelaunchWindow::shared().relaunch();
    const std::stop_token abandoned = window->stopToken();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window = std::move(window), prepare = std::move(prepare), failure = std::move(failure),
         system = std::move(system)]() mutable {
            relaunch(std::move(window), std::move(prepare), std::move(failure), std::move(system));
        },
        Qt::QueuedConnection);
    return abandoned;
}
