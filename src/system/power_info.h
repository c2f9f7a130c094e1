#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Battery and charger facts from "/usr/sbin/system_profiler SPPowerDataType".
struct PowerInfo
{
    bool hasBattery = false;                            // a "Battery Information" section exists
    std::optional<std::int64_t> cycleCount;             // "Cycle Count"
    std::optional<QString> condition;                   // "Condition", as printed
    std::optional<std::int64_t> maximumCapacityPercent; // "Maximum Capacity"
    std::optional<bool> chargerConnected;               // "Connected" of the charger
    std::optional<std::int64_t> chargerWatts;           // "Wattage (W)" of the charger

    // Always a value: no battery and nothing known for empty or unrelated text.
    static PowerInfo parse(const QString &profilerText);

    friend bool operator==(const PowerInfo &, const PowerInfo &) = default;
};
