#include "media/camera_capture.h"

std::unique_ptr<CameraCapture> openCameraCapture(const CaptureDeviceDescription &device)
{
    MultimediaBackend *media = multimediaBackend();
    return media ? media->openCamera(device.uniqueID) : nullptr;
}
