#include "system/command_runner.h"

#include "core/tool_text.h"

#include "system/child_process.h"

#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// The runner chosen at start-up; empty: real processes.
CommandRunner &chosenRunner()
{
    static CommandRunner runner;
    return runner;
}

} // namespace

std::optional<QString> runCommand(const QString &path,
                                  const QStringList &arguments,
                                  std::optional<std::chrono::milliseconds> timeLimit,
                                  std::stop_token stop)
{
    // A path that is no executable file is refused by the launch itself
    // (posix_spawn reports why): asking the file system first would only add
    // the same questions to every run.
    if (path.isEmpty() || stop.stop_requested())
        return std::nullopt;

    // Tools print their fixed, untranslated texts in the C locale.
    static const QByteArrayList cLocale = {QByteArrayLiteral("LANG=C"), QByteArrayLiteral("LC_ALL=C")};
    const std::shared_ptr<ChildProcess> child = ChildProcess::create(path, arguments, cLocale);

    // On the monotonic clock: a wall-clock change must not move the limit.
    std::optional<Clock::time_point> deadline;
    if (timeLimit)
        deadline = Clock::now() + *timeLimit;

    bool cancelled = false;
    ChildProcess::Result result;
    try {
        result = child->run([&] {
            if (stop.stop_requested()) {
                cancelled = true;
                return true;
            }
            return deadline && Clock::now() >= *deadline;
        });
    } catch (const std::system_error &) {
        return std::nullopt;
    }
    if (cancelled)
        return std::nullopt;
    return decodeUtf8Lossy(result.output);
}

CommandRunner systemCommandRunner()
{
    if (const CommandRunner &chosen = chosenRunner())
        return chosen;
    return &runCommand;
}

void setSystemCommandRunner(CommandRunner runner)
{
    chosenRunner() = std::move(runner);
}
