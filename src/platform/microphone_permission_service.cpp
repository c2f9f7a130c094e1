#include "platform/microphone_permission_service.h"

bool &micPermissionJustGranted()
{
    static bool granted = false;
    return granted;
}

MicrophonePermissionService::Status MicrophonePermissionService::statusFromAuthorization(std::int64_t authorization)
{
    switch (authorization) {
    case authorizationNotDetermined:
        return Status::NotDetermined;
    case authorizationRestricted:
        return Status::Restricted;
    case authorizationDenied:
        return Status::Denied;
    case authorizationAuthorized:
        return Status::Authorized;
    default:
        return Status::Denied;
    }
}
