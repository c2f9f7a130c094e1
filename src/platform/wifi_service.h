#pragma once

#include <cstdint>
#include <optional>

// The default Wi-Fi interface of the system's shared Wi-Fi client. Each call
// asks the system anew. Any thread.
class WifiService
{
public:
    virtual ~WifiService() = default;

    // Whether there is a default Wi-Fi interface at all.
    virtual bool hasDefaultInterface() = 0;
    // Whether the default interface is powered; false without one or on error.
    virtual bool powerOn() = 0;
    // How many networks one broadcast scan of the default interface finds;
    // nothing when the scan fails or there is no interface. Blocks for the
    // duration of the scan.
    virtual std::optional<std::int64_t> scanNetworkCount() = 0;
    // The interface's current signal strength in dBm; 0 on error or when it
    // takes part in no network.
    virtual std::int64_t rssiValue() = 0;
};
