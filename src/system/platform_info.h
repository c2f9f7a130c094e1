#pragma once

#include <QString>

#include <optional>

// The facts of the platform expert device of the registry ("/usr/sbin/ioreg"
// "-a" "-rd1" "-c" "IOPlatformExpertDevice").
struct PlatformInfo {
    std::optional<QString> serial;          // "IOPlatformSerialNumber"
    std::optional<QString> mlbSerial;       // "mlb-serial-number"
    std::optional<QString> modelNumber;     // "model-number"
    std::optional<QString> regulatoryModel; // "regulatory-model-number"
    std::optional<QString> model;           // "model"

    bool operator==(const PlatformInfo &) const = default;

    // From the first dictionary of the property list; nothing when it holds none.
    static std::optional<PlatformInfo> parse(const QString &registryText);
};
