#pragma once

#include "platform/probe_service.h"

#include <memory>
#include <vector>

// The IOService entries whose "NVMe SMART Capable" property is true, in
// registry order, each able to read its SMART log through IOKit's NVMe SMART
// user-client plug-in.
std::vector<std::unique_ptr<SmartCapableDevice>> nvmeSmartCapableDevices();
