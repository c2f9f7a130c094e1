#pragma once

#include "core/json_value.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>

#include <cstdint>
#include <optional>

// Reads the members of a parsed JSON object by the type each should have,
// straight from the document, without copying the ones it does not keep. An
// absent member and null give nothing; a member of another type gives nothing
// too and turns ok() false. Once every member has been read, the other keys
// need no search.
class JsonMemberReader
{
public:
    // `object` must outlive the reader.
    explicit JsonMemberReader(const QJsonObject &object) : m_object(object), m_unread(object.size()) {}
    JsonMemberReader(QJsonObject &&) = delete;

    bool ok() const { return m_ok; }

    std::optional<QString> text(QLatin1StringView key)
    {
        return typed(key, QJsonValue::String, [](const QJsonValue &value) { return value.toString(); });
    }

    // A whole number: the parser keeps one that fits 64 bits as an integer, and
    // anything else (a fraction, a larger number) as a double, which is refused.
    std::optional<std::int64_t> integer(QLatin1StringView key)
    {
        const std::optional<QCborValue> number = typed(
            key, QJsonValue::Double, [](const QJsonValue &value) { return QCborValue::fromJsonValue(value); });
        if (!number)
            return std::nullopt;
        if (number->isInteger())
            return number->toInteger();
        m_ok = false;
        return std::nullopt;
    }

    std::optional<double> number(QLatin1StringView key)
    {
        return typed(key, QJsonValue::Double, [](const QJsonValue &value) { return value.toDouble(); });
    }

    std::optional<bool> boolean(QLatin1StringView key)
    {
        return typed(key, QJsonValue::Bool, [](const QJsonValue &value) { return value.toBool(); });
    }

    std::optional<QJsonObject> object(QLatin1StringView key)
    {
        return typed(key, QJsonValue::Object, [](const QJsonValue &value) { return value.toObject(); });
    }

    std::optional<QJsonArray> array(QLatin1StringView key)
    {
        return typed(key, QJsonValue::Array, [](const QJsonValue &value) { return value.toArray(); });
    }

    // Any JSON value but null, as JSONValue reads it.
    std::optional<JSONValue> any(QLatin1StringView key)
    {
        const auto found = find(key);
        if (found == m_object.constEnd() || found.value().isNull())
            return std::nullopt;
        const QJsonValueConstRef value = found.value();
        // The usual run identifiers, a text or a whole number, without a detour.
        if (value.isString())
            return JSONValue(value.toString());
        return JSONValue::fromJson(value);
    }

private:
    // The member converted when it has `type`; nothing when it is absent or
    // null, and nothing with ok() false when it has another type.
    template<typename Convert>
    auto typed(QLatin1StringView key, QJsonValue::Type type, Convert convert)
        -> std::optional<decltype(convert(QJsonValue()))>
    {
        const auto found = find(key);
        if (found == m_object.constEnd())
            return std::nullopt;
        const QJsonValueConstRef value = found.value();
        if (value.type() == type)
            return convert(value);
        if (value.type() != QJsonValue::Null && value.type() != QJsonValue::Undefined)
            m_ok = false;
        return std::nullopt;
    }

    QJsonObject::const_iterator find(QLatin1StringView key)
    {
        if (m_unread == 0)
            return m_object.constEnd();
        const auto found = m_object.constFind(key);
        if (found != m_object.constEnd())
            --m_unread;
        return found;
    }

    const QJsonObject &m_object;
    qsizetype m_unread;
    bool m_ok = true;
};
