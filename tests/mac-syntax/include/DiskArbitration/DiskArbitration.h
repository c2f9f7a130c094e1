// Stand-in for the syntax check of the Mac backend: Disk Arbitration's
// sessions (and their scheduling on a dispatch queue), disks and disk
// descriptions, typed from Apple's reference pages.
#pragma once
#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/IOKitLib.h>
#include <dispatch/dispatch.h>

typedef struct __DASession *DASessionRef;
typedef struct __DADisk *DADiskRef;

#ifdef __cplusplus
extern "C" {
#endif

DASessionRef DASessionCreate(CFAllocatorRef allocator);
void DASessionSetDispatchQueue(DASessionRef session, dispatch_queue_t queue);
DADiskRef DADiskCreateFromBSDName(CFAllocatorRef allocator, DASessionRef session, const char *name);
DADiskRef DADiskCreateFromIOMedia(CFAllocatorRef allocator, DASessionRef session, io_service_t media);
CFDictionaryRef DADiskCopyDescription(DADiskRef disk);
DADiskRef DADiskCopyWholeDisk(DADiskRef disk);
io_service_t DADiskCopyIOMedia(DADiskRef disk);
const char *DADiskGetBSDName(DADiskRef disk);

extern const CFStringRef kDADiskDescriptionDeviceInternalKey;
extern const CFStringRef kDADiskDescriptionDeviceModelKey;
extern const CFStringRef kDADiskDescriptionDevicePathKey;
extern const CFStringRef kDADiskDescriptionDeviceProtocolKey;
extern const CFStringRef kDADiskDescriptionDeviceRevisionKey;
extern const CFStringRef kDADiskDescriptionDeviceVendorKey;
extern const CFStringRef kDADiskDescriptionBusNameKey;
extern const CFStringRef kDADiskDescriptionMediaBSDNameKey;
extern const CFStringRef kDADiskDescriptionMediaContentKey;
extern const CFStringRef kDADiskDescriptionMediaNameKey;
extern const CFStringRef kDADiskDescriptionMediaRemovableKey;
extern const CFStringRef kDADiskDescriptionMediaSizeKey;
extern const CFStringRef kDADiskDescriptionMediaWholeKey;
extern const CFStringRef kDADiskDescriptionVolumeNameKey;

#ifdef __cplusplus
}
#endif
