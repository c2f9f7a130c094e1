#pragma once

#include "platform/volume_service.h"

// Volume capacities from the file URL's resource values
// (CFURLCopyResourcePropertiesForKeys): the total capacity and the capacity
// available for important usage, which counts purgeable space.
class MacVolumes final : public VolumeService
{
public:
    std::optional<VolumeCapacity> capacity(const QString &path) override;
};
