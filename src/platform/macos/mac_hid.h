#pragma once

#include "platform/hid_service.h"

// The HID devices of the I/O Registry, searched in registry order
// (IOServiceGetMatchingServices) and opened as IOHIDDevice objects.
class MacHID final : public HIDService
{
public:
    std::unique_ptr<HIDDevice> openFirst(int usagePage, int usage) override;
};
