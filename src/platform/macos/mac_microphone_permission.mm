#include "platform/macos/mac_microphone_permission.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#import <AVFoundation/AVFoundation.h>

#include <memory>

MicrophonePermissionService::Status MacMicrophonePermission::status()
{
    switch ([AVCaptureDevice authorizationStatusForMediaType:AVMediaTypeAudio]) {
    case AVAuthorizationStatusNotDetermined:
        return Status::NotDetermined;
    case AVAuthorizationStatusRestricted:
        return Status::Restricted;
    case AVAuthorizationStatusDenied:
        return Status::Denied;
    case AVAuthorizationStatusAuthorized:
        return Status::Authorized;
    }
    return Status::Denied;
}

QCoro::Task<bool> MacMicrophonePermission::requestAccess()
{
    // The answer arrives on a queue of the system's; the future brings it back
    // to the awaiting (GUI) thread.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> answer = promise->future();
    promise->start();
    [AVCaptureDevice requestAccessForMediaType:AVMediaTypeAudio
                             completionHandler:^(BOOL granted) {
                                 promise->addResult(granted == YES);
                                 promise->finish();
                             }];
    co_return co_await answer;
}
