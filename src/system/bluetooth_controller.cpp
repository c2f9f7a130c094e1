#include "system/bluetooth_controller.h"

#include "system/profiler_parser.h"

BluetoothController bluetoothController(const QString &profilerText)
{
    std::optional<ProfilerFields> fields =
        profilerSectionFields(profilerText, QStringLiteral("Bluetooth Controller"));
    if (!fields)
        fields = profilerSectionFields(profilerText, QStringLiteral("Hardware, Features, and Settings"));
    if (!fields)
        return {};

    BluetoothController controller;
    controller.found = true;
    // A "State" that is no yes/no word leaves the power unknown; the older
    // "Bluetooth Power" is read only when there is no "State" at all.
    if (const std::optional<QString> state = profilerField(*fields, QStringLiteral("State")))
        controller.powerOn = onOffValue(state);
    else
        controller.powerOn = onOffValue(profilerField(*fields, QStringLiteral("Bluetooth Power")));
    controller.chipset = profilerField(*fields, QStringLiteral("Chipset"));
    controller.firmwareVersion = profilerField(*fields, QStringLiteral("Firmware Version"));
    return controller;
}
