#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The internal disk as a storage data type of "/usr/sbin/system_profiler"
// ("SPNVMeDataType", "SPSerialATADataType") describes it. With several disks the
// first value of each field wins.
struct StorageDevice
{
    std::optional<QString> model;             // the first "Model:" value
    std::optional<std::int64_t> capacityBytes; // the byte count of the first "Capacity:" line that has one
    std::optional<QString> smartStatus;       // the first "S.M.A.R.T. status:" value

    // Nothing when the text has neither a model nor a capacity.
    static std::optional<StorageDevice> parse(const QString &profilerText);

    friend bool operator==(const StorageDevice &, const StorageDevice &) = default;
};

// The size in gigabytes that a disk of `bytes` is sold as: 64, 128, ... 8192
// when the decimal size lies between 0.88 times that size and the size itself
// (both ends included), else the decimal size rounded to the nearest gigabyte
// (halves away from zero).
std::int64_t nominalCapacityGB(std::int64_t bytes);
