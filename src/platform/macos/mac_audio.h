#pragma once

#include "platform/audio_hardware_service.h"

// The audio objects of Core Audio, read and set through their properties
// (AudioObjectHasProperty, AudioObjectGetPropertyDataSize,
// AudioObjectGetPropertyData, AudioObjectSetPropertyData), element 0; the
// virtual main volume through Audio Hardware Services (AudioToolbox).
class MacAudio final : public AudioHardwareService
{
public:
    bool tellsTransportTypes() const override { return true; }
    std::optional<std::vector<std::uint32_t>> deviceIDs() override;
    std::optional<std::uint32_t> streamListSize(std::uint32_t device, std::uint32_t scope) override;
    bool hasProperty(std::uint32_t object, std::uint32_t selector, std::uint32_t scope) override;
    std::optional<std::uint32_t> uint32Property(std::uint32_t object, std::uint32_t selector,
                                                std::uint32_t scope) override;
    bool setUInt32Property(std::uint32_t object, std::uint32_t selector, std::uint32_t scope,
                           std::uint32_t value) override;
    std::optional<QString> stringProperty(std::uint32_t object, std::uint32_t selector, std::uint32_t scope) override;
    std::optional<float> serviceFloat32Property(std::uint32_t device, std::uint32_t selector,
                                                std::uint32_t scope) override;
    bool setServiceFloat32Property(std::uint32_t device, std::uint32_t selector, std::uint32_t scope,
                                   float value) override;
};
