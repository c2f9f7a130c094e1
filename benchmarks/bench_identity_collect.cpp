// Identity collection: over recorded tool output of an Apple-silicon laptop
// (the parsing and the capability rules), and with the real tools and platform
// of the machine the benchmark runs on.
#include "system/mac_identity.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"

#include <benchmark/benchmark.h>

namespace {

void collectOnRecordedMac(benchmark::State &state)
{
    ScopedPlatformBackend described(FakePlatformBackend::forMac(QStringLiteral("m1-laptop")));
    const FakeToolRunner tools = FakeToolRunner::forMac(QStringLiteral("m1-laptop"));
    const CommandRunner runner = tools.runner();
    for (auto _ : state)
        benchmark::DoNotOptimize(MacIdentity::collect(runner));
}
BENCHMARK(collectOnRecordedMac);

void collectOnThisMachine(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MacIdentity::collect());
}
BENCHMARK(collectOnThisMachine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
