#pragma once

#include "platform/display_service.h"

// The online displays from Quartz Display Services; the application's screens
// and their refresh rates from Qt, each named by the display it shows.
class MacDisplays final : public DisplayService
{
public:
    std::vector<ScreenDescription> screens() override;
    std::optional<std::vector<std::uint32_t>> onlineDisplays() override;
    bool isBuiltIn(std::uint32_t displayID) override;
    std::optional<std::vector<double>> modeRefreshRates(std::uint32_t displayID) override;
};
