#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct VolumeCapacity {
    std::optional<std::int64_t> totalBytes;
    // What the system would free for an important task (purgeable space included).
    std::optional<std::int64_t> availableForImportantUsageBytes;

    bool operator==(const VolumeCapacity &) const = default;
};

// Capacities of mounted volumes.
class VolumeService
{
public:
    virtual ~VolumeService() = default;

    // The capacities of the volume holding `path`; nothing when its resource
    // values cannot be read. Each value is absent when the system reports none.
    virtual std::optional<VolumeCapacity> capacity(const QString &path) = 0;
};
