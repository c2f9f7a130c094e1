#include "system/power_info.h"

#include "system/profiler_parser.h"

PowerInfo PowerInfo::parse(const QString &profilerText)
{
    PowerInfo info;
    if (const auto battery = profilerSectionFields(profilerText, QStringLiteral("Battery Information"))) {
        info.hasBattery = true;
        info.cycleCount = firstInteger(profilerField(*battery, QStringLiteral("Cycle Count")));
        info.condition = profilerField(*battery, QStringLiteral("Condition"));
        info.maximumCapacityPercent = firstInteger(profilerField(*battery, QStringLiteral("Maximum Capacity")));
    }
    if (const auto charger = profilerSectionFields(profilerText, QStringLiteral("AC Charger Information"))) {
        info.chargerConnected = onOffValue(profilerField(*charger, QStringLiteral("Connected")));
        info.chargerWatts = firstInteger(profilerField(*charger, QStringLiteral("Wattage (W)")));
    }
    return info;
}
