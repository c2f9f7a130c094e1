#include "platform/macos/cf_plist_value.h"

#include "platform/property_list_variant.h"

#include <vector>

namespace {

QString readString(CFStringRef string)
{
    const CFIndex length = CFStringGetLength(string);
    std::vector<UniChar> characters(std::size_t(length > 0 ? length : 0));
    if (!characters.empty())
        CFStringGetCharacters(string, CFRangeMake(0, length), characters.data());
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(characters.data()), qsizetype(characters.size()));
}

} // namespace

// The value as a property-list value; nothing for a type property lists do
// not have. Everything read here is borrowed ("Get" functions): nothing to
// release.
std::optional<PlistValue> plistValueOf(CFTypeRef value)
{
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFBooleanGetTypeID())
        return PlistValue(bool(CFBooleanGetValue(static_cast<CFBooleanRef>(value))));
    if (type == CFNumberGetTypeID()) {
        const auto number = static_cast<CFNumberRef>(value);
        SInt64 integer = 0;
        const bool exact = CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
        double real = 0;
        CFNumberGetValue(number, kCFNumberDoubleType, &real);
        return plistNumber(CFNumberIsFloatType(number), exact ? std::optional<std::int64_t>(integer) : std::nullopt,
                           real);
    }
    if (type == CFStringGetTypeID())
        return PlistValue(readString(static_cast<CFStringRef>(value)));
    if (type == CFDataGetTypeID()) {
        const auto data = static_cast<CFDataRef>(value);
        return PlistValue(QByteArray(reinterpret_cast<const char *>(CFDataGetBytePtr(data)),
                                     qsizetype(CFDataGetLength(data))));
    }
    if (type == CFDateGetTypeID())
        return PlistValue(plistDate(CFDateGetAbsoluteTime(static_cast<CFDateRef>(value))));
    if (type == CFArrayGetTypeID()) {
        const auto array = static_cast<CFArrayRef>(value);
        PlistArray items;
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
            if (auto item = plistValueOf(CFArrayGetValueAtIndex(array, i)))
                items.push_back(std::move(*item));
        }
        return PlistValue(std::move(items));
    }
    if (type == CFDictionaryGetTypeID()) {
        const auto dictionary = static_cast<CFDictionaryRef>(value);
        const CFIndex count = CFDictionaryGetCount(dictionary);
        std::vector<const void *> keys(std::size_t(count > 0 ? count : 0));
        std::vector<const void *> values(keys.size());
        if (!keys.empty())
            CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
        PlistDictionary entries;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (CFGetTypeID(keys[i]) != CFStringGetTypeID())
                continue;
            if (auto item = plistValueOf(values[i]))
                entries.emplace(readString(static_cast<CFStringRef>(keys[i])), std::move(*item));
        }
        return PlistValue(std::move(entries));
    }
    return std::nullopt;
}

