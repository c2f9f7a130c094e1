#include "bench/bench_frames.h"

namespace {

// Reads one optional member. Absent and null give nothing; `ok` turns false when
// the member has another JSON type than the one asked for.
template<typename T, typename Read>
std::optional<T> member(const JSONObject &object, const char *key, bool &ok, Read read)
{
    const auto found = object.find(QString::fromLatin1(key));
    if (found == object.end() || found->second.isNull())
        return std::nullopt;
    std::optional<T> value = read(found->second);
    if (!value)
        ok = false;
    return value;
}

std::optional<QString> textMember(const JSONObject &object, const char *key, bool &ok)
{
    return member<QString>(object, key, ok, [](const JSONValue &v) { return v.string(); });
}

std::optional<std::int64_t> integerMember(const JSONObject &object, const char *key, bool &ok)
{
    return member<std::int64_t>(object, key, ok, [](const JSONValue &v) { return v.integer(); });
}

} // namespace

std::optional<IncomingFrame> IncomingFrame::decode(const QString &text)
{
    const std::optional<JSONObject> object = JSONValue::parseObject(text.toUtf8());
    if (!object)
        return std::nullopt;

    bool ok = true;
    IncomingFrame frame;
    const std::optional<QString> type = textMember(*object, "type", ok);
    if (!type)
        return std::nullopt;
    frame.type = *type;
    frame.testCode = textMember(*object, "test_code", ok);
    frame.runId = member<JSONValue>(*object, "run_id", ok, [](const JSONValue &v) { return std::optional(v); });
    frame.position = integerMember(*object, "position", ok);
    frame.total = integerMember(*object, "total", ok);
    frame.diagnosisId = textMember(*object, "diagnosis_id", ok);
    frame.storeName = textMember(*object, "store_name", ok);
    frame.language = textMember(*object, "language", ok);
    frame.reason = textMember(*object, "reason", ok);
    if (!ok)
        return std::nullopt;
    return frame;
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
