#include "system/child_process.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// How this class avoids signalling a process that is not ours
// ------------------------------------------------------------
// A process identifier is free for reuse as soon as its process is reaped. Every
// signal we send (the terminate signal, the delayed kill, the kill at quit) is
// therefore sent with `m_lock` held and only while `m_exited` is false. The
// thread that reaps takes `m_lock`, reaps (without blocking: only a child that
// has exited is reaped) and sets `m_exited` in the same critical section. So while `m_exited` is false under
// the lock, `m_pid` still names our own unreaped child (running or zombie; a
// signal to a zombie does nothing), and once it is true nothing is signalled.
// The delayed kill is a thread that sleeps on `m_changed` until its deadline or
// the reaping, whichever comes first, and then applies the same check.
//
// One watcher thread, started with the first child and kept for the life of the
// process, reads the pipes of all children launched by start() and reaps them:
// starting threads for each child would cost more than running a small tool.
// run() needs no other thread: its caller waits anyway, so it reads and reaps
// its own child, and nothing is handed over or woken. Either way the exit is
// seen through a process descriptor that poll() reports readable once the
// child is a zombie (Linux), or else by asking waitpid from time to time. run()
// first tries without: a short tool exits right after the end of its output
// and is reaped then, and only one that runs on gets the descriptor.
//
// Each child leads a process group of its own, whose identifier is the child's
// process identifier, and every signal goes to the whole group, so that the
// helpers a tool starts are stopped with it. The group's identifier stays ours
// for as long as its leader is unreaped, which the rule above already ensures.
// A child that was asked to stop takes its group with it: when it has ended,
// what is left of its group is killed before the child is reaped.
//
// All deadlines and waits are taken on std::chrono::steady_clock, so a change of
// the wall clock neither stretches nor cuts a time limit or a grace period.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How often a waiting thread looks at its stop predicate, and how often the
// watcher looks for the exit of a child whose pipe stays open (a descendant
// may hold it).
constexpr auto waitSlice = 100ms;
// The end of a child's output comes just before its exit: the watcher looks
// for the exit again after this pause, doubled each time up to waitSlice.
constexpr auto firstExitPause = 250us;
// How long the end of the output may lag behind the exit of the child (a
// descendant may keep the pipe open).
constexpr auto endOfDataGrace = 500ms;
// A child that is exiting closes its descriptors, which ends its output, a few
// microseconds before it becomes a zombie that can be reaped: the waiting
// thread, woken by the end of the output, nearly always runs before that. So
// once the output has ended, it gives up the processor and then looks for the
// exit, up to this many times, before it falls back on an exit descriptor
// (slower to set up than the exit takes to come): one turn is nearly always
// enough.
constexpr int exitTurns = 4;
// How often terminateAll() looks whether its children are gone.
constexpr auto quitSlice = 50ms;

// Sends `signal` to the process group that `leader` leads.
void signalGroup(pid_t leader, int signal)
{
    ::kill(-leader, signal);
}

struct Registry {
    std::mutex lock;
    // A handful at a time: looked through rather than hashed, and kept in a
    // vector whose room stays for the next child.
    std::vector<std::shared_ptr<ChildProcess>> children;
};

// Deliberately never destroyed: children that nobody waited for may still be
// running while the process ends, and destroying them would block the exit.
Registry &registry()
{
    static auto *const shared = new Registry;
    return *shared;
}

[[noreturn]] void throwSystemError(int error, const char *what)
{
    throw std::system_error(error, std::generic_category(), what);
}

void closeDescriptor(int &descriptor)
{
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// A pipe whose two ends are closed on exec, so that no other child started at
// the same moment (by us or by anybody in this process) inherits them.
bool makePipe(int ends[2])
{
#if defined(__APPLE__)
    // No pipe2() here; the short window is covered by POSIX_SPAWN_CLOEXEC_DEFAULT
    // for our own launches.
    if (::pipe(ends) != 0)
        return false;
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    return true;
#else
    return ::pipe2(ends, O_CLOEXEC) == 0;
#endif
}

// What every child is launched with is built once and then shared: the spawn
// attributes, and the file actions for each number that the pipe's write end
// has had. Building them costs system calls (glibc checks each descriptor an
// action names against the descriptor limit), a fair part of the cost of
// running a small tool; posix_spawn() only reads them, so one copy serves any
// number of launches at once. The file actions depend only on the write end's
// number, which a single open pipe holds at a time; pipes take the lowest free
// numbers, so a few entries serve every launch.

// `slot`'s object, built by `build` (which returns 0 or an error) at the first
// call that finds it empty, and kept for the life of the process. A failed
// build is not kept: the next call tries again. Returns nullptr and sets
// `error` when it fails.
template<typename T, typename Build, typename Destroy>
T *builtOnce(std::atomic<T *> &slot, Build build, Destroy destroy, int &error)
{
    if (T *const built = slot.load(std::memory_order_acquire))
        return built;
    auto *const fresh = new (std::nothrow) T;
    if (!fresh) {
        error = ENOMEM;
        return nullptr;
    }
    if ((error = build(fresh)) != 0) {
        delete fresh;
        return nullptr;
    }
    T *expected = nullptr;
    if (slot.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel))
        return fresh;
    destroy(fresh); // another thread built it meanwhile
    delete fresh;
    return expected;
}

// The child starts with no blocked signal and default dispositions, whatever
// the launching thread blocks or this process ignores, and leads a process
// group of its own, so that a stop reaches every process the tool starts.
// (With glibc, naming every signal for the default disposition is also the
// cheapest form: for a signal left out, the child asks for its disposition and
// then sets it anyway.)
int initLaunchAttributes(posix_spawnattr_t *attributes)
{
    if (const int error = posix_spawnattr_init(attributes))
        return error;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t allSignals;
    sigfillset(&allSignals);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP;
#if defined(__APPLE__)
    flags |= POSIX_SPAWN_CLOEXEC_DEFAULT; // only the three descriptors of the file actions reach the child
#endif
    int error = posix_spawnattr_setsigmask(attributes, &noSignals);
    if (error == 0)
        error = posix_spawnattr_setsigdefault(attributes, &allSignals);
    if (error == 0)
        error = posix_spawnattr_setpgroup(attributes, 0);
    if (error == 0)
        error = posix_spawnattr_setflags(attributes, flags);
    if (error != 0)
        posix_spawnattr_destroy(attributes);
    return error;
}

// Throws std::system_error when they cannot be built.
const posix_spawnattr_t &launchAttributes()
{
    static std::atomic<posix_spawnattr_t *> shared{nullptr};
    int error = 0;
    const posix_spawnattr_t *const attributes
        = builtOnce(shared, initLaunchAttributes, posix_spawnattr_destroy, error);
    if (!attributes)
        throwSystemError(error, "posix_spawnattr");
    return *attributes;
}

// Standard input from the null device, standard output and standard error to
// `writeEnd`. Our own descriptors are all close-on-exec; with glibc every other
// descriptor is closed too, which also keeps out those this process inherited
// from whoever launched it (on macOS POSIX_SPAWN_CLOEXEC_DEFAULT does that).
int initLaunchFileActions(posix_spawn_file_actions_t *actions, int writeEnd)
{
    if (const int error = posix_spawn_file_actions_init(actions))
        return error;
    int error = posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(actions, writeEnd, STDOUT_FILENO);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(actions, writeEnd, STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (error == 0)
        error = posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1);
#endif
    if (error != 0)
        posix_spawn_file_actions_destroy(actions);
    return error;
}

// The file actions of one launch whose pipe's write end is `writeEnd`: shared
// ones for the usual small numbers, its own otherwise.
class LaunchFileActions
{
public:
    // Throws std::system_error when they cannot be built.
    explicit LaunchFileActions(int writeEnd)
    {
        int error = 0;
        if (writeEnd >= 0 && std::size_t(writeEnd) < sharedCount) {
            m_actions = builtOnce(
                shared()[std::size_t(writeEnd)],
                [writeEnd](posix_spawn_file_actions_t *actions) { return initLaunchFileActions(actions, writeEnd); },
                posix_spawn_file_actions_destroy, error);
        } else if ((error = initLaunchFileActions(&m_own, writeEnd)) == 0) {
            m_actions = &m_own;
        }
        if (!m_actions)
            throwSystemError(error, "posix_spawn_file_actions");
    }
    ~LaunchFileActions()
    {
        if (m_actions == &m_own)
            posix_spawn_file_actions_destroy(&m_own);
    }
    LaunchFileActions(const LaunchFileActions &) = delete;
    LaunchFileActions &operator=(const LaunchFileActions &) = delete;

    const posix_spawn_file_actions_t *get() const { return m_actions; }

private:
    static constexpr std::size_t sharedCount = 256;
    // Deliberately never destroyed: a launch may be under way while the
    // process ends.
    static std::atomic<posix_spawn_file_actions_t *> *shared()
    {
        static auto *const actions = new std::atomic<posix_spawn_file_actions_t *>[sharedCount] {};
        return actions;
    }

    posix_spawn_file_actions_t m_own{};
    posix_spawn_file_actions_t *m_actions = nullptr;
};

// Whether `child` has exited, without reaping it.
bool hasExited(pid_t child)
{
    siginfo_t info{};
    int waited;
    do {
        waited = ::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (waited != 0 && errno == EINTR);
    // An error (nothing left to wait for) counts as an exit.
    return waited != 0 || info.si_pid == child;
}

// A descriptor that poll() reports readable once `child` has exited (and is
// still unreaped, or reaped); -1 where the system has none. Closed on exec.
int openExitDescriptor(pid_t child)
{
#if defined(__linux__) && defined(SYS_pidfd_open)
    return int(::syscall(SYS_pidfd_open, child, 0));
#else
    (void)child;
    return -1;
#endif
}

// When to look for the exit of a child that has no exit descriptor: every
// slice while its output runs (a descendant may hold the pipe), and soon after
// the output has ended, since the exit follows it closely.
class ExitLookout
{
public:
    Clock::time_point next() const { return m_next; }
    bool due() const { return Clock::now() >= m_next; }
    // The output has ended: look now.
    void lookNow() { m_next = Clock::now(); }
    // The child had not exited yet.
    void missed(bool outputRunning)
    {
        if (outputRunning) {
            m_next = Clock::now() + waitSlice;
        } else {
            m_next = Clock::now() + m_pause;
            m_pause = std::min<Clock::duration>(m_pause * 2, waitSlice);
        }
    }

private:
    Clock::duration m_pause = firstExitPause;
    Clock::time_point m_next = Clock::now();
};

// The poll() timeout that wakes at `wakeAt` (never with no value), in whole
// milliseconds rounded up.
int pollTimeout(std::optional<Clock::time_point> wakeAt)
{
    if (!wakeAt)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

int exitStatusOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return WTERMSIG(status);
    return status;
}

} // namespace

// Reads the pipe of every watched child as bytes arrive and reaps each child
// once it has exited. A child is watched from its launch until it has exited
// and its output has ended, or until wait() gives up on the output.
class ChildWatcher
{
public:
    // Started at the first use; deliberately never destroyed, like the
    // registry, since children may still run while the process ends.
    static ChildWatcher &shared()
    {
        static auto *const watcher = new ChildWatcher;
        return *watcher;
    }

    // Throws std::system_error when the watcher cannot be started.
    void watch(std::shared_ptr<ChildProcess> child)
    {
        {
            const std::lock_guard guard(m_lock);
            if (!m_thread.joinable()) {
                if (!makePipe(m_wake))
                    throwSystemError(errno, "pipe");
                ::fcntl(m_wake[0], F_SETFL, ::fcntl(m_wake[0], F_GETFL) | O_NONBLOCK);
                m_thread = std::thread(&ChildWatcher::run, this);
            }
            m_children.push_back(std::move(child));
        }
        wake();
    }

    // Makes the thread look at its children now.
    void wake()
    {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    }

private:
    struct Watched {
        std::shared_ptr<ChildProcess> child;
        bool exitSeen = false; // reported by the exit descriptor
        // Without an exit descriptor: when to look for the exit.
        ExitLookout exitLookout;
    };

    void run()
    {
        std::vector<Watched> watched;
        std::vector<pollfd> descriptors;
        for (;;) {
            {
                const std::lock_guard guard(m_lock);
                for (std::shared_ptr<ChildProcess> &child : m_children)
                    watched.push_back({std::move(child), false, ExitLookout()});
                m_children.clear();
            }

            // Look at every child: its exit, and whether it is done with.
            std::optional<Clock::time_point> wakeAt;
            for (auto it = watched.begin(); it != watched.end();) {
                ChildProcess &child = *it->child;
                const bool hasExitDescriptor = child.m_exitFd >= 0;
                if (!child.m_watchedExited && (hasExitDescriptor ? it->exitSeen : it->exitLookout.due())) {
                    if (child.reapIfExited(it->exitSeen))
                        child.m_watchedExited = true;
                    else
                        it->exitLookout.missed(child.m_watchedReading);
                }
                if ((child.m_watchedExited && !child.m_watchedReading) || child.dropRequested()) {
                    child.stopWatching();
                    it = watched.erase(it);
                    continue;
                }
                if (!child.m_watchedExited && !hasExitDescriptor)
                    wakeAt = std::min(wakeAt.value_or(it->exitLookout.next()), it->exitLookout.next());
                ++it;
            }

            descriptors.assign(1, pollfd{m_wake[0], POLLIN, 0});
            for (const Watched &entry : watched) {
                if (entry.child->m_watchedReading)
                    descriptors.push_back({entry.child->m_readFd, POLLIN, 0});
                if (!entry.child->m_watchedExited && entry.child->m_exitFd >= 0)
                    descriptors.push_back({entry.child->m_exitFd, POLLIN, 0});
            }
            if (::poll(descriptors.data(), nfds_t(descriptors.size()), pollTimeout(wakeAt)) < 0)
                continue; // interrupted: look again

            char drained[64];
            while (::read(m_wake[0], drained, sizeof drained) > 0) {
            }
            std::size_t index = 1;
            for (Watched &entry : watched) {
                ChildProcess &child = *entry.child;
                if (child.m_watchedReading && descriptors.at(index++).revents != 0
                    && !child.readAvailable()) {
                    child.endOfOutput();
                    entry.exitLookout.lookNow();
                }
                if (!child.m_watchedExited && child.m_exitFd >= 0 && descriptors.at(index++).revents != 0)
                    entry.exitSeen = true;
            }
        }
    }

    std::mutex m_lock;
    // Handed over by watch(), taken up by the thread.
    std::vector<std::shared_ptr<ChildProcess>> m_children;
    std::thread m_thread;
    int m_wake[2] = {-1, -1};
};

std::shared_ptr<ChildProcess> ChildProcess::create(const QString &executablePath,
                                                   const QStringList &arguments,
                                                   QByteArrayList environmentOverrides)
{
    return std::make_shared<ChildProcess>(Key(), executablePath, arguments, std::move(environmentOverrides));
}

ChildProcess::ChildProcess(Key, QString executablePath, QStringList arguments,
                           QByteArrayList environmentOverrides)
    : m_executablePath(std::move(executablePath))
    , m_arguments(std::move(arguments))
    , m_environmentOverrides(std::move(environmentOverrides))
{
}

ChildProcess::~ChildProcess()
{
    // The watcher holds a watched child, so a child being destroyed is no
    // longer watched: waited for, or never launched.
    release();
}

void ChildProcess::setKillDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard guard(m_lock);
    m_killDelay = delay;
}

void ChildProcess::setOutputLimit(qsizetype bytes)
{
    const std::lock_guard guard(m_lock);
    m_outputLimit = bytes;
}

void ChildProcess::launch()
{
    int output[2] = {-1, -1};
    if (!makePipe(output))
        throwSystemError(errno, "pipe");

    // The lists below live on the stack for the usual sizes: a small tool's
    // launch should not cost a string of allocations.
    const QByteArray program = QFile::encodeName(m_executablePath);
    QVarLengthArray<QByteArray, 16> argumentBytes;
    argumentBytes.reserve(m_arguments.size());
    for (const QString &argument : m_arguments)
        argumentBytes.append(argument.toUtf8());
    QVarLengthArray<char *, 16> argv;
    argv.reserve(argumentBytes.size() + 2);
    argv.append(const_cast<char *>(program.constData())); // never written to
    for (QByteArray &argument : argumentBytes)
        argv.append(argument.data());
    argv.append(nullptr);

    // Our environment as it is now, without the overridden variables, then the
    // new values: only pointers are copied, no text.
    QVarLengthArray<char *, 256> envp;
    if (!m_environmentOverrides.isEmpty()) {
        // Each override's name is measured once, not once per variable.
        struct Name {
            const char *text;
            std::size_t size;
            bool setsValue;
        };
        QVarLengthArray<Name, 4> names;
        for (const QByteArray &override : m_environmentOverrides) {
            const char *text = override.constData();
            const char *equals = static_cast<const char *>(std::memchr(text, '=', std::size_t(override.size())));
            names.append({text, std::size_t(equals ? equals - text : override.size()), equals != nullptr});
        }
        const auto overridden = [&names](const char *entry) {
            return std::any_of(names.cbegin(), names.cend(), [entry](const Name &name) {
                return entry[0] == name.text[0] && std::strncmp(entry, name.text, name.size) == 0
                    && entry[name.size] == '=';
            });
        };
        for (char **entry = environ; entry && *entry; ++entry) {
            if (!overridden(*entry))
                envp.append(*entry);
        }
        for (const Name &name : names) {
            if (name.setsValue)
                envp.append(const_cast<char *>(name.text)); // never written to
        }
        envp.append(nullptr);
    }

    // Built before the registration, so that a failure leaves nothing to undo
    // there.
    const posix_spawnattr_t *attributes = nullptr;
    std::optional<LaunchFileActions> actions;
    try {
        attributes = &launchAttributes();
        actions.emplace(output[1]);
    } catch (...) {
        closeDescriptor(output[0]);
        closeDescriptor(output[1]);
        throw;
    }

    {
        Registry &shared = registry();
        const std::lock_guard guard(shared.lock);
        shared.children.push_back(shared_from_this());
    }

    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.constData(), actions->get(), attributes, argv.data(),
                                    envp.isEmpty() ? environ : envp.data());
    closeDescriptor(output[1]);
    if (error != 0) {
        closeDescriptor(output[0]);
        unregister(this);
        throwSystemError(error, "posix_spawn");
    }

    m_readFd = output[0];
    const std::lock_guard guard(m_lock);
    m_pid = pid;
}

void ChildProcess::markLaunched()
{
    // A stop asked for between the registration and here (terminateAll() at
    // quit) found nothing to signal; honour it now. Done in one critical section
    // with the launch flag, so that a stop is signalled exactly once.
    const std::lock_guard guard(m_lock);
    m_launched = true;
    if (m_stopRequested)
        terminateLocked();
}

void ChildProcess::start()
{
    launch();
    m_exitFd = openExitDescriptor(m_pid);
    // Non-blocking, so that the watcher drains what is there and goes back to
    // poll().
    ::fcntl(m_readFd, F_SETFL, ::fcntl(m_readFd, F_GETFL) | O_NONBLOCK);
    pid_t pid = -1;
    {
        const std::lock_guard guard(m_lock);
        pid = m_pid;
        m_watched = true;
    }
    try {
        ChildWatcher::shared().watch(shared_from_this());
    } catch (...) {
        // Without the watcher nobody would reap or drain the child: end it here.
        signalGroup(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        {
            const std::lock_guard guard(m_lock);
            m_watched = false;
        }
        closeDescriptor(m_readFd);
        closeDescriptor(m_exitFd);
        unregister(this);
        throw;
    }
    markLaunched();
}

ChildProcess::Result ChildProcess::run(const std::function<bool()> &stopWhen)
{
    launch();
    markLaunched();

    // The pipe stays blocking: it is read once each time poll() finds it
    // readable, which is never more than it holds. Most tools are over by the
    // time their output ends, and are reaped then without more ado; only a
    // child that outlasts its output or its first slice gets an exit
    // descriptor, so that poll() wakes at its exit.
    ExitLookout exitLookout;
    exitLookout.missed(true);
    bool reading = true;
    bool exited = false;
    bool exitWatched = false;
    const auto watchExit = [this, &exitWatched] {
        if (!std::exchange(exitWatched, true))
            m_exitFd = openExitDescriptor(m_pid); // m_pid is written by launch() only
    };
    Clock::time_point nextQuestion = Clock::now() + waitSlice;
    Clock::time_point endOfGrace;
    for (;;) {
        if (exited && (!reading || Clock::now() >= endOfGrace))
            break;
        if (!exited && stopWhen && Clock::now() >= nextQuestion) {
            nextQuestion = Clock::now() + waitSlice;
            bool alreadyAsked = false;
            {
                const std::lock_guard guard(m_lock);
                alreadyAsked = m_stopRequested;
            }
            // Asked without the lock: the predicate is the caller's code.
            if (!alreadyAsked && stopWhen())
                requestStop();
        }

        const int exitDescriptor = m_exitFd;
        std::optional<Clock::time_point> wakeAt;
        if (exited)
            wakeAt = endOfGrace;
        else if (exitDescriptor < 0)
            wakeAt = exitLookout.next();
        if (!exited && stopWhen)
            wakeAt = std::min(wakeAt.value_or(nextQuestion), nextQuestion);
        pollfd descriptors[2];
        nfds_t count = 0;
        if (reading)
            descriptors[count++] = {m_readFd, POLLIN, 0};
        const bool pollExit = !exited && exitDescriptor >= 0;
        if (pollExit)
            descriptors[count++] = {exitDescriptor, POLLIN, 0};
        const int ready = ::poll(descriptors, count, pollTimeout(wakeAt));
        if (ready < 0)
            continue; // interrupted: look again

        const bool exitReported = pollExit && descriptors[count - 1].revents != 0;
        bool lookForExit = exitReported || (!exited && exitDescriptor < 0 && exitLookout.due());
        bool outputJustEnded = false;
        // An empty pipe that every writer has closed reports a hang-up alone:
        // that is its end, and no read is needed to learn it.
        const short readEvents = reading ? descriptors[0].revents : 0;
        if (readEvents == POLLHUP || (readEvents != 0 && !readAvailable(true))) {
            reading = false;
            endOfOutput();
            exitLookout.lookNow();
            lookForExit = !exited;
            outputJustEnded = true;
        }
        if (lookForExit) {
            if (outputJustEnded && !exitReported ? reapOnItsWayOut() : reapIfExited(exitReported)) {
                exited = true;
                // A descendant may keep the pipe open: wait only so long for the end.
                endOfGrace = Clock::now() + endOfDataGrace;
            } else {
                exitLookout.missed(reading);
                watchExit();
            }
        } else if (ready == 0 && !exited) {
            watchExit(); // a slice has passed: this one takes its time
        }
    }
    return finishWait();
}

bool ChildProcess::reapOnItsWayOut()
{
    for (int turn = 0; turn < exitTurns; ++turn) {
        ::sched_yield();
        if (reapIfExited())
            return true;
    }
    return false;
}

bool ChildProcess::readAvailable(bool once)
{
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(m_readFd, chunk, sizeof chunk);
        if (count > 0) {
            // Past the limit the pipe is still drained, so the child never
            // blocks on it, but nothing more is kept.
            const std::lock_guard guard(m_lock);
            const qsizetype room = std::max<qsizetype>(0, m_outputLimit - m_buffer.size());
            m_buffer.append(chunk, std::min(qsizetype(count), room));
            if (once)
                return true;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true; // all there is for now
        return false; // end of data; a read error ends it just the same
    }
}

void ChildProcess::endOfOutput()
{
    m_watchedReading = false;
    {
        const std::lock_guard guard(m_lock);
        m_endOfFile = true;
    }
    m_changed.notify_all();
}

bool ChildProcess::reapIfExited(bool exitSeen)
{
    {
        const std::lock_guard guard(m_lock);
        const pid_t child = m_pid;
        if (m_stopRequested) {
            // Its helpers end with it: while it is unreaped, the group is still
            // ours. The exit is made sure of first, so that the kill does not
            // cut short the grace a running child has to end on its own.
            if (!exitSeen && !hasExited(child))
                return false;
            signalGroup(child, SIGKILL);
        }
        int status = 0;
        pid_t reaped = -1;
        do {
            reaped = ::waitpid(child, &status, WNOHANG);
        } while (reaped < 0 && errno == EINTR);
        if (reaped == 0)
            return false; // still running
        // An error (nothing left to wait for) counts as an exit.
        m_exitStatus = reaped == child ? exitStatusOf(status) : -1;
        m_exited = true;
    }
    m_changed.notify_all();
    return true;
}

bool ChildProcess::dropRequested() const
{
    const std::lock_guard guard(m_lock);
    return m_dropRequested;
}

void ChildProcess::stopWatching()
{
    {
        const std::lock_guard guard(m_lock);
        m_watched = false;
    }
    m_changed.notify_all();
}

void ChildProcess::terminate()
{
    const std::lock_guard guard(m_lock);
    terminateLocked();
}

void ChildProcess::requestStop()
{
    const std::lock_guard guard(m_lock);
    if (m_stopRequested)
        return;
    m_stopRequested = true;
    terminateLocked();
}

void ChildProcess::terminateLocked()
{
    if (!m_launched || m_exited)
        return;
    signalGroup(m_pid, SIGTERM);
    if (m_killer.joinable())
        return; // a kill is already on its way, sooner than this one would be
    try {
        m_killer = std::thread(&ChildProcess::delayedKill, this, Clock::now() + m_killDelay);
    } catch (const std::system_error &) {
        // No thread to spare: the child keeps only the terminate signal (the
        // kill at quit still reaches it).
    }
}

void ChildProcess::delayedKill(Clock::time_point deadline)
{
    std::unique_lock guard(m_lock);
    if (!m_changed.wait_until(guard, deadline, [this] { return m_exited; }))
        signalGroup(m_pid, SIGKILL); // still unreaped, so still our child's group
}

void ChildProcess::killIfRunning()
{
    const std::lock_guard guard(m_lock);
    if (m_launched && !m_exited)
        signalGroup(m_pid, SIGKILL);
}

bool ChildProcess::isRunning() const
{
    const std::lock_guard guard(m_lock);
    return m_launched && !m_exited;
}

bool ChildProcess::hasEnded() const
{
    const std::lock_guard guard(m_lock);
    return m_exited;
}

bool ChildProcess::stopRequested() const
{
    const std::lock_guard guard(m_lock);
    return m_stopRequested;
}

ChildProcess::Result ChildProcess::wait()
{
    return wait(nullptr);
}

ChildProcess::Result ChildProcess::wait(const std::function<bool()> &stopWhen)
{
    {
        const std::lock_guard guard(m_lock);
        if (!m_launched)
            return {};
    }
    for (;;) {
        {
            std::unique_lock guard(m_lock);
            if (m_changed.wait_until(guard, Clock::now() + waitSlice, [this] { return m_exited; }))
                break;
            if (!stopWhen || m_stopRequested)
                continue;
        }
        // Asked without the lock: the predicate is the caller's code.
        if (stopWhen())
            requestStop();
    }
    {
        std::unique_lock guard(m_lock);
        m_changed.wait_until(guard, Clock::now() + endOfDataGrace, [this] { return m_endOfFile; });
    }
    return finishWait();
}

ChildProcess::Result ChildProcess::finishWait()
{
    // Keeps this object alive until we return, even when the registry held the
    // last other reference.
    const std::shared_ptr<ChildProcess> self = shared_from_this();

    release();
    unregister(this);

    const std::lock_guard guard(m_lock);
    return Result{m_exitStatus, m_buffer, m_stopRequested};
}

void ChildProcess::release()
{
    // Stop reading: whatever a descendant still writes is not collected, and
    // with the pipe closed it gets a broken pipe instead of blocking. The pipe
    // is closed only once the watcher has let go of it.
    {
        std::unique_lock guard(m_lock);
        if (m_watched) {
            m_dropRequested = true;
            guard.unlock();
            ChildWatcher::shared().wake();
            guard.lock();
            m_changed.wait(guard, [this] { return !m_watched; });
        }
    }
    // After the reaping no new delayed kill starts, and a pending one returns at
    // once.
    std::thread killer;
    {
        const std::lock_guard guard(m_lock);
        killer.swap(m_killer);
    }
    if (killer.joinable())
        killer.join();
    closeDescriptor(m_readFd);
    closeDescriptor(m_exitFd);
}

void ChildProcess::unregister(const ChildProcess *child)
{
    std::shared_ptr<ChildProcess> removed; // released after the registry lock
    Registry &shared = registry();
    const std::lock_guard guard(shared.lock);
    const auto found = std::find_if(shared.children.begin(), shared.children.end(),
                                    [child](const auto &entry) { return entry.get() == child; });
    if (found != shared.children.end()) {
        std::iter_swap(found, shared.children.end() - 1);
        removed = std::move(shared.children.back());
        shared.children.pop_back();
    }
}

std::size_t ChildProcess::registeredCount()
{
    Registry &shared = registry();
    const std::lock_guard guard(shared.lock);
    return shared.children.size();
}

void ChildProcess::terminateAll(std::chrono::milliseconds window)
{
    std::vector<std::shared_ptr<ChildProcess>> children;
    {
        Registry &shared = registry();
        const std::lock_guard guard(shared.lock);
        children = shared.children;
    }
    if (children.empty())
        return;

    for (const auto &child : children)
        child->requestStop();

    const auto anyRunning = [&children] {
        return std::any_of(children.begin(), children.end(),
                           [](const auto &child) { return child->isRunning(); });
    };
    const auto deadline = Clock::now() + window;
    while (Clock::now() < deadline && anyRunning())
        std::this_thread::sleep_for(quitSlice);

    for (const auto &child : children)
        child->killIfRunning();
}
