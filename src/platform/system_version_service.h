#pragma once

#include <optional>

struct SystemVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    bool operator==(const SystemVersion &) const = default;
};

// The version of the running macOS.
class SystemVersionService
{
public:
    virtual ~SystemVersionService() = default;

    // Nothing when the system is not macOS.
    virtual std::optional<SystemVersion> operatingSystemVersion() = 0;
};
