#include "bench/bench_frames.h"

#include "core/json_member_reader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

std::optional<IncomingFrame> IncomingFrame::decode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    JsonMemberReader read(object);
    IncomingFrame frame;
    const std::optional<QString> type = read.text(QLatin1StringView("type"));
    if (!type)
        return std::nullopt;
    frame.type = *type;
    frame.testCode = read.text(QLatin1StringView("test_code"));
    frame.runId = read.any(QLatin1StringView("run_id"));
    frame.position = read.integer(QLatin1StringView("position"));
    frame.total = read.integer(QLatin1StringView("total"));
    frame.diagnosisId = read.text(QLatin1StringView("diagnosis_id"));
    frame.storeName = read.text(QLatin1StringView("store_name"));
    frame.language = read.text(QLatin1StringView("language"));
    frame.reason = read.text(QLatin1StringView("reason"));
    if (!read.ok())
        return std::nullopt;
    return frame;
}

QString IncomingFrame::requestText() const
{
    JSONObject request{{QStringLiteral("type"), type}};
    if (testCode)
        request.insert_or_assign(QStringLiteral("test_code"), *testCode);
    if (runId)
        request.insert_or_assign(QStringLiteral("run_id"), *runId);
    if (position)
        request.insert_or_assign(QStringLiteral("position"), *position);
    if (total)
        request.insert_or_assign(QStringLiteral("total"), *total);
    return JSONValue::jsonText(request);
}

namespace LinkFrames {

JSONObject hello(const QString &token, const QString &appVersion, const QStringList &capabilities,
                 const std::optional<QString> &intent, std::optional<std::int64_t> batteryLevel)
{
    JSONValue::Array codes;
    codes.reserve(size_t(capabilities.size()));
    for (const QString &code : capabilities)
        codes.emplace_back(code);
    JSONObject frame{
        {QStringLiteral("type"), "hello"},
        {QStringLiteral("token"), token},
        {QStringLiteral("app_version"), appVersion},
        {QStringLiteral("capabilities"), std::move(codes)},
    };
    if (intent)
        frame.emplace(QStringLiteral("intent"), *intent);
    if (batteryLevel)
        frame.emplace(QStringLiteral("battery_level"), *batteryLevel);
    return frame;
}

JSONObject pong()
{
    return {{QStringLiteral("type"), "pong"}};
}

JSONObject endDiagnosis()
{
    return {{QStringLiteral("type"), "end_diagnosis"}};
}

} // namespace LinkFrames
