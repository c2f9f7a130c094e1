#include "fake_tool_runner.h"

#include "fixture_file.h"

#include "system/recorded_tools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

struct FakeToolRunner::State {
    mutable std::mutex lock;
    QList<RecordedTool> replies;
    QList<Call> calls;
};

FakeToolRunner::FakeToolRunner() : d(std::make_shared<State>()) {}

void FakeToolRunner::serve(const QString &path, const QStringList &arguments, std::optional<QString> output)
{
    std::lock_guard guard(d->lock);
    d->replies.append({path, arguments, std::move(output), {}});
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
    QString error;
    const std::optional<QList<RecordedTool>> tools =
        readRecordedTools(mac.value(QStringLiteral("tools")).toArray(), QStringLiteral(VELMYR_FIXTURES_DIR), &error);
    if (!tools)
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    FakeToolRunner runner;
    runner.d->replies = tools.value_or(QList<RecordedTool>{});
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
        const RecordedTool *reply = findRecordedTool(state->replies, path, arguments);
        return reply ? reply->output : std::nullopt;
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
