#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// One opened HID device; destroying it closes and releases the device.
class HIDDevice
{
public:
    virtual ~HIDDevice() = default;

    // Reads a feature report into a zero-filled buffer of `bufferLength` bytes
    // and returns as many bytes as the device reported (never more than the
    // buffer); nothing when the request fails.
    virtual std::optional<QByteArray> featureReport(int reportID, int bufferLength) = 0;
};

// The HID devices of the registry.
class HIDService
{
public:
    virtual ~HIDService() = default;

    // Opens the first device, in registry order, whose primary usage page and
    // usage are the given ones; nothing when none exists or it cannot be opened.
    virtual std::unique_ptr<HIDDevice> openFirst(int usagePage, int usage) = 0;
};
