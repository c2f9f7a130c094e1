#include "platform/macos/mac_hid.h"

#include "platform/device_readings.h"
#include "platform/macos/cf_owned.h"
#include "platform/macos/io_object_owned.h"

#include <IOKit/hid/IOHIDLib.h>

namespace {

// An opened device; closing and releasing it when it goes.
class MacHIDDevice final : public HIDDevice
{
public:
    explicit MacHIDDevice(IOHIDDeviceRef device) : m_device(device) {}
    ~MacHIDDevice() override
    {
        IOHIDDeviceClose(m_device, kIOHIDOptionsTypeNone);
        CFRelease(m_device);
    }
    MacHIDDevice(const MacHIDDevice &) = delete;
    MacHIDDevice &operator=(const MacHIDDevice &) = delete;

    std::optional<QByteArray> featureReport(int reportID, int bufferLength) override
    {
        if (bufferLength <= 0)
            return std::nullopt;
        QByteArray buffer(bufferLength, '\0');
        CFIndex length = bufferLength;
        if (IOHIDDeviceGetReport(m_device, kIOHIDReportTypeFeature, reportID,
                                 reinterpret_cast<uint8_t *>(buffer.data()), &length)
            != kIOReturnSuccess)
            return std::nullopt;
        return reportedBytes(buffer, length);
    }

private:
    IOHIDDeviceRef m_device; // owned: created by IOHIDDeviceCreate
};

// A registry property read as an integer; nothing when it is missing or not a
// number.
std::optional<std::int64_t> integerProperty(io_service_t service, CFStringRef key)
{
    const CFOwned<CFTypeRef> value(IORegistryEntryCreateCFProperty(service, key, kCFAllocatorDefault, 0));
    if (!value || CFGetTypeID(value.get()) != CFNumberGetTypeID())
        return std::nullopt;
    SInt64 integer = 0;
    if (!CFNumberGetValue(static_cast<CFNumberRef>(value.get()), kCFNumberSInt64Type, &integer))
        return std::nullopt;
    return integer;
}

} // namespace

std::unique_ptr<HIDDevice> MacHID::openFirst(int usagePage, int usage)
{
    io_iterator_t found = IO_OBJECT_NULL;
    // IOServiceMatching creates the dictionary; IOServiceGetMatchingServices
    // always consumes it.
    if (IOServiceGetMatchingServices(kIOMainPortDefault, IOServiceMatching("IOHIDDevice"), &found) != KERN_SUCCESS)
        return nullptr;
    const IOObjectOwned iterator(found);
    while (const io_service_t next = IOIteratorNext(iterator.get())) {
        const IOObjectOwned service(next);
        if (!hasPrimaryUsage(integerProperty(service.get(), CFSTR("PrimaryUsagePage")),
                             integerProperty(service.get(), CFSTR("PrimaryUsage")), usagePage, usage))
            continue;
        // The first matching device is the one: when it cannot be opened, there is none.
        const IOHIDDeviceRef device = IOHIDDeviceCreate(kCFAllocatorDefault, service.get());
        if (!device)
            return nullptr;
        if (IOHIDDeviceOpen(device, kIOHIDOptionsTypeNone) != kIOReturnSuccess) {
            CFRelease(device);
            return nullptr;
        }
        return std::make_unique<MacHIDDevice>(device);
    }
    return nullptr;
}
