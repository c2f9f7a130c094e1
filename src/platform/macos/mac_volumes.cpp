#include "platform/macos/mac_volumes.h"

#include "platform/macos/cf_owned.h"

#include <QFile>

namespace {

// The number stored under `key`; nothing when the volume reports none.
std::optional<std::int64_t> byteCount(CFDictionaryRef values, CFStringRef key)
{
    const CFTypeRef value = CFDictionaryGetValue(values, key); // borrowed
    if (!value || CFGetTypeID(value) != CFNumberGetTypeID())
        return std::nullopt;
    SInt64 bytes = 0;
    if (!CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<VolumeCapacity> MacVolumes::capacity(const QString &path)
{
    const QByteArray fileSystemPath = QFile::encodeName(path);
    const CFOwned<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8 *>(fileSystemPath.constData()),
        CFIndex(fileSystemPath.size()), true));
    if (!url)
        return std::nullopt;
    const void *keyList[] = {kCFURLVolumeTotalCapacityKey, kCFURLVolumeAvailableCapacityForImportantUsageKey};
    const CFOwned<CFArrayRef> keys(CFArrayCreate(kCFAllocatorDefault, keyList, 2, &kCFTypeArrayCallBacks));
    if (!keys)
        return std::nullopt;
    const CFOwned<CFDictionaryRef> values(CFURLCopyResourcePropertiesForKeys(url.get(), keys.get(), nullptr));
    if (!values)
        return std::nullopt;
    return VolumeCapacity{byteCount(values.get(), kCFURLVolumeTotalCapacityKey),
                          byteCount(values.get(), kCFURLVolumeAvailableCapacityForImportantUsageKey)};
}
