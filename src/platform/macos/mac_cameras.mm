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

#import <AVFoundation/AVFoundation.h>

namespace {

struct QtCamera {
    QByteArray id;
    QString description;
};

// Qt's list, read on the GUI thread.
QList<QtCamera> qtCameras()
{
    return callOnGuiThread([] {
        QList<QtCamera> cameras;
        if (!QCoreApplication::instance())
            return cameras;
        for (const QCameraDevice &camera : QMediaDevices::videoInputs())
            cameras.append({camera.id(), camera.description()});
        return cameras;
    }).value_or(QList<QtCamera>{});
}

} // namespace

std::vector<CaptureDeviceDescription> MacCameras::wideAngleVideoDevices()
{
    const int systemMajorVersion = QOperatingSystemVersion::current().majorVersion();
    std::vector<CaptureDeviceDescription> result;
    @autoreleasepool {
        for (const QtCamera &camera : qtCameras()) {
            NSString *uniqueID = QString::fromUtf8(camera.id).toNSString();
            AVCaptureDevice *device = [AVCaptureDevice deviceWithUniqueID:uniqueID];
            CaptureDeviceFacts facts;
            facts.qtDescription = camera.description;
            if (device != nil) {
                facts.knownToCaptureFramework = true;
                facts.transportType = device.transportType;
                facts.localizedName = QString::fromNSString(device.localizedName);
                facts.builtInWideAngleType = [device.deviceType isEqualToString:AVCaptureDeviceTypeBuiltInWideAngleCamera];
            }
            result.push_back(describeCaptureDevice(facts, systemMajorVersion));
        }
    }
    return result;
}
