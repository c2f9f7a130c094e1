#include "platform/macos/mac_wifi.h"

#import <CoreWLAN/CoreWLAN.h>
#import <Foundation/Foundation.h>

// Every object below comes from a method that is neither alloc, new, copy nor
// mutableCopy, so none is owned here; each call drains its own pool.

namespace {

CWInterface *defaultInterface()
{
    // -interface: the default Wi-Fi interface, or nil.
    return [[CWWiFiClient sharedWiFiClient] interface];
}

} // namespace

bool MacWifi::hasDefaultInterface()
{
    @autoreleasepool {
        return defaultInterface() != nil;
    }
}

bool MacWifi::powerOn()
{
    @autoreleasepool {
        // -powerOn answers NO on error; messaging nil gives NO as well.
        return [defaultInterface() powerOn] == YES;
    }
}

std::optional<std::int64_t> MacWifi::scanNetworkCount()
{
    @autoreleasepool {
        CWInterface *interface = defaultInterface();
        if (interface == nil)
            return std::nullopt;
        // No SSID: a broadcast scan, which blocks for as long as it runs.
        NSError *error = nil;
        NSSet<CWNetwork *> *networks = [interface scanForNetworksWithSSID:nil error:&error];
        if (networks == nil)
            return std::nullopt;
        return std::int64_t([networks count]);
    }
}

std::int64_t MacWifi::rssiValue()
{
    @autoreleasepool {
        // -rssiValue answers 0 on error or outside any network.
        return std::int64_t([defaultInterface() rssiValue]);
    }
}
