#pragma once

#include "platform/microphone_permission_service.h"

// The microphone permission of AVFoundation's capture devices.
class MacMicrophonePermission final : public MicrophonePermissionService
{
public:
    Status status() override;
    QCoro::Task<bool> requestAccess() override;
};
