// The application's start-up as a person meets it: the built executable, from
// the moment the process is started to the moment its code screen is first
// drawn, and its peak resident memory by then. Beside it, in the same run and
// alternating with it, a bare Qt Widgets program built with the same flags that
// shows one window of the same size holding one label. "ratio" is the
// application's median time over the bare window's, "memory_ratio" its median
// peak resident memory over the bare window's at the first paint, and
// "memory_ratio_1s" the same one second later, once what the application does
// after its first paint has run; "app_idle_cpu_ms" and "bare_idle_cpu_ms" are
// the CPU time each process spends in that second, in which the window only
// waits for a person (these three on Linux, from /proc).
//
// Both run on the offscreen platform. The application starts as on a first
// launch: an empty data folder (no saved session) and no test host in its
// environment, so it reads the Mac's identity before it shows the code screen,
// as it always does. Each program writes "shown" once its screen is drawn
// (shown_report.h) and is then asked to quit with SIGTERM.
#include "side_by_side.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__linux__)
#include <dirent.h>
#include <fstream>
#endif

extern char **environ;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto shownDeadline = 60s;
constexpr auto quitDeadline = 10s;

// How long after the first paint the second peak is read.
constexpr auto settleTime = 1s;

struct Launch {
    double seconds = 0;
    double peakMiB = 0;       // at the first paint
    double settledPeakMiB = 0; // settleTime later
    double idleCpuMs = 0;     // CPU time spent between the two
    std::string error; // empty when the program showed its screen
};

// This process's environment for a child: offscreen, its data and settings in
// `home`, asked for the "shown" line, and without a test host.
std::vector<std::string> childEnvironment(const QTemporaryDir &home)
{
    const std::vector<std::string> replaced = {"QT_QPA_PLATFORM=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                                               "VELMYR_REPORT_SHOWN=", "XCTestConfigurationFilePath="};
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        bool drop = false;
        for (const std::string &prefix : replaced)
            drop = drop || variable.starts_with(prefix);
        if (!drop)
            environment.push_back(variable);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("XDG_DATA_HOME=" + home.filePath(QStringLiteral("data")).toStdString());
    environment.push_back("XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString());
    environment.push_back("VELMYR_REPORT_SHOWN=1");
    return environment;
}

// Reads the child's standard output until the "shown" line, the end of the
// output or the deadline.
bool waitForShown(int output)
{
    QByteArray received;
    const auto deadline = Clock::now() + shownDeadline;
    while (!received.contains("shown\n")) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd ready{output, POLLIN, 0};
        if (::poll(&ready, 1, int(left.count())) < 0 && errno != EINTR)
            return false;
        if (!(ready.revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[256];
        const ssize_t count = ::read(output, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        received.append(buffer, count);
    }
    return true;
}

#if defined(__linux__)
// The child's peak resident set so far, from /proc. The rusage of a reaped
// child is no use here: Linux carries the parent's peak into a spawned child
// at exec, so a small child would report at least this benchmark's own size.
std::optional<double> livePeakMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024; // kB
    }
    return std::nullopt;
}

// The CPU time all the child's threads have spent so far, in milliseconds,
// from the scheduler's own count (nanoseconds).
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double nanoseconds = 0;
    if (DIR *folder = ::opendir(tasks.c_str())) {
        while (const dirent *entry = ::readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            if (schedstat >> onCpu)
                nanoseconds += onCpu;
        }
        ::closedir(folder);
    }
    return nanoseconds / 1e6;
}
#endif

// Asks the child to quit, kills it if it does not within the deadline, and
// reaps it; returns its resource usage.
rusage stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    rusage usage{};
    int status = 0;
    const auto deadline = Clock::now() + quitDeadline;
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    return usage;
}

Launch launch(const char *program)
{
    Launch result;
    QTemporaryDir home;
    std::vector<std::string> environment = childEnvironment(home);
    std::vector<char *> envp;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string name(program);
    char *argv[] = {name.data(), nullptr};

    int output[2];
    if (::pipe(output) != 0) {
        result.error = "no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        result.error = std::string("cannot start ") + program + ": " + std::strerror(spawned);
        return result;
    }

    const bool shown = waitForShown(output[0]);
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
#if defined(__linux__)
    const std::optional<double> peak = livePeakMiB(pid);
    const double cpuAtShown = cpuMs(pid);
    if (shown)
        std::this_thread::sleep_for(settleTime);
    const std::optional<double> settledPeak = livePeakMiB(pid);
    result.idleCpuMs = cpuMs(pid) - cpuAtShown;
#endif
    const rusage usage = stop(pid);
    ::close(output[0]);
#if defined(__linux__)
    (void)usage;
    result.peakMiB = peak.value_or(0);
    result.settledPeakMiB = settledPeak.value_or(0);
#elif defined(__APPLE__)
    result.peakMiB = double(usage.ru_maxrss) / (1024 * 1024); // bytes
#else
    result.peakMiB = double(usage.ru_maxrss) / 1024; // kB
#endif
    if (!shown)
        result.error = std::string(program) + " did not report its screen";
    return result;
}

void startUpOverBareWindow(benchmark::State &state)
{
    // One untimed start of each, so that neither alone pays for a cold disk cache.
    for (const char *program : {VELMYR_APP_EXECUTABLE, VELMYR_BARE_WINDOW_EXECUTABLE}) {
        if (const Launch warm = launch(program); !warm.error.empty()) {
            state.SkipWithError(warm.error.c_str());
            return;
        }
    }
    std::vector<double> appSeconds, bareSeconds, appPeak, barePeak, appSettled, bareSettled, appIdle, bareIdle;
    int run = 0;
    for (auto _ : state) {
        // Alternate which goes first, so that neither always finds the other's leftovers.
        Launch app, bare;
        if (run++ % 2 == 0) {
            app = launch(VELMYR_APP_EXECUTABLE);
            bare = launch(VELMYR_BARE_WINDOW_EXECUTABLE);
        } else {
            bare = launch(VELMYR_BARE_WINDOW_EXECUTABLE);
            app = launch(VELMYR_APP_EXECUTABLE);
        }
        if (!app.error.empty() || !bare.error.empty()) {
            state.SkipWithError((app.error.empty() ? bare.error : app.error).c_str());
            break;
        }
        appSeconds.push_back(app.seconds);
        bareSeconds.push_back(bare.seconds);
        appPeak.push_back(app.peakMiB);
        barePeak.push_back(bare.peakMiB);
        appSettled.push_back(app.settledPeakMiB);
        bareSettled.push_back(bare.settledPeakMiB);
        appIdle.push_back(app.idleCpuMs);
        bareIdle.push_back(bare.idleCpuMs);
    }
    if (state.error_occurred())
        return;
    // Medians: one start slowed by something else on the machine does not
    // move them.
    const double app = median(appSeconds), bare = median(bareSeconds);
    const double appMiB = median(appPeak), bareMiB = median(barePeak);
    state.counters["ratio"] = bare > 0 ? app / bare : 0;
    state.counters["app_ms"] = 1000 * app;
    state.counters["bare_ms"] = 1000 * bare;
    state.counters["memory_ratio"] = bareMiB > 0 ? appMiB / bareMiB : 0;
    state.counters["app_peak_MiB"] = appMiB;
    state.counters["bare_peak_MiB"] = bareMiB;
#if defined(__linux__)
    const double appSettledMiB = median(appSettled), bareSettledMiB = median(bareSettled);
    state.counters["memory_ratio_1s"] = bareSettledMiB > 0 ? appSettledMiB / bareSettledMiB : 0;
    state.counters["app_peak_1s_MiB"] = appSettledMiB;
    state.counters["bare_peak_1s_MiB"] = bareSettledMiB;
    state.counters["app_idle_cpu_ms"] = median(appIdle);
    state.counters["bare_idle_cpu_ms"] = median(bareIdle);
#endif
}
BENCHMARK(startUpOverBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

} // namespace

BENCHMARK_MAIN();
