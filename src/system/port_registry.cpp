#include "system/port_registry.h"

#include "platform/platform_backend.h"
#include "system/registry_reader.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

QString portKindRawValue(PortKind kind)
{
    switch (kind) {
    case PortKind::UsbC:
        return QStringLiteral("usb_c");
    case PortKind::UsbA:
        return QStringLiteral("usb_a");
    case PortKind::Hdmi:
        return QStringLiteral("hdmi");
    case PortKind::SdCard:
        return QStringLiteral("sd");
    case PortKind::Magsafe:
        return QStringLiteral("magsafe");
    case PortKind::Other:
        break;
    }
    return QStringLiteral("other");
}

PortKind portKindFromDisplayName(const QString &displayName)
{
    if (displayName == u"USB-C")
        return PortKind::UsbC;
    if (displayName == u"USB-A")
        return PortKind::UsbA;
    if (displayName == u"HDMI")
        return PortKind::Hdmi;
    if (displayName == u"SD Card")
        return PortKind::SdCard;
    if (displayName.startsWith(u"MagSafe"))
        return PortKind::Magsafe;
    return PortKind::Other;
}

namespace {

std::optional<bool> plistBoolean(const PlistDictionary &node, const QString &key)
{
    const PlistValue *value = plistValue(node, key);
    if (!value || !value->boolean())
        return std::nullopt;
    return *value->boolean();
}

} // namespace

std::optional<PortState> PortState::fromNode(const PlistDictionary &node)
{
    if (plistBoolean(node, QStringLiteral("BuiltIn")) != true)
        return std::nullopt;
    const PlistValue *description = plistValue(node, QStringLiteral("PortTypeDescription"));
    if (!description || !description->string())
        return std::nullopt;
    const auto number = registryInt(node, QStringLiteral("PortNumber"));
    if (!number)
        return std::nullopt;

    PortState state;
    state.kind = portKindFromDisplayName(*description->string());
    state.number = *number;
    state.active = plistBoolean(node, QStringLiteral("ConnectionActive")).value_or(false);
    state.connectionCount = registryInt(node, QStringLiteral("ConnectionCount")).value_or(0);
    state.cardPresent = plistBoolean(node, QStringLiteral("Card Present"));
    return state;
}

std::vector<PortState> PortSnapshot::readRegistry(const CommandRunner &runner, std::stop_token stop)
{
    const auto text = runner(QStringLiteral("/usr/sbin/ioreg"),
                             {QStringLiteral("-a"), QStringLiteral("-r"), QStringLiteral("-k"),
                              QStringLiteral("PortTypeDescription"), QStringLiteral("-d1")},
                             30s, std::move(stop));
    std::vector<PortState> ports;
    for (const PlistDictionary &node : plistDictionaries(text.value_or(QString()))) {
        if (auto state = PortState::fromNode(node))
            ports.push_back(*state);
    }
    std::stable_sort(ports.begin(), ports.end(), [](const PortState &a, const PortState &b) {
        if (a.kind != b.kind)
            return portKindRawValue(a.kind) < portKindRawValue(b.kind);
        return a.number < b.number;
    });
    return ports;
}

namespace {

QList<PlistDictionary> ioregClass(const CommandRunner &runner, const QString &className, std::stop_token stop)
{
    const auto text = runner(QStringLiteral("/usr/sbin/ioreg"),
                             {QStringLiteral("-a"), QStringLiteral("-r"), QStringLiteral("-c"), className,
                              QStringLiteral("-d1")},
                             30s, std::move(stop));
    return plistDictionaries(text.value_or(QString()));
}

const QString entryIDKey = QStringLiteral("IORegistryEntryID");

} // namespace

std::map<std::int64_t, std::int64_t> PortSnapshot::readUsbDevices(const CommandRunner &runner, std::stop_token stop)
{
    std::map<std::int64_t, std::int64_t> devices;
    for (const PlistDictionary &node : ioregClass(runner, QStringLiteral("IOUSBHostDevice"), std::move(stop))) {
        const auto identifier = registryInt(node, entryIDKey);
        if (!identifier)
            continue;
        devices[*identifier] = registryInt(node, QStringLiteral("locationID")).value_or(0);
    }
    return devices;
}

std::map<std::int64_t, QString> PortSnapshot::readRemovableMedia(const CommandRunner &runner, std::stop_token stop)
{
    std::map<std::int64_t, QString> media;
    for (const PlistDictionary &node : ioregClass(runner, QStringLiteral("IOMedia"), std::move(stop))) {
        if (plistBoolean(node, QStringLiteral("Whole")) != true)
            continue;
        if (plistBoolean(node, QStringLiteral("Removable")) != true
            && plistBoolean(node, QStringLiteral("Ejectable")) != true)
            continue;
        const auto identifier = registryInt(node, entryIDKey);
        if (!identifier)
            continue;
        const PlistValue *name = plistValue(node, QStringLiteral("BSD Name"));
        media[*identifier] = name && name->string() ? *name->string() : QString();
    }
    return media;
}

PortSnapshot PortSnapshot::capture(const CommandRunner &runner, std::stop_token stop)
{
    PortSnapshot snapshot;
    snapshot.usbDevices = readUsbDevices(runner, stop);
    snapshot.removableMedia = readRemovableMedia(runner, stop);
    // Every online display, a mirrored one too (it adds no screen of the
    // window system's).
    const auto displays = PlatformBackend::current()->displays().onlineDisplays();
    snapshot.displays = displays ? int(displays->size()) : 0;
    snapshot.registry = readRegistry(runner, stop);
    snapshot.externalPower = PlatformBackend::current()->power().externalPowerAdapterDetails().has_value();
    return snapshot;
}

ExpectedPorts expectedPorts(const std::optional<MacModelTraits> &traits,
                            const std::vector<PortState> &registry)
{
    const auto count = [&registry](PortKind kind) {
        return int(std::count_if(registry.cbegin(), registry.cend(),
                                 [kind](const PortState &port) { return port.kind == kind; }));
    };

    ExpectedPorts expected;
    // The registry may leave connectors out (ports behind an internal hub have
    // no entry): the larger of its count and the table's.
    if (const int usbC = count(PortKind::UsbC); usbC > 0)
        expected.usbC = traits && traits->usbC ? std::max(usbC, *traits->usbC) : usbC;
    else if (traits)
        expected.usbC = traits->usbC;
    if (const int usbA = count(PortKind::UsbA); usbA > 0)
        expected.usbA = traits ? std::max(usbA, traits->usbA) : usbA;
    else if (traits)
        expected.usbA = traits->usbA;
    if (count(PortKind::Hdmi) > 0)
        expected.hdmi = true;
    else if (traits)
        expected.hdmi = traits->hdmi;
    if (count(PortKind::SdCard) > 0)
        expected.sdCard = true;
    else if (traits)
        expected.sdCard = traits->sdCard;
    if (traits)
        expected.headphoneJack = true;
    return expected;
}
