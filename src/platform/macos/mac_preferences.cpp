#include "platform/macos/mac_preferences.h"

#include "platform/macos/cf_owned.h"
#include "platform/macos/cf_plist_value.h"
#include "platform/property_list_variant.h"

namespace {

CFOwned<CFStringRef> makeString(const QString &text)
{
    return CFOwned<CFStringRef>(CFStringCreateWithCharacters(
        kCFAllocatorDefault, reinterpret_cast<const UniChar *>(text.utf16()), CFIndex(text.size())));
}

} // namespace

QVariant MacPreferences::value(const QString &domain, const QString &key)
{
    const CFOwned<CFStringRef> keyString = makeString(key);
    const CFOwned<CFStringRef> applicationID = makeString(domain);
    if (!keyString || !applicationID)
        return {};
    const CFOwned<CFPropertyListRef> value(CFPreferencesCopyAppValue(keyString.get(), applicationID.get()));
    if (!value)
        return {};
    const auto read = plistValueOf(value.get());
    return read ? propertyListVariant(*read) : QVariant();
}
