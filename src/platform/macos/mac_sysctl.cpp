#include "platform/macos/mac_sysctl.h"

#include <sys/types.h>

#include <sys/sysctl.h>

std::optional<QByteArray> MacSysctl::bytes(const QString &name)
{
    const QByteArray key = name.toUtf8();
    std::size_t size = 0;
    if (sysctlbyname(key.constData(), nullptr, &size, nullptr, 0) != 0 || size == 0)
        return std::nullopt;
    QByteArray value(qsizetype(size), '\0');
    std::size_t length = size;
    if (sysctlbyname(key.constData(), value.data(), &length, nullptr, 0) != 0)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> MacSysctl::int32(const QString &name)
{
    const QByteArray key = name.toUtf8();
    std::int32_t value = 0;
    std::size_t length = sizeof value;
    if (sysctlbyname(key.constData(), &value, &length, nullptr, 0) != 0)
        return std::nullopt;
    return value;
}
