#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The kernel's table of named variables (sysctl).
class SysctlService
{
public:
    virtual ~SysctlService() = default;

    // The bytes of a variable, as many as the kernel first reports for its size
    // (a zero-filled buffer, so a text keeps its terminating zero); nothing when
    // the name cannot be read or reports a size of 0.
    virtual std::optional<QByteArray> bytes(const QString &name) = 0;
    // A variable read as a 32-bit integer; nothing when the read fails.
    virtual std::optional<std::int32_t> int32(const QString &name) = 0;
};
