#include "platform/macos/mac_cameras.h"

#include "platform/device_readings.h"
#include "platform/gui_thread.h"

#include <QByteArray>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QList>
#include <QMediaDevices>
#include <QOperatingSystemVersion>
#include <QString>

#include <optional>

#import <AVFoundation/AVFoundation.h>

namespace {

// The identifiers of Qt's cameras, read on the GUI thread; nothing when the
// GUI thread did not answer in time.
std::optional<QList<QByteArray>> qtCameraIDs()
{
    return callOnGuiThread([] {
        QList<QByteArray> ids;
        if (!QCoreApplication::instance())
            return ids;
        for (const QCameraDevice &camera : QMediaDevices::videoInputs())
            ids.append(camera.id());
        return ids;
    });
}

} // namespace

std::optional<std::vector<CaptureDeviceDescription>> MacCameras::wideAngleVideoDevices()
{
    const auto ids = qtCameraIDs();
    if (!ids)
        return std::nullopt;
    const int systemMajorVersion = QOperatingSystemVersion::current().majorVersion();
    std::vector<CaptureDeviceDescription> result;
    @autoreleasepool {
        for (const QByteArray &id : *ids) {
            NSString *uniqueID = QString::fromUtf8(id).toNSString();
            AVCaptureDevice *device = [AVCaptureDevice deviceWithUniqueID:uniqueID];
            CaptureDeviceFacts facts;
            if (device != nil) {
                facts.knownToCaptureFramework = true;
                facts.transportType = device.transportType;
                facts.localizedName = QString::fromNSString(device.localizedName);
                facts.builtInWideAngleType = [device.deviceType isEqualToString:AVCaptureDeviceTypeBuiltInWideAngleCamera];
            }
            if (const auto camera = wideAngleCamera(facts, systemMajorVersion))
                result.push_back(*camera);
        }
    }
    return result;
}
