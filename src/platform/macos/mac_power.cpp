#include "platform/macos/mac_power.h"

#include "platform/macos/cf_owned.h"
#include "platform/macos/io_object_owned.h"

#include <IOKit/IOKitLib.h>
#include <IOKit/ps/IOPowerSources.h>

#include <QString>

#include <vector>

namespace {

// A borrowed value ("Get" rule: nothing to release) as a QVariant: texts,
// whole and other numbers, booleans; anything else is left invalid.
QVariant readValue(CFTypeRef value)
{
    if (!value)
        return {};
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID())
        return QString::fromCFString(static_cast<CFStringRef>(value));
    if (type == CFBooleanGetTypeID())
        return bool(CFBooleanGetValue(static_cast<CFBooleanRef>(value)));
    if (type == CFNumberGetTypeID()) {
        const auto number = static_cast<CFNumberRef>(value);
        if (CFNumberIsFloatType(number)) {
            double real = 0;
            CFNumberGetValue(number, kCFNumberDoubleType, &real);
            return real;
        }
        SInt64 whole = 0;
        if (CFNumberGetValue(number, kCFNumberSInt64Type, &whole))
            return qint64(whole);
    }
    return {};
}

// A dictionary with text keys; nothing when `value` is not a dictionary.
std::optional<QVariantMap> readDictionary(CFTypeRef value)
{
    if (!value || CFGetTypeID(value) != CFDictionaryGetTypeID())
        return std::nullopt;
    const auto dictionary = static_cast<CFDictionaryRef>(value);
    const CFIndex count = CFDictionaryGetCount(dictionary);
    std::vector<const void *> keys(std::size_t(count > 0 ? count : 0));
    std::vector<const void *> values(keys.size());
    if (!keys.empty())
        CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    QVariantMap entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (CFGetTypeID(keys[i]) != CFStringGetTypeID())
            return std::nullopt; // only dictionaries with text keys count
        entries.insert(QString::fromCFString(static_cast<CFStringRef>(keys[i])), readValue(values[i]));
    }
    return entries;
}

} // namespace

std::optional<QList<QVariantMap>> MacPower::powerSourceDescriptions()
{
    // "Copy": both the information blob and the list are ours to release.
    const CFOwned<CFTypeRef> info(IOPSCopyPowerSourcesInfo());
    if (!info)
        return std::nullopt;
    const CFOwned<CFArrayRef> list(IOPSCopyPowerSourcesList(info.get()));
    if (!list || CFGetTypeID(list.get()) != CFArrayGetTypeID())
        return std::nullopt;

    QList<QVariantMap> descriptions;
    for (CFIndex i = 0; i < CFArrayGetCount(list.get()); ++i) {
        // "Get": the description belongs to the information blob.
        const CFDictionaryRef description =
            IOPSGetPowerSourceDescription(info.get(), CFArrayGetValueAtIndex(list.get(), i));
        if (auto entries = readDictionary(description))
            descriptions.append(std::move(*entries));
    }
    return descriptions;
}

QVariant MacPower::clamshellState()
{
    // IOServiceMatching creates the dictionary; IOServiceGetMatchingService
    // always consumes it.
    const IOObjectOwned rootDomain(IOServiceGetMatchingService(kIOMainPortDefault, IOServiceMatching("IOPMrootDomain")));
    if (!rootDomain)
        return {};
    // "Create": the property is ours to release.
    const CFOwned<CFTypeRef> state(IORegistryEntryCreateCFProperty(rootDomain.get(), CFSTR("AppleClamshellState"),
                                                                   kCFAllocatorDefault, 0));
    return readValue(state.get());
}
