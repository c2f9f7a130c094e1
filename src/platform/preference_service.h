#pragma once

#include <QString>
#include <QVariant>

// The current user's preference values, by domain and key.
class PreferenceService
{
public:
    virtual ~PreferenceService() = default;

    // The stored value (a bool, number, text, ...) or an invalid QVariant when
    // the key is not set.
    virtual QVariant value(const QString &domain, const QString &key) = 0;
};
