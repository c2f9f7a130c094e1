#pragma once

#include "system/command_runner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

// A CommandRunner that serves recorded tool output and records every call.
// A tool that was not served answers nothing, as a tool that cannot run; so
// does any call made after its stop was requested.
class FakeToolRunner
{
public:
    struct Call {
        QString path;
        QStringList arguments;
        std::optional<std::chrono::milliseconds> timeLimit;

        bool operator==(const Call &) const = default;
    };

    FakeToolRunner();

    // `output` for exactly this tool and these arguments; nothing stands for a
    // tool that cannot run.
    void serve(const QString &path, const QStringList &arguments, std::optional<QString> output);
    // The same with the text of a file under the fixtures folder.
    void serveFixture(const QString &path, const QStringList &arguments, const QString &fixture);

    // The tools of a described Mac: the "tools" list of
    // fixtures/macs/<name>.json, each with its "path", "arguments" and either a
    // "fixture" file or an inline "output".
    static FakeToolRunner forMac(const QString &name);

    // The runner to hand to the code under test; it shares this object's
    // replies and call list. Safe from any thread.
    CommandRunner runner() const;

    QList<Call> calls() const;
    // The calls as "path arg1 arg2 ...", for compact comparisons.
    QStringList callLines() const;

    // The text of a file under the fixtures folder (a failed test when missing).
    static QString fixtureText(const QString &relativePath);

private:
    struct State;
    std::shared_ptr<State> d;
};
