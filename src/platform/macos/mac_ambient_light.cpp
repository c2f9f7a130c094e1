#include "platform/macos/mac_ambient_light.h"

#include "platform/device_readings.h"
#include "platform/macos/io_object_owned.h"

#include <mach/mach.h>

namespace {
constexpr std::uint32_t userClientType = 0;
constexpr std::uint32_t readingSelector = 0;
} // namespace

std::optional<std::vector<std::uint64_t>> MacAmbientLight::readOutputs()
{
    // IOServiceMatching creates the dictionary; IOServiceGetMatchingService
    // always consumes it.
    const IOObjectOwned service(
        IOServiceGetMatchingService(kIOMainPortDefault, IOServiceMatching("AppleLMUController")));
    if (!service)
        return std::nullopt;
    io_connect_t connection = IO_OBJECT_NULL;
    if (IOServiceOpen(service.get(), mach_task_self(), userClientType, &connection) != KERN_SUCCESS)
        return std::nullopt;
    std::uint64_t outputs[2] = {0, 0};
    std::uint32_t outputCount = 2;
    const kern_return_t result = IOConnectCallMethod(connection, readingSelector, nullptr, 0, nullptr, 0, outputs,
                                                     &outputCount, nullptr, nullptr);
    IOServiceClose(connection);
    if (result != KERN_SUCCESS)
        return std::nullopt;
    return scalarOutputs(outputs, outputCount);
}
