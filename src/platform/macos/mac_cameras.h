#pragma once

#include "platform/camera_discovery_service.h"

// The cameras that Qt lists, each looked up in AVFoundation by its unique
// identifier (which Qt uses as the camera's id) for its device type, transport
// and name; those of the built-in wide-angle type are the wide-angle devices.
class MacCameras final : public CameraDiscoveryService
{
public:
    std::optional<std::vector<CaptureDeviceDescription>> wideAngleVideoDevices() override;
};
