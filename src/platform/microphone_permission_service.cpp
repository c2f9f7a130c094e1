#include "platform/microphone_permission_service.h"

bool &micPermissionJustGranted()
{
    static bool granted = false;
    return granted;
}
