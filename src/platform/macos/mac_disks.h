#pragma once

#include "platform/disk_service.h"

// Disk descriptions from disk arbitration (DASessionCreate, scheduled on a
// private dispatch queue while used, DADiskCreateFromBSDName,
// DADiskCopyDescription).
class MacDisks final : public DiskService
{
public:
    std::optional<DiskDescription> describeDisk(const QString &bsdName) override;
};
