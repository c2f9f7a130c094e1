#pragma once

#include "platform/gui_thread.h"
#include "platform/platform_backend.h"

#include <chrono>
#include <memory>

// This machine's backend. The window system's screens and refresh rates and
// the audio devices come from Qt and are real, and so are the cameras (the
// kernel's video capture devices) and volume capacities (statvfs); what only macOS frameworks know (kernel variables,
// preferences, built-in displays, audio transports, HID sensors, ambient light,
// biometry, power sources, the lid, disk descriptions, presentation options,
// Wi-Fi, the trackpad's own events, haptics) answers as a
// Mac without that part would: absent, empty or unavailable.
//
// Qt's screen and device lists are read on the GUI thread: a call from another
// thread waits for the GUI thread's event loop for at most `guiAnswerLimit`,
// and answers that it cannot tell (nothing) when the GUI thread does not
// answer in time (it is busy, or waiting for that very thread).
class LocalPlatformBackend final : public PlatformBackend
{
public:
    explicit LocalPlatformBackend(std::chrono::milliseconds guiAnswerLimit = guiThreadAnswerLimit);
    ~LocalPlatformBackend() override;

    SysctlService &sysctl() override;
    PreferenceService &preferences() override;
    VolumeService &volumes() override;
    SystemVersionService &systemVersion() override;
    DisplayService &displays() override;
    AudioHardwareService &audio() override;
    CameraDiscoveryService &cameras() override;
    HIDService &hid() override;
    AmbientLightService &ambientLight() override;
    BiometryService &biometry() override;
    WifiService &wifi() override;
    PowerService &power() override;
    DiskService &disks() override;
    PresentationService &presentation() override;
    KeyboardService &keyboard() override;
    MicrophonePermissionService &microphonePermission() override;
    CameraPermissionService &cameraPermission() override;
    KeepAwakeService &keepAwake() override;
    TrackpadEventService &trackpadEvents() override;
    HapticService &haptics() override;

private:
    struct Services;
    std::unique_ptr<Services> d;
};
