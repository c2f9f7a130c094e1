#include "platform/property_list_variant.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace {

struct ToVariant {
    QVariant operator()(const QString &text) const { return text; }
    QVariant operator()(const QByteArray &data) const { return data; }
    QVariant operator()(const PlistInteger &integer) const
    {
        if (const auto value = integer.toInt64())
            return QVariant::fromValue<qlonglong>(*value);
        return QVariant::fromValue<qulonglong>(*integer.toUInt64());
    }
    QVariant operator()(double real) const { return real; }
    QVariant operator()(bool boolean) const { return boolean; }
    QVariant operator()(const QDateTime &date) const { return date; }
    QVariant operator()(const PlistArray &array) const
    {
        QVariantList list;
        list.reserve(qsizetype(array.size()));
        for (const PlistValue &item : array)
            list.append(propertyListVariant(item));
        return list;
    }
    QVariant operator()(const PlistDictionary &dictionary) const
    {
        QVariantMap map;
        for (const auto &[key, item] : dictionary)
            map.insert(key, propertyListVariant(item));
        return map;
    }
};

} // namespace

QVariant propertyListVariant(const PlistValue &value)
{
    return std::visit(ToVariant{}, value.storage());
}

PlistValue plistNumber(bool floatType, std::optional<std::int64_t> exact, double real)
{
    if (!floatType && exact)
        return PlistInteger::fromSigned(*exact);
    return real;
}

QDateTime plistDate(double secondsSinceReferenceDate)
{
    static const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const double milliseconds = std::round(secondsSinceReferenceDate * 1000.0);
    // QDateTime holds about ±292 million years; anything outside is no date.
    constexpr double limit = 9.0e15;
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) > limit)
        return QDateTime();
    return referenceDate.addMSecs(static_cast<qint64>(milliseconds));
}
