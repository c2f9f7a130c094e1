#include "platform/macos/nvme_smart_devices.h"

#include "platform/macos/cf_owned.h"
#include "platform/macos/io_object_owned.h"

#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/IOCFPlugIn.h>
#include <IOKit/IOKitLib.h>
#include <IOKit/storage/nvme/NVMeSMARTLibExternal.h>

#include <QString>

#include <cstdint>
#include <cstring>

// Written from Apple's IOKit reference (IOServiceMatching,
// IOServiceGetMatchingServices, IOIteratorNext, IORegistryEntrySearchCFProperty,
// IOCreatePlugInInterfaceForService, IODestroyPlugInInterface, IOObjectRelease)
// and CoreFoundation's (CFUUIDCreateWithBytes, CFUUIDGetUUIDBytes, the Create
// rule). Every object this file creates or copies is released here.

namespace {

constexpr std::size_t smartLogSize = 512;

// The plug-in type of the NVMe SMART user client, AA0FA6F9-C2D6-457F-B10B-59A13253292F.
CFUUIDRef createSmartUserClientType()
{
    return CFUUIDCreateWithBytes(kCFAllocatorDefault, 0xAA, 0x0F, 0xA6, 0xF9, 0xC2, 0xD6, 0x45, 0x7F, 0xB1,
                                 0x0B, 0x59, 0xA1, 0x32, 0x53, 0x29, 0x2F);
}

// The NVMe SMART interface, CCD1DB19-FD9A-4DAF-BF95-12454B230AB6.
CFUUIDRef createSmartInterfaceID()
{
    return CFUUIDCreateWithBytes(kCFAllocatorDefault, 0xCC, 0xD1, 0xDB, 0x19, 0xFD, 0x9A, 0x4D, 0xAF, 0xBF,
                                 0x95, 0x12, 0x45, 0x4B, 0x23, 0x0A, 0xB6);
}

// The IOCFPlugIn interface, C244E858-109C-11D4-91D4-0050E4C6426F.
CFUUIDRef createPlugInInterfaceID()
{
    return CFUUIDCreateWithBytes(kCFAllocatorDefault, 0xC2, 0x44, 0xE8, 0x58, 0x10, 0x9C, 0x11, 0xD4, 0x91,
                                 0xD4, 0x00, 0x50, 0xE4, 0xC6, 0x42, 0x6F);
}

// Calls the interface's read with a 512-byte page, whatever the name of the
// page's structure in the system header.
template<typename Page>
IOReturn readPage(IOReturn (*read)(void *, Page *), void *interface, std::uint8_t *buffer)
{
    static_assert(sizeof(Page) == smartLogSize, "the SMART / health log page is 512 bytes");
    return read(interface, reinterpret_cast<Page *>(buffer));
}

class NvmeSmartDevice final : public SmartCapableDevice
{
public:
    explicit NvmeSmartDevice(io_service_t service) : m_service(service) {}

    std::optional<QString> interconnectLocation() override
    {
        const CFOwned<CFTypeRef> value(IORegistryEntrySearchCFProperty(
            m_service.get(), kIOServicePlane, CFSTR("Physical Interconnect Location"), kCFAllocatorDefault,
            kIORegistryIterateRecursively | kIORegistryIterateParents));
        if (!value || CFGetTypeID(value.get()) != CFStringGetTypeID())
            return std::nullopt;
        return QString::fromCFString(static_cast<CFStringRef>(value.get()));
    }

    std::optional<QByteArray> readSmartLog() override
    {
        const CFOwned<CFUUIDRef> pluginType(createSmartUserClientType());
        const CFOwned<CFUUIDRef> smartInterface(createSmartInterfaceID());
        const CFOwned<CFUUIDRef> plugInInterface(createPlugInInterfaceID());
        if (!pluginType || !smartInterface || !plugInInterface)
            return std::nullopt;

        IOCFPlugInInterface **plugin = nullptr;
        SInt32 score = 0;
        if (IOCreatePlugInInterfaceForService(m_service.get(), pluginType.get(), plugInInterface.get(), &plugin,
                                              &score)
                != KERN_SUCCESS
            || !plugin)
            return std::nullopt;

        IONVMeSMARTInterface **smart = nullptr;
        const HRESULT queried = (*plugin)->QueryInterface(plugin, CFUUIDGetUUIDBytes(smartInterface.get()),
                                                          reinterpret_cast<LPVOID *>(&smart));
        if (queried != S_OK || !smart) {
            IODestroyPlugInInterface(plugin);
            return std::nullopt;
        }

        alignas(8) std::uint8_t page[smartLogSize];
        std::memset(page, 0, sizeof page);
        const IOReturn read = readPage((*smart)->SMARTReadData, smart, page);
        (*smart)->Release(smart);
        IODestroyPlugInInterface(plugin);
        if (read != kIOReturnSuccess)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char *>(page), qsizetype(sizeof page));
    }

private:
    const IOObjectOwned m_service;
};

} // namespace

std::vector<std::unique_ptr<SmartCapableDevice>> nvmeSmartCapableDevices()
{
    CFMutableDictionaryRef matching = IOServiceMatching("IOService");
    if (!matching)
        return {};
    CFMutableDictionaryRef property = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    if (!property) {
        CFRelease(matching);
        return {};
    }
    CFDictionarySetValue(property, CFSTR("NVMe SMART Capable"), kCFBooleanTrue);
    CFDictionarySetValue(matching, CFSTR("IOPropertyMatch"), property);
    CFRelease(property);

    io_iterator_t found = IO_OBJECT_NULL;
    // Consumes one reference of `matching`, whatever it returns.
    if (IOServiceGetMatchingServices(kIOMainPortDefault, matching, &found) != KERN_SUCCESS)
        return {};
    const IOObjectOwned iterator(found);
    std::vector<std::unique_ptr<SmartCapableDevice>> devices;
    while (const io_service_t service = IOIteratorNext(iterator.get()))
        devices.push_back(std::make_unique<NvmeSmartDevice>(service));
    return devices;
}
