#include "platform/macos/mac_microphone_permission.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#import <AVFoundation/AVFoundation.h>

#include <memory>

// The service spells the framework's status numbers itself; they must be the
// framework's own.
static_assert(MicrophonePermissionService::authorizationNotDetermined == AVAuthorizationStatusNotDetermined);
static_assert(MicrophonePermissionService::authorizationRestricted == AVAuthorizationStatusRestricted);
static_assert(MicrophonePermissionService::authorizationDenied == AVAuthorizationStatusDenied);
static_assert(MicrophonePermissionService::authorizationAuthorized == AVAuthorizationStatusAuthorized);

MicrophonePermissionService::Status MacMicrophonePermission::status()
{
    return statusFromAuthorization([AVCaptureDevice authorizationStatusForMediaType:AVMediaTypeAudio]);
}

QCoro::Task<bool> MacMicrophonePermission::requestAccess()
{
    // The handler runs once, on an arbitrary queue of the system's, at once when
    // the person already answered. It owns the promise, so it outlives neither
    // this service nor the awaiting coroutine; the future brings the answer back
    // to the awaiting (GUI) thread. Each request has its own promise.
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
