#include "devices/ambient_light.h"
#include "devices/audio_devices.h"
#include "devices/cameras.h"
#include "devices/lid_sensor.h"

#include "support/fake_mac.h"
#include "support/task_runner.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(CameraTest::Kind)
Q_DECLARE_METATYPE(std::optional<qsizetype>)
Q_DECLARE_METATYPE(CameraPermissionService::Status)

namespace {

using Device = FakePlatformBackend::AudioDevice;
constexpr std::uint32_t bltn = fourCharCode("bltn");
constexpr std::uint32_t usb = fourCharCode("usb ");

} // namespace

class PresenceReadersTest : public QObject
{
    Q_OBJECT

    FakeMacPerCase mac;

private slots:
    void init() { mac.install(); }
    void cleanup() { mac.uninstall(); }

    // --- audio ---

    void noAudioDevices()
    {
        QVERIFY(!builtInInputDeviceID());
        QCOMPARE(hasBuiltInMicrophone(), std::optional<bool>(false));
        QVERIFY(outputDeviceInfos().empty());
        QCOMPARE(hasBuiltInOutput(), std::optional<bool>(false));
        mac->audioDevices.reset(); // the device list cannot be read
        QVERIFY(!builtInInputDeviceID());
        QCOMPARE(hasBuiltInMicrophone(), std::nullopt); // cannot tell, never "no microphone"
        QVERIFY(outputDeviceInfos().empty());
        QCOMPARE(hasBuiltInOutput(), std::nullopt);
    }

    void builtInInputSkipsOtherTransportsAndOutputOnlyDevices()
    {
        mac->audioDevices = std::vector<Device>{
            {10, 0, 8, bltn, std::nullopt, std::nullopt},  // built-in speakers, no input
            {11, 4, 0, usb, std::nullopt, std::nullopt},   // USB microphone
            {12, 3, 0, bltn, std::nullopt, std::nullopt},  // a stream list too short to hold a stream
            {13, 4, 0, std::nullopt, std::nullopt, std::nullopt}, // no transport at all
            {14, 4, 0, bltn, std::nullopt, std::nullopt},  // the Mac's microphone
            {15, 8, 0, bltn, std::nullopt, std::nullopt},
        };
        QCOMPARE(builtInInputDeviceID(), std::optional<std::uint32_t>(14));
        QCOMPARE(hasBuiltInMicrophone(), std::optional<bool>(true));
    }

    void outputInfosListOutputDevicesInOrder()
    {
        mac->audioDevices = std::vector<Device>{
            {20, 4, 0, bltn, std::nullopt, std::nullopt},                     // input only: not listed
            {21, 0, 4, bltn, fourCharCode("hdpn"), 0},                        // built-in, headphones
            {22, 0, 8, usb, fourCharCode("ispk"), 1},                         // external
            {23, 0, 4, std::nullopt, std::nullopt, std::nullopt},             // nothing readable
            {24, 0, 4, bltn, 0x80697370u, std::nullopt},                   // a byte beyond ASCII
        };
        const std::vector<AudioOutputInfo> expected{
            {true, QString("hdpn"), false},
            {false, QString("ispk"), true},
            {false, std::nullopt, std::nullopt},
            {true, QString(""), std::nullopt},
        };
        QCOMPARE(outputDeviceInfos(), expected);
        QCOMPARE(hasBuiltInOutput(), std::optional<bool>(true));
        mac->audioDevices->erase(mac->audioDevices->begin() + 1);
        mac->audioDevices->pop_back();
        QCOMPARE(hasBuiltInOutput(), std::optional<bool>(false)); // only the input-only device is built in
    }

    // --- camera ---

    void cameraKind_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("builtInType");
        QTest::addColumn<CameraTest::Kind>("kind");
        using K = CameraTest::Kind;
        QTest::newRow("built-in transport wins over an iPhone name") << "bltn" << "iPhone Camera" << false << K::BuiltIn;
        QTest::newRow("USB transport wins over a FaceTime name") << "usb " << "FaceTime HD Camera" << true << K::External;
        QTest::newRow("virtual") << "virt" << "OBS Virtual Camera" << false << K::External;
        QTest::newRow("Continuity camera by name") << "" << "Mario's IPHONE Camera" << true << K::External;
        QTest::newRow("iPad by name") << "" << "iPad Camera" << false << K::External;
        QTest::newRow("FaceTime by name") << "" << "facetime hd camera" << false << K::BuiltIn;
        QTest::newRow("system says built-in") << "" << "Camera" << true << K::BuiltIn;
        QTest::newRow("unlisted transport, plain name") << "xxxx" << "Camera" << false << K::Unknown;
    }

    void cameraKind()
    {
        QFETCH(QString, transport);
        QFETCH(QString, name);
        QFETCH(bool, builtInType);
        QFETCH(CameraTest::Kind, kind);
        const std::int32_t code = transport.isEmpty() ? 0 : CameraTest::transportCode(transport);
        QCOMPARE(CameraTest::kind({code, name, builtInType}), kind);
    }

    void transportCodesFoldBytesMostSignificantFirst()
    {
        QCOMPARE(CameraTest::transportCode("bltn"), std::int32_t(0x626C746E));
        QCOMPARE(CameraTest::transportCode("usb "), std::int32_t(0x75736220));
        QCOMPARE(CameraTest::builtInTransport(), std::int32_t(0x626C746E));
        QCOMPARE(CameraTest::externalTransports().size(), 7);
    }

    void hasBuiltInCamera_data()
    {
        QTest::addColumn<QStringList>("names"); // each camera with no transport and no system classification
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::newRow("no camera") << QStringList{} << std::optional<bool>(false);
        QTest::newRow("only a Continuity camera") << QStringList{"iPhone Camera"} << std::optional<bool>(false);
        QTest::newRow("an unknown camera") << QStringList{"Camera"} << std::optional<bool>();
        QTest::newRow("an unknown camera before a FaceTime one")
            << QStringList{"Camera", "FaceTime HD Camera"} << std::optional<bool>(true);
    }

    void hasBuiltInCamera()
    {
        QFETCH(QStringList, names);
        QFETCH(std::optional<bool>, answer);
        for (const QString &name : names)
            mac->cameraDevices.push_back({0, name, false, name.toUtf8()});
        QCOMPARE(CameraTest::hasBuiltInCamera(), answer);
    }

    void unlistedCamerasAreNoAnswer()
    {
        mac->cameraDevices.push_back({CameraTest::builtInTransport(), "FaceTime HD Camera", true, "ft"});
        mac->camerasUnanswered = true;
        QCOMPARE(CameraTest::hasBuiltInCamera(), std::nullopt);
    }

    void usbWebcamAloneIsNoBuiltInCamera()
    {
        mac->cameraDevices.push_back({CameraTest::transportCode("usb "), "HD Pro Webcam C920", false, "c920"});
        QCOMPARE(CameraTest::hasBuiltInCamera(), std::optional<bool>(false));
        QCOMPARE(CameraTest::preferredDevice(), std::nullopt);
    }

    void preferredDevice_data()
    {
        // Each camera as "<transport>/<name>/<built-in type>", in the order listed.
        QTest::addColumn<QStringList>("cameras");
        QTest::addColumn<std::optional<qsizetype>>("chosen");
        QTest::newRow("none") << QStringList{} << std::optional<qsizetype>();
        QTest::newRow("the built-in one after an unknown one")
            << QStringList{"/Camera/0", "bltn/FaceTime HD Camera/1"} << std::optional<qsizetype>(1);
        QTest::newRow("the first built-in one") << QStringList{"/FaceTime HD Camera/0", "bltn/Camera/0"}
                                                << std::optional<qsizetype>(0);
        QTest::newRow("an unknown one when no built-in one")
            << QStringList{"usb /HD Pro Webcam C920/0", "/Integrated Webcam/0", "/Other/0"}
            << std::optional<qsizetype>(1);
        QTest::newRow("external ones never")
            << QStringList{"usb /HD Pro Webcam C920/1", "/iPhone Camera/0", "virt/OBS/0"} << std::optional<qsizetype>();
        QTest::newRow("the system's own classification") << QStringList{"/Other/0", "xxxx/Camera/1"}
                                                         << std::optional<qsizetype>(1);
    }

    void preferredDevice()
    {
        QFETCH(QStringList, cameras);
        QFETCH(std::optional<qsizetype>, chosen);
        for (const QString &camera : cameras) {
            const QStringList parts = camera.split(u'/');
            const std::int32_t transport = parts[0].isEmpty() ? 0 : CameraTest::transportCode(parts[0]);
            mac->cameraDevices.push_back({transport, parts[1], parts[2] == u"1", parts[1].toUtf8()});
        }
        const std::optional<CaptureDeviceDescription> device = CameraTest::preferredDevice();
        QCOMPARE(device.has_value(), chosen.has_value());
        if (chosen)
            QCOMPARE(*device, mac->cameraDevices.at(std::size_t(*chosen)));
    }

    void requestAccess_data()
    {
        using Status = CameraPermissionService::Status;
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("requests");
        QTest::newRow("authorised: nobody is asked") << Status::Authorized << false << true << 0;
        QTest::newRow("never asked, allowed") << Status::NotDetermined << true << true << 1;
        QTest::newRow("never asked, refused") << Status::NotDetermined << false << false << 1;
        QTest::newRow("refused before") << Status::Denied << true << false << 0;
        QTest::newRow("restricted") << Status::Restricted << true << false << 0;
    }

    void requestAccess()
    {
        QFETCH(CameraPermissionService::Status, status);
        QFETCH(bool, grant);
        QFETCH(bool, allowed);
        QFETCH(int, requests);
        mac->cameraRecord().status = status;
        mac->cameraRecord().grant = grant;
        const auto answer = runTask(CameraTest::requestAccess());
        QVERIFY(answer->finished);
        QCOMPARE(*answer->value, allowed);
        QCOMPARE(mac->cameraRecord().requests, requests);
        QCOMPARE(mac->microphoneRecord().requests, 0);
    }

    // --- lid angle ---

    void lidAngle_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<std::optional<int>>("angle");
        QTest::newRow("300 degrees") << QByteArray::fromHex("012c01") << std::optional<int>(300);
        QTest::newRow("full report") << QByteArray::fromHex("015a00ffffffffff") << std::optional<int>(90);
        QTest::newRow("two bytes") << QByteArray::fromHex("015a") << std::optional<int>();
        QTest::newRow("longer than the buffer") << QByteArray::fromHex("01b400000000000000ff") << std::optional<int>(180);
    }

    void lidAngle()
    {
        QFETCH(QByteArray, report);
        QFETCH(std::optional<int>, angle);
        mac->hidDevices = {{0x20, 0x8A, true, report}};
        auto sensor = LidSensor::open();
        QVERIFY(sensor);
        const auto read = sensor->readAngle();
        QCOMPARE(read ? std::optional<int>(*read) : std::nullopt, angle);
    }

    void lidSensorTakesTheFirstLidAngleDeviceAndClosesIt()
    {
        mac->hidDevices = {
            {0x20, 0x41, true, QByteArray::fromHex("010a00")}, // another sensor of the same page
            {0x20, 0x8A, true, QByteArray::fromHex("011e00")},
            {0x20, 0x8A, true, QByteArray::fromHex("013c00")},
        };
        {
            auto sensor = LidSensor::open();
            QVERIFY(sensor);
            QCOMPARE(mac->openHIDDevices(), 1);
            QCOMPARE(sensor->readAngle(), std::optional<std::uint16_t>(30));
        }
        QCOMPARE(mac->openHIDDevices(), 0);
    }

    void noLidSensor()
    {
        QVERIFY(!LidSensor::open());
        mac->hidDevices = {{0x20, 0x8A, false, QByteArray::fromHex("011e00")}}; // cannot be opened
        QVERIFY(!LidSensor::open());
        mac->hidDevices = {{0x20, 0x8A, true, std::nullopt}}; // opens, but the report fails
        auto sensor = LidSensor::open();
        QVERIFY(sensor);
        QVERIFY(!sensor->readAngle());
    }

    // --- ambient light ---

    void ambientLight_data()
    {
        QTest::addColumn<std::optional<std::vector<std::uint64_t>>>("outputs");
        QTest::addColumn<std::optional<double>>("reading");
        using Outputs = std::optional<std::vector<std::uint64_t>>;
        constexpr auto max = std::numeric_limits<std::uint64_t>::max();
        QTest::newRow("no controller") << Outputs() << std::optional<double>();
        QTest::newRow("no output") << Outputs(std::vector<std::uint64_t>{}) << std::optional<double>();
        QTest::newRow("one output") << Outputs(std::vector<std::uint64_t>{401}) << std::optional<double>(401);
        QTest::newRow("two outputs: their mean") << Outputs(std::vector<std::uint64_t>{400, 411})
                                                 << std::optional<double>(405.5);
        QTest::newRow("huge values do not overflow") << Outputs(std::vector<std::uint64_t>{max, max})
                                                     << std::optional<double>(double(max));
    }

    void ambientLight()
    {
        QFETCH(std::optional<std::vector<std::uint64_t>>, outputs);
        QFETCH(std::optional<double>, reading);
        mac->ambientLightOutputs = outputs;
        QCOMPARE(readAmbientLight(), reading);
    }
};

QTEST_GUILESS_MAIN(PresenceReadersTest)
#include "test_presence_readers.moc"
