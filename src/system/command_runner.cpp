#include "system/command_runner.h"

#include "core/tool_text.h"

#include "system/child_process.h"

#include <QFile>

#include <system_error>

#include <unistd.h>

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
    // One question to the file system, so that a tool this system lacks
    // costs no process; whatever else makes it no executable file (a
    // directory, no interpreter) the launch itself refuses.
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || ::access(native.constData(), X_OK) != 0 || stop.stop_requested())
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
