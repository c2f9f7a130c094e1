#include "runtime/json_value.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

std::optional<QString> JSONValue::string() const
{
    if (auto *text = std::get_if<QString>(&m_value))
        return *text;
    return std::nullopt;
}

std::optional<std::int64_t> JSONValue::integer() const
{
    if (auto *number = std::get_if<std::int64_t>(&m_value))
        return *number;
    return std::nullopt;
}

std::optional<double> JSONValue::number() const
{
    if (auto *number = std::get_if<double>(&m_value))
        return *number;
    return std::nullopt;
}

std::optional<bool> JSONValue::boolean() const
{
    if (auto *flag = std::get_if<bool>(&m_value))
        return *flag;
    return std::nullopt;
}

bool operator==(const JSONValue &a, const JSONValue &b)
{
    const auto *left = std::get_if<QString>(&a.m_value);
    const auto *right = std::get_if<QString>(&b.m_value);
    if (!left || !right)
        return a.m_value == b.m_value;
    return *left == *right
        || left->normalized(QString::NormalizationForm_D) == right->normalized(QString::NormalizationForm_D);
}

JSONValue JSONValue::fromJson(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return JSONValue();
    case QJsonValue::Bool:
        return JSONValue(json.toBool());
    case QJsonValue::Double: {
        // Qt keeps a number written without fraction or exponent that fits 64 bits
        // as an integer; everything else is a double.
        const QCborValue cbor = QCborValue::fromJsonValue(json);
        if (cbor.isInteger())
            return JSONValue(std::int64_t{cbor.toInteger()});
        return fromDouble(json.toDouble());
    }
    case QJsonValue::String:
        return JSONValue(json.toString());
    case QJsonValue::Array: {
        Array array;
        const QJsonArray source = json.toArray();
        array.reserve(source.size());
        for (const QJsonValue &element : source)
            array.push_back(fromJson(element));
        return JSONValue(std::move(array));
    }
    case QJsonValue::Object: {
        Object object;
        const QJsonObject source = json.toObject();
        for (auto it = source.begin(); it != source.end(); ++it)
            object.emplace(it.key(), fromJson(it.value()));
        return JSONValue(std::move(object));
    }
    }
    return JSONValue();
}

namespace {

QJsonObject toJsonObject(const JSONValue::Object &object)
{
    QJsonObject result;
    for (const auto &[key, value] : object)
        result.insert(key, value.toJson());
    return result;
}

} // namespace

QJsonValue JSONValue::toJson() const
{
    struct Visitor {
        QJsonValue operator()(const QString &text) const { return text; }
        QJsonValue operator()(std::int64_t number) const { return qint64(number); }
        QJsonValue operator()(double number) const
        {
            return std::isfinite(number) ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
        }
        QJsonValue operator()(bool flag) const { return flag; }
        QJsonValue operator()(const Array &array) const
        {
            QJsonArray result;
            for (const JSONValue &element : array)
                result.append(element.toJson());
            return result;
        }
        QJsonValue operator()(const Object &object) const { return toJsonObject(object); }
        QJsonValue operator()(Null) const { return QJsonValue(QJsonValue::Null); }
    };
    return std::visit(Visitor{}, m_value);
}

std::optional<JSONValue::Object> JSONValue::parseObject(QByteArrayView text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return *fromJson(document.object()).object();
}

QByteArray JSONValue::jsonBytes(const Object &object)
{
    // QJsonObject keeps its keys sorted and the compact form writes "/" plainly.
    const QByteArray bytes = QJsonDocument(toJsonObject(object)).toJson(QJsonDocument::Compact);
    return bytes.isEmpty() ? QByteArrayLiteral("{}") : bytes;
}

QString JSONValue::jsonText(const Object &object)
{
    return QString::fromUtf8(jsonBytes(object));
}
