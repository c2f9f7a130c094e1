// Stand-in for the syntax check of the Mac backend: AVFoundation's capture
// devices (discovery and authorisation), typed from Apple's reference pages,
// with the availability those pages give where it is newer than macOS 10.12.
#pragma once
#include <Foundation/Foundation.h>

typedef NSString *AVMediaType;
extern AVMediaType const AVMediaTypeVideo;
extern AVMediaType const AVMediaTypeAudio;

typedef NSString *AVCaptureDeviceType;
extern AVCaptureDeviceType const AVCaptureDeviceTypeBuiltInWideAngleCamera
    __attribute__((availability(macos, introduced = 10.15)));
extern AVCaptureDeviceType const AVCaptureDeviceTypeExternal
    __attribute__((availability(macos, introduced = 14.0)));
extern AVCaptureDeviceType const AVCaptureDeviceTypeMicrophone
    __attribute__((availability(macos, introduced = 14.0)));

typedef NS_ENUM(NSInteger, AVCaptureDevicePosition) {
    AVCaptureDevicePositionUnspecified = 0,
    AVCaptureDevicePositionBack = 1,
    AVCaptureDevicePositionFront = 2,
};

typedef NS_ENUM(NSInteger, AVAuthorizationStatus) {
    AVAuthorizationStatusNotDetermined = 0,
    AVAuthorizationStatusRestricted = 1,
    AVAuthorizationStatusDenied = 2,
    AVAuthorizationStatusAuthorized = 3,
};

@interface AVCaptureDevice : NSObject
+ (AVAuthorizationStatus)authorizationStatusForMediaType:(AVMediaType)mediaType
    __attribute__((availability(macos, introduced = 10.14)));
+ (void)requestAccessForMediaType:(AVMediaType)mediaType
               completionHandler:(void (^)(BOOL granted))handler
    __attribute__((availability(macos, introduced = 10.14)));
+ (AVCaptureDevice *)defaultDeviceWithMediaType:(AVMediaType)mediaType;
+ (AVCaptureDevice *)deviceWithUniqueID:(NSString *)deviceUniqueID;
@property (readonly) NSString *uniqueID;
@property (readonly) NSString *modelID;
@property (readonly) NSString *localizedName;
@property (readonly) NSString *manufacturer;
@property (readonly) int32_t transportType;
@property (readonly) AVCaptureDeviceType deviceType;
@property (readonly) AVCaptureDevicePosition position;
@property (readonly, getter=isConnected) BOOL connected;
- (BOOL)hasMediaType:(AVMediaType)mediaType;
@end

__attribute__((availability(macos, introduced = 10.15)))
@interface AVCaptureDeviceDiscoverySession : NSObject
+ (instancetype)discoverySessionWithDeviceTypes:(NSArray<AVCaptureDeviceType> *)deviceTypes
                                      mediaType:(AVMediaType)mediaType
                                       position:(AVCaptureDevicePosition)position;
@property (readonly) NSArray<AVCaptureDevice *> *devices;
@end
