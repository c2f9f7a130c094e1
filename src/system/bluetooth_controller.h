#pragma once

#include <QString>

#include <optional>

// The Bluetooth controller as "/usr/sbin/system_profiler SPBluetoothDataType"
// describes it, in either of its layouts (a "Bluetooth Controller" section, or
// the older "Hardware, Features, and Settings" section).
struct BluetoothController
{
    bool found = false;                    // a controller section exists
    std::optional<bool> powerOn;           // "State", else "Bluetooth Power"
    std::optional<QString> chipset;        // "Chipset"
    std::optional<QString> firmwareVersion; // "Firmware Version"

    friend bool operator==(const BluetoothController &, const BluetoothController &) = default;
};

BluetoothController bluetoothController(const QString &profilerText);
