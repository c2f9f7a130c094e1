#pragma once

#include "platform/ambient_light_service.h"

// The ambient-light controller's reading method, called through a user client
// of the "AppleLMUController" service (IOServiceOpen, IOConnectCallMethod).
class MacAmbientLight final : public AmbientLightService
{
public:
    std::optional<std::vector<std::uint64_t>> readOutputs() override;
};
