#include "fake_tool_runner.h"

#include "fixture_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

struct FakeToolRunner::State {
    struct Reply {
        QString path;
        QStringList arguments;
        std::optional<QString> output;
    };

    mutable std::mutex lock;
    QList<Reply> replies;
    QList<Call> calls;
};

FakeToolRunner::FakeToolRunner() : d(std::make_shared<State>()) {}

void FakeToolRunner::serve(const QString &path, const QStringList &arguments, std::optional<QString> output)
{
    std::lock_guard guard(d->lock);
    d->replies.append({path, arguments, std::move(output)});
}

void FakeToolRunner::serveFixture(const QString &path, const QStringList &arguments, const QString &fixture)
{
    serve(path, arguments, fixtureText(fixture));
}

QString FakeToolRunner::fixtureText(const QString &relativePath)
{
    return ::fixtureText(relativePath);
}

FakeToolRunner FakeToolRunner::forMac(const QString &name)
{
    const QString description = fixtureText(QStringLiteral("macs/%1.json").arg(name));
    const QJsonObject mac = QJsonDocument::fromJson(description.toUtf8()).object();
    FakeToolRunner runner;
    for (const QJsonValue &entry : mac.value(QStringLiteral("tools")).toArray()) {
        const QJsonObject tool = entry.toObject();
        QStringList arguments;
        for (const QJsonValue &argument : tool.value(QStringLiteral("arguments")).toArray())
            arguments << argument.toString();
        const QString path = tool.value(QStringLiteral("path")).toString();
        if (tool.contains(QStringLiteral("fixture")))
            runner.serveFixture(path, arguments, tool.value(QStringLiteral("fixture")).toString());
        else
            runner.serve(path, arguments, tool.value(QStringLiteral("output")).toString());
    }
    return runner;
}

CommandRunner FakeToolRunner::runner() const
{
    return [state = d](const QString &path, const QStringList &arguments,
                       std::optional<std::chrono::milliseconds> timeLimit,
                       std::stop_token stop) -> std::optional<QString> {
        std::lock_guard guard(state->lock);
        state->calls.append({path, arguments, timeLimit});
        if (stop.stop_requested())
            return std::nullopt;
        for (const State::Reply &reply : state->replies) {
            if (reply.path == path && reply.arguments == arguments)
                return reply.output;
        }
        return std::nullopt;
    };
}

QList<FakeToolRunner::Call> FakeToolRunner::calls() const
{
    std::lock_guard guard(d->lock);
    return d->calls;
}

QStringList FakeToolRunner::callLines() const
{
    QStringList lines;
    for (const Call &call : calls())
        lines << (QStringList{call.path} + call.arguments).join(QLatin1Char(' '));
    return lines;
}
