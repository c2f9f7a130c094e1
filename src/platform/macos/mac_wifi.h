#pragma once

#include "platform/wifi_service.h"

// The default interface of CoreWLAN's shared Wi-Fi client
// (+[CWWiFiClient sharedWiFiClient], -interface).
class MacWifi final : public WifiService
{
public:
    bool hasDefaultInterface() override;
    bool powerOn() override;
    std::optional<std::int64_t> scanNetworkCount() override;
    std::int64_t rssiValue() override;
};
