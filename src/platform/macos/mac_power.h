#pragma once

#include "platform/power_service.h"

// The power sources through IOKit's power-source API (IOPSCopyPowerSourcesInfo,
// IOPSCopyPowerSourcesList, IOPSGetPowerSourceDescription) and the lid through
// the "AppleClamshellState" property of the "IOPMrootDomain" service.
class MacPower final : public PowerService
{
public:
    std::optional<QList<QVariantMap>> powerSourceDescriptions() override;
    QVariant clamshellState() override;
};
