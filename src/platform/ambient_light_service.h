#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The ambient-light controller ("AppleLMUController").
class AmbientLightService
{
public:
    virtual ~AmbientLightService() = default;

    // The scalar outputs (at most two) of the controller's reading method;
    // nothing when the controller is missing, cannot be opened or the call fails.
    virtual std::optional<std::vector<std::uint64_t>> readOutputs() = 0;
};
