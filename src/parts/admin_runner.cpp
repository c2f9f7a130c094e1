#include "parts/admin_runner.h"

#include "core/tool_text.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QFile>
#include <QStringDecoder>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <limits>
#include <system_error>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString scriptResource = QStringLiteral(":/scripts/verifiche-avanzate.sh");
const QString archMarker = QStringLiteral("==VELMYR arch==");
// How often a new run looks whether the older child it stopped is gone.
constexpr auto stopPollInterval = 50ms;

// Administrator runs block their thread for minutes: they get threads of their
// own, one per run however many there are, never a queue. A run that waited
// there for a thread could be waiting for the very run it is meant to stop.
QThreadPool &adminThreadPool()
{
    static QThreadPool pool;
    static const bool unbounded = [] {
        pool.setMaxThreadCount(std::numeric_limits<int>::max());
        return true;
    }();
    Q_UNUSED(unbounded);
    return pool;
}

AdminResult declined(const QString &reason)
{
    return AdminDeclined{reason};
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

bool AdminRunner::CancelToken::registerChild(std::shared_ptr<ChildProcess> child)
{
    const std::lock_guard guard(m_lock);
    if (m_cancelled)
        return false;
    m_child = std::move(child);
    return true;
}

void AdminRunner::CancelToken::cancel()
{
    std::shared_ptr<ChildProcess> child;
    {
        const std::lock_guard guard(m_lock);
        m_cancelled = true;
        child = m_child;
    }
    if (child)
        child->requestStop(); // signals only the first time the child is asked to stop
}

AdminRunner::AdminRunner() : AdminRunner(Hooks{}) {}

AdminRunner::AdminRunner(Hooks hooks) : m_hooks(std::move(hooks)) {}

AdminRunner::~AdminRunner()
{
    std::shared_ptr<ChildOfRun> current;
    {
        const std::lock_guard guard(m_runLock);
        m_closing = true;
        current = m_currentChild;
    }
    if (current)
        current->child->requestStop();
    std::unique_lock guard(m_runLock);
    m_runsEnded.wait(guard, [this] { return m_runs == 0; });
}

AdminRunner &AdminRunner::shared()
{
    static AdminRunner runner;
    return runner;
}

QStringList AdminRunner::arguments(const QString &script, const QString &prompt)
{
    return {QStringLiteral("-e"),
            QStringLiteral("on run argv"),
            QStringLiteral("-e"),
            QStringLiteral("do shell script \"/bin/sh -c \" & quoted form of (item 1 of argv) with prompt "
                           "(item 2 of argv) with administrator privileges without altering line endings"),
            QStringLiteral("-e"),
            QStringLiteral("end run"),
            script,
            prompt};
}

AdminResult AdminRunner::interpret(int status, const QString &output)
{
    if (status != 0) {
        const QString lower = output.toLower();
        for (const char *word : {"-128", "cancel", "annull", "-60005", "-60006", "not authorized"}) {
            if (lower.contains(QLatin1String(word)))
                return declined(AdminDeclined::passwordNotEntered);
        }
        return declined(AdminDeclined::checksFailed);
    }
    if (!output.contains(archMarker))
        return declined(AdminDeclined::checksFailed);
    return AdminReport::parse(output);
}

QString AdminRunner::sha256Hex(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The resources are compiled into a static library, whose registration the
// linker may leave out: register them before the first look-up.
static void registerResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(scripts);
        return true;
    }();
    Q_UNUSED(registered);
}

std::optional<QByteArray> AdminRunner::shippedScript()
{
    registerResources();
    QFile file(scriptResource);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

std::shared_ptr<ChildProcess> AdminRunner::osascriptChild(const QString &script, const QString &prompt)
{
#if defined(Q_OS_MACOS)
    return ChildProcess::create(QStringLiteral("/usr/bin/osascript"), arguments(script, prompt));
#else
    Q_UNUSED(script);
    Q_UNUSED(prompt);
    return nullptr;
#endif
}

void AdminRunner::sleepFor(Clock::duration duration)
{
    std::this_thread::sleep_for(duration);
}

QCoro::Task<AdminResult> AdminRunner::run(QString prompt, std::stop_token stop)
{
    auto token = std::make_shared<CancelToken>();
    // Runs at once when the caller has already given up.
    const std::stop_callback cancelOnStop(stop, [token] { token->cancel(); });
    {
        const std::lock_guard guard(m_runLock);
        ++m_runs;
    }
    QFuture<AdminResult> result = QtConcurrent::run(&adminThreadPool(), [this, prompt, token] {
        struct Ended {
            AdminRunner &runner;
            ~Ended() { runner.runEnded(); }
        } ended{*this};
        return runBlocking(prompt, token);
    });
    co_return co_await result;
}

void AdminRunner::runEnded()
{
    // Notified with the lock held: the destructor cannot take it, and so go,
    // before this run has let go of it.
    const std::lock_guard guard(m_runLock);
    --m_runs;
    m_runsEnded.notify_all();
}

AdminResult AdminRunner::runBlocking(const QString &prompt, const std::shared_ptr<CancelToken> &token)
{
    const std::optional<QByteArray> bytes = m_hooks.loadScript();
    if (!bytes || sha256Hex(*bytes) != m_hooks.expectedDigest)
        return declined(AdminDeclined::scriptInvalid);
    const std::optional<QString> script = strictUtf8(*bytes);
    if (!script)
        return declined(AdminDeclined::scriptInvalid);
    return runChild(*script, prompt, *token);
}

AdminResult AdminRunner::runChild(const QString &script, const QString &prompt, CancelToken &token)
{
    const std::shared_ptr<ChildProcess> child = m_hooks.launcher(script, prompt);
    if (!child)
        return declined(AdminDeclined::checksFailed);
    const std::shared_ptr<ChildOfRun> run = beginRun(child);
    if (!token.registerChild(child) || !mayLaunch(run)) {
        forget(run);
        return declined(AdminDeclined::cancelled);
    }
    try {
        child->start();
    } catch (const std::system_error &) {
        forget(run);
        return declined(AdminDeclined::checksFailed);
    }
    const ChildProcess::Result result = child->wait();
    endRun(run, result.stopRequested);
    if (result.stopRequested)
        return declined(AdminDeclined::cancelled);
    return interpret(result.exitStatus, decodeUtf8Lossy(result.output));
}

std::shared_ptr<AdminRunner::ChildOfRun> AdminRunner::beginRun(const std::shared_ptr<ChildProcess> &child)
{
    auto run = std::make_shared<ChildOfRun>();
    run->child = child;
    std::shared_ptr<ChildOfRun> previous;
    {
        const std::lock_guard guard(m_runLock);
        previous = std::exchange(m_currentChild, run);
    }
    // An older child that is not over: running, or not yet launched (its run
    // then either sees that it was replaced and never launches it, or launches
    // it already asked to stop, which ends it at once). Either way its run is
    // done with it before this one goes on.
    if (previous && !previous->done && !previous->child->hasEnded()) {
        const bool wasRunning = previous->child->isRunning();
        previous->child->requestStop();
        while (!previous->done)
            std::this_thread::sleep_for(stopPollInterval);
        if (wasRunning) {
            const std::lock_guard guard(m_runLock);
            m_lastStopTime = m_hooks.now();
        }
    }

    std::optional<Clock::time_point> lastStop;
    {
        const std::lock_guard guard(m_runLock);
        lastStop = m_lastStopTime;
    }
    if (!lastStop)
        return run;
    // Monotonic, and clamped: whatever the clock says, the wait is at most the gap.
    const Clock::duration wait =
        std::clamp<Clock::duration>(stoppedChildGap - (m_hooks.now() - *lastStop), Clock::duration::zero(),
                                    stoppedChildGap);
    if (wait > Clock::duration::zero())
        m_hooks.sleep(wait);
    return run;
}

bool AdminRunner::mayLaunch(const std::shared_ptr<ChildOfRun> &run)
{
    const std::lock_guard guard(m_runLock);
    return !m_closing && m_currentChild == run;
}

void AdminRunner::endRun(const std::shared_ptr<ChildOfRun> &run, bool stopped)
{
    if (stopped) {
        const std::lock_guard guard(m_runLock);
        m_lastStopTime = m_hooks.now();
    }
    forget(run);
}

void AdminRunner::forget(const std::shared_ptr<ChildOfRun> &run)
{
    {
        const std::lock_guard guard(m_runLock);
        if (m_currentChild == run)
            m_currentChild.reset();
    }
    run->done = true;
}
