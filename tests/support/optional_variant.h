#pragma once

#include <QVariant>

#include <optional>

// An optional fact as a QVariant for a test table: invalid when absent.
template<typename T>
QVariant variantOf(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
