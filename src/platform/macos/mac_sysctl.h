#pragma once

#include "platform/sysctl_service.h"

// The kernel's variables, by name (sysctlbyname).
class MacSysctl final : public SysctlService
{
public:
    std::optional<QByteArray> bytes(const QString &name) override;
    std::optional<std::int32_t> int32(const QString &name) override;
};
