#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The facts of the hardware profile ("/usr/sbin/system_profiler"
// "SPHardwareDataType").
struct HardwareInfo {
    std::optional<QString> modelName;
    std::optional<QString> modelIdentifier;
    std::optional<QString> modelNumber;
    std::optional<QString> chip;
    std::optional<std::int64_t> cores;
    std::optional<std::int64_t> ramGB;
    std::optional<QString> firmware;
    std::optional<QString> serial;
    std::optional<bool> activationLockEnabled;

    bool operator==(const HardwareInfo &) const = default;

    // All fields absent for empty or foreign text.
    static HardwareInfo parse(const QString &profilerText);
};
