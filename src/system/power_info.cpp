#include "system/power_info.h"

#include "system/profiler_parser.h"

namespace {

std::optional<QString> fieldValue(const ProfilerFields &fields, const QString &key)
{
    const auto found = fields.constFind(key);
    if (found == fields.cend())
        return std::nullopt;
    return found.value();
}

} // namespace

PowerInfo PowerInfo::parse(const QString &profilerText)
{
    PowerInfo info;
    if (const auto battery = profilerSectionFields(profilerText, QStringLiteral("Battery Information"))) {
        info.hasBattery = true;
        info.cycleCount = firstInteger(fieldValue(*battery, QStringLiteral("Cycle Count")));
        info.condition = fieldValue(*battery, QStringLiteral("Condition"));
        info.maximumCapacityPercent = firstInteger(fieldValue(*battery, QStringLiteral("Maximum Capacity")));
    }
    if (const auto charger = profilerSectionFields(profilerText, QStringLiteral("AC Charger Information"))) {
        info.chargerConnected = onOffValue(fieldValue(*charger, QStringLiteral("Connected")));
        info.chargerWatts = firstInteger(fieldValue(*charger, QStringLiteral("Wattage (W)")));
    }
    return info;
}
