#pragma once

#include "platform/camera_discovery_service.h"
#include "platform/multimedia.h"

#include <memory>

// The capture of a discovered device: the camera the media framework lists
// under the device's identifier. Nothing when it lists no such camera, the
// camera cannot be opened or the media framework is missing.
std::unique_ptr<CameraCapture> openCameraCapture(const CaptureDeviceDescription &device);
