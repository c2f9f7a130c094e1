#pragma once

#include "system/command_runner.h"
#include "system/mac_model_traits.h"
#include "core/property_list.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <vector>

// Kinds of connector, in this order.
enum class PortKind { UsbC, UsbA, Hdmi, SdCard, Magsafe, Other };

// "usb_c", "usb_a", "hdmi", "sd", "magsafe", "other".
QString portKindRawValue(PortKind kind);
// The kind of a registry display name ("PortTypeDescription"): exactly "USB-C",
// "USB-A", "HDMI" or "SD Card", a name beginning with "MagSafe", else other.
PortKind portKindFromDisplayName(const QString &displayName);

// One built-in connector entry of the registry.
struct PortState {
    PortKind kind = PortKind::Other;
    std::int64_t number = 0;
    bool active = false;
    std::int64_t connectionCount = 0;
    std::optional<bool> cardPresent; // only card readers report it

    bool operator==(const PortState &) const = default;

    // The entry of one registry dictionary; nothing when it is not a built-in
    // connector or lacks a display name or port number.
    static std::optional<PortState> fromNode(const PlistDictionary &node);
};

// One reading of everything a plugged accessory can change.
struct PortSnapshot {
    std::vector<PortState> registry;                      // built-in connectors, sorted
    std::map<std::int64_t, std::int64_t> usbDevices;      // registry entry ID -> location ID (0: none)
    std::map<std::int64_t, QString> removableMedia;       // registry entry ID -> BSD name ("": none)
    bool externalPower = false;                           // an external power adapter is connected
    int displays = 0;                                     // online displays, mirrored ones included

    bool operator==(const PortSnapshot &) const = default;

    // The Mac's built-in connectors: "/usr/sbin/ioreg" "-a" "-r" "-k"
    // "PortTypeDescription" "-d1" (30 s limit), sorted by kind raw value, then by
    // number; an empty list when the tool gives nothing. Blocking: never call it
    // on the GUI thread.
    static std::vector<PortState> readRegistry(const CommandRunner &runner = systemCommandRunner(),
                                               std::stop_token stop = {});

    // The attached USB devices: "/usr/sbin/ioreg" "-a" "-r" "-c" "IOUSBHostDevice"
    // "-d1" (30 s limit). An entry without "IORegistryEntryID" is left out; one
    // without "locationID" has location 0. Blocking.
    static std::map<std::int64_t, std::int64_t> readUsbDevices(const CommandRunner &runner = systemCommandRunner(),
                                                               std::stop_token stop = {});

    // The whole removable or ejectable media: "/usr/sbin/ioreg" "-a" "-r" "-c"
    // "IOMedia" "-d1" (30 s limit). Partitions never count; a medium without a
    // text "BSD Name" has the name "". Blocking.
    static std::map<std::int64_t, QString> readRemovableMedia(const CommandRunner &runner = systemCommandRunner(),
                                                              std::stop_token stop = {});

    // USB devices, removable media, the online displays (the display
    // service's; 0 when it cannot list them), the registry and the external
    // power adapter, in this order. Blocking; never fails.
    static PortSnapshot capture(const CommandRunner &runner = systemCommandRunner(), std::stop_token stop = {});
};

// The connectors this Mac should have; absent means unknown.
struct ExpectedPorts {
    std::optional<int> usbC;
    std::optional<int> usbA;
    std::optional<bool> hdmi;
    std::optional<bool> sdCard;
    std::optional<bool> headphoneJack;

    bool operator==(const ExpectedPorts &) const = default;
};

// For a kind seen in the registry: for USB-C and USB-A the larger of its entry
// count and the model's count (the registry leaves out connectors behind an
// internal hub), true for HDMI and SD card. A kind the registry does not list
// comes from the model's traits; without traits it is unknown. The headphone
// jack is true with traits, unknown without.
ExpectedPorts expectedPorts(const std::optional<MacModelTraits> &traits,
                            const std::vector<PortState> &registry);
