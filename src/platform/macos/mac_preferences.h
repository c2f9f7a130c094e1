#pragma once

#include "platform/preference_service.h"

// The current user's preferences of an application domain
// (CFPreferencesCopyAppValue).
class MacPreferences final : public PreferenceService
{
public:
    QVariant value(const QString &domain, const QString &key) override;
};
