// One run of "/bin/true" through the command runner, next to a bare posix_spawn
// of the same program that reads its output pipe to the end and reaps it. Both
// legs run batch by batch in the same run, swapping places every iteration;
// "ratio" compares their wall time, "cpu_ratio" is the median over the
// iterations of the CPU time this process spent on ours over the bare one (all
// its threads), and "cpu_ratio_of_sums" the same from the totals.
#include "side_by_side.h"
#include "system/command_runner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const char program[] = "/bin/true";

// The baseline: spawn, drain the pipe, reap. No threads, no time limit.
bool bareSpawn()
{
    int output[2];
    if (::pipe(output) != 0)
        return false;
    ::fcntl(output[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(output[1], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char chunk[4096];
    while (spawned == 0 && (::read(output[0], chunk, sizeof chunk) > 0 || errno == EINTR)) {
    }
    ::close(output[0]);
    int status = 0;
    while (spawned == 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return spawned == 0;
}

double processCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void runTrueOverBareSpawn(benchmark::State &state)
{
    constexpr int batch = 20;
    enum Leg { Ours, Bare };
    SideBySide<2> legs;
    double cpu[2] = {0, 0};
    // Per iteration, each leg's CPU time; the legs swap places every
    // iteration, so neither always runs right after the other's children.
    std::vector<double> cpuRatios;
    bool oursFirst = true;
    for (auto _ : state) {
        double legCpu[2] = {0, 0};
        legs.start();
        for (const Leg leg : oursFirst ? std::array{Ours, Bare} : std::array{Bare, Ours}) {
            const double mark = processCpuSeconds();
            for (int i = 0; i < batch; ++i) {
                if (leg == Ours)
                    benchmark::DoNotOptimize(runCommand(QString::fromLatin1(program), {}, std::nullopt, {}));
                else
                    benchmark::DoNotOptimize(bareSpawn());
            }
            legs.lap(leg);
            legCpu[leg] = processCpuSeconds() - mark;
            cpu[leg] += legCpu[leg];
        }
        oursFirst = !oursFirst;
        if (legCpu[Bare] > 0)
            cpuRatios.push_back(legCpu[Ours] / legCpu[Bare]);
    }
    const double runs = double(state.iterations()) * batch;
    state.counters["ratio"] = legs.ratio(Ours, Bare);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["cpu_ratio_of_sums"] = cpu[Bare] > 0 ? cpu[Ours] / cpu[Bare] : 0;
    state.counters["ours_cpu_us"] = 1e6 * cpu[Ours] / runs;
    state.counters["bare_cpu_us"] = 1e6 * cpu[Bare] / runs;
    state.counters["ours_us"] = 1e6 * legs.seconds(Ours) / runs;
    state.counters["bare_us"] = 1e6 * legs.seconds(Bare) / runs;
}
BENCHMARK(runTrueOverBareSpawn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
