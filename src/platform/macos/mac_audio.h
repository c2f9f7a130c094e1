#pragma once

#include "platform/audio_hardware_service.h"

// The audio objects of Core Audio, read through their properties
// (AudioObjectHasProperty, AudioObjectGetPropertyDataSize,
// AudioObjectGetPropertyData), element 0.
class MacAudio final : public AudioHardwareService
{
public:
    std::optional<std::vector<std::uint32_t>> deviceIDs() override;
    std::optional<std::uint32_t> streamListSize(std::uint32_t device, std::uint32_t scope) override;
    std::optional<std::uint32_t> uint32Property(std::uint32_t object, std::uint32_t selector,
                                                std::uint32_t scope) override;
};
