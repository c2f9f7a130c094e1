// One full run of the twelve automatic checks of an Apple-silicon laptop, its
// tools answered from recorded output. "tools" runs each recorded tool as a
// real child ("/bin/cat" of its recorded output), so the split shows where a
// run's time goes: "ratio" is the whole run over its bare baseline, the same
// tool calls made alone; "checks_ms_per_run" is what parsing and the verdicts
// add. "parsing" answers the tools from memory: the checks' own cost.
#include "checks/auto_test_module.h"
#include "checks/check_facts.h"
#include "core/check_catalogue.h"
#include "side_by_side.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString mac = QStringLiteral("m1-laptop");

// "path arg1 arg2 ..." of every recorded tool, and the file of its output.
QHash<QString, QString> recordedOutputFiles()
{
    QFile file(QStringLiteral(VELMYR_FIXTURES_DIR "/macs/%1.json").arg(mac));
    QHash<QString, QString> files;
    if (!file.open(QIODevice::ReadOnly))
        return files;
    const QJsonArray tools = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("tools")).toArray();
    for (const QJsonValue &tool : tools) {
        QStringList line{tool[QStringLiteral("path")].toString()};
        for (const QJsonValue &argument : tool[QStringLiteral("arguments")].toArray())
            line << argument.toString();
        files.insert(line.join(u' '), QStringLiteral(VELMYR_FIXTURES_DIR "/") + tool[QStringLiteral("fixture")].toString());
    }
    return files;
}

// The automatic codes that this module answers (the replaced-parts check has
// a module of its own).
QStringList checkedCodes()
{
    QStringList codes = CheckCatalogue::automaticCodes();
    codes.removeAll(QStringLiteral("mac_parts"));
    return codes;
}

AdminResult declined()
{
    return AdminDeclined{QStringLiteral("password_non_inserita")};
}

struct Fixture {
    std::shared_ptr<FakePlatformBackend> platform = FakePlatformBackend::forMac(mac);
    QTemporaryDir root;
    QHash<QString, QString> outputs = recordedOutputFiles();

    Fixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("Users/anna"));
        QDir(root.path()).mkpath(diagnosticReportsFolder.mid(1));
    }

    AutoCheckSources sources(CommandRunner runner) const
    {
        AutoCheckSources sources;
        sources.runner = std::move(runner);
        sources.files = localFileSystem(root.path());
        sources.storageHealthLog = nullptr; // no probe run of the benchmark program
        return sources;
    }

    // A recorded tool as a real child process.
    std::optional<QString> runRecorded(const QString &path, const QStringList &arguments,
                                       std::optional<std::chrono::milliseconds> limit, std::stop_token stop) const
    {
        const QString file = outputs.value((QStringList{path} + arguments).join(u' '));
        if (file.isEmpty())
            return std::nullopt;
        return runCommand(QStringLiteral("/bin/cat"), {file}, limit, stop);
    }
};

void runAll(const AutoCheckSources &sources)
{
    for (const QString &code : checkedCodes())
        benchmark::DoNotOptimize(AutoTestModule::check(code, declined(), sources));
}

void parsing(benchmark::State &state)
{
    Fixture fixture;
    ScopedPlatformBackend described(fixture.platform);
    const FakeToolRunner tools = FakeToolRunner::forMac(mac);
    const AutoCheckSources sources = fixture.sources(tools.runner());
    for (auto _ : state)
        runAll(sources);
}
BENCHMARK(parsing)->Unit(benchmark::kMillisecond);

void tools(benchmark::State &state)
{
    Fixture fixture;
    ScopedPlatformBackend described(fixture.platform);

    // The calls of one run, in order, for the bare baseline.
    QList<std::pair<QString, QStringList>> calls;
    double toolSeconds = 0;
    const CommandRunner timed = [&](const QString &path, const QStringList &arguments,
                                    std::optional<std::chrono::milliseconds> limit, std::stop_token stop) {
        const auto start = std::chrono::steady_clock::now();
        auto output = fixture.runRecorded(path, arguments, limit, stop);
        toolSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        calls.append({path, arguments});
        return output;
    };
    const AutoCheckSources sources = fixture.sources(timed);

    enum Leg { Run, BareTools };
    SideBySide<2> legs;
    for (auto _ : state) {
        calls.clear();
        legs.start();
        runAll(sources);
        legs.lap(Run);
        for (const auto &[path, arguments] : calls)
            benchmark::DoNotOptimize(fixture.runRecorded(path, arguments, std::chrono::seconds(30), {}));
        legs.lap(BareTools);
    }
    const double runs = double(state.iterations());
    state.counters["ratio"] = legs.ratio(Run, BareTools);
    state.counters["run_ms_per_run"] = 1000 * legs.seconds(Run) / runs;
    state.counters["bare_tools_ms_per_run"] = 1000 * legs.seconds(BareTools) / runs;
    state.counters["checks_ms_per_run"] = 1000 * (legs.seconds(Run) - toolSeconds) / runs;
    state.counters["tool_calls_per_run"] = double(calls.size());
}
BENCHMARK(tools)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithQt(argc, argv);
}
