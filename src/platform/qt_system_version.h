#pragma once

#include "platform/system_version_service.h"

// The running system's version as Qt reads it; nothing away from macOS.
class QtSystemVersion final : public SystemVersionService
{
public:
    std::optional<SystemVersion> operatingSystemVersion() override;
};
