#include "devices/audio_devices.h"
#include "devices/cameras.h"
#include "platform/local_backend.h"
#include "platform/video_capture_nodes.h"
#include "system/hardware_probes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

// This machine's backend: real answers where Linux has them; Qt asked on the
// GUI thread. A worker whose question
// the GUI thread cannot answer in time gets "cannot tell", never "no device".
// The cameras are the kernel's and need no GUI thread; neither do the built-in
// microphone and speakers, since Qt's audio devices never say how they are
// attached.
class LocalBackendTest : public QObject
{
    Q_OBJECT

    struct Answers {
        std::optional<bool> camera = false;
        std::optional<bool> microphone = false;
        std::optional<bool> speakers = false;
        std::optional<std::vector<std::uint32_t>> displays;
    };

    static Answers askFromAWorker()
    {
        Answers answers;
        answers.camera = CameraTest::hasBuiltInCamera();
        answers.microphone = hasBuiltInMicrophone();
        answers.speakers = hasBuiltInOutput();
        answers.displays = PlatformBackend::current()->displays().onlineDisplays();
        return answers;
    }

private slots:
    void unansweredListsCannotTell()
    {
        ScopedPlatformBackend installed(std::make_shared<LocalPlatformBackend>(50ms));
        Answers answers;
        std::thread worker([&answers] { answers = askFromAWorker(); });
        worker.join(); // the GUI thread waits here, its event loop idle
        // The kernel's list of cameras answers all the same, and so do the
        // questions no listing of Qt's could ever answer with yes.
        QCOMPARE(answers.camera, CameraTest::hasBuiltInCamera());
        QCOMPARE(answers.microphone, std::optional<bool>(false));
        QCOMPARE(answers.speakers, std::optional<bool>(false));
        QVERIFY(!builtInInputDeviceID());
        QCOMPARE(answers.displays, std::nullopt);
    }

    void answeredListsGiveAnAnswer()
    {
        ScopedPlatformBackend installed(std::make_shared<LocalPlatformBackend>(10s));
        Answers answers;
        std::atomic<bool> done = false;
        std::thread worker([&answers, &done] {
            answers = askFromAWorker();
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 30000);
        worker.join();
        QVERIFY(answers.microphone.has_value());
        QVERIFY(answers.speakers.has_value());
        QVERIFY(answers.displays.has_value());
        QCOMPARE(answers.displays->size(), size_t(QGuiApplication::screens().size()));
    }

    // The device numbers of one listing describe the devices of that listing,
    // and a device keeps its number from one listing to the next.
    void audioDeviceNumbersStayTheSame()
    {
        LocalPlatformBackend backend;
        AudioHardwareService &audio = backend.audio();
        const auto first = audio.deviceIDs();
        const auto second = audio.deviceIDs();
        QVERIFY(first && second);
        QCOMPARE(*second, *first);
        for (std::uint32_t device : *first) {
            const auto input = audio.streamListSize(device, AudioHardwareService::scopeInput);
            const auto output = audio.streamListSize(device, AudioHardwareService::scopeOutput);
            QVERIFY(input && output);
            QVERIFY(*input > 0 || *output > 0);
        }
        QCOMPARE(audio.streamListSize(0, AudioHardwareService::scopeInput), std::nullopt);
    }

    // The kernel's video devices in a folder laid out as /sys/class/video4linux,
    // each row "entry|name|capabilities" ("-": the node cannot be asked), and
    // the cameras listed, "name|node".
    void camerasAreTheKernelsCaptureNodes_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("cameras");

        // A UVC camera: its picture and its metadata, on two nodes.
        QTest::newRow("capture node, not the metadata node")
            << QStringList{"video0|Integrated Camera: Integrated C|0x04200001",
                           "video1|Integrated Camera: Integrated C|0x04a00000"}
            << QStringList{"Integrated Camera: Integrated C|video0"};
        QTest::newRow("in the order of their numbers")
            << QStringList{"video10|Second|0x04200001", "video2|First|0x04201000"}
            << QStringList{"First|video2", "Second|video10"};
        QTest::newRow("codecs and loopbacks capture and output")
            << QStringList{"video0|bcm2835-codec-decode|0x04204000", "video1|Dummy video device|0x00000003",
                           "video2|Output only|0x04200002"}
            << QStringList{};
        QTest::newRow("a node that cannot be asked is left out")
            << QStringList{"video0|Gone|-", "video1|Webcam C270|0x04200001"} << QStringList{"Webcam C270|video1"};
        QTest::newRow("other kinds of node")
            << QStringList{"v4l-subdev0|ov5640|0x04200001", "vbi0|Tuner|0x04200001", "radio0|FM|0x04200001",
                           "video|No number|0x04200001", "videoX|Not a number|0x04200001"}
            << QStringList{};
        QTest::newRow("no device at all") << QStringList{} << QStringList{};
    }

    void camerasAreTheKernelsCaptureNodes()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, cameras);

        QTemporaryDir sys;
        QVERIFY(sys.isValid());
        const QString classFolder = sys.filePath(QStringLiteral("class/video4linux"));
        const QString devFolder = sys.filePath(QStringLiteral("dev"));
        QVERIFY(QDir().mkpath(classFolder));
        QHash<QByteArray, std::optional<std::uint32_t>> capabilities;
        for (const QString &row : entries) {
            const QStringList fields = row.split(u'|');
            const QString folder = QDir(classFolder).filePath(fields[0]);
            QVERIFY(QDir().mkpath(folder));
            QFile name(folder + QStringLiteral("/name"));
            QVERIFY(name.open(QIODevice::WriteOnly));
            name.write(fields[1].toUtf8() + '\n'); // as the kernel writes it
            bool valid = false;
            const std::uint32_t value = fields[2].toUInt(&valid, 16);
            capabilities.insert(QFile::encodeName(QDir(devFolder).filePath(fields[0])),
                                valid ? std::optional(value) : std::nullopt);
        }

        QStringList listed;
        const auto found = videoCaptureNodes(classFolder, devFolder, [&capabilities](const QByteArray &node) {
            return capabilities.value(node);
        });
        for (const CaptureDeviceDescription &camera : found) {
            QCOMPARE(camera.transportType, 0);
            QVERIFY(!camera.builtInTypeReliable);
            QVERIFY(camera.uniqueID.startsWith(QFile::encodeName(devFolder) + '/'));
            listed << camera.localizedName + u'|' + QFile::decodeName(camera.uniqueID).section(u'/', -1);
        }
        QCOMPARE(listed, cameras);
    }

    // The real question to a node: a file that is no video device, or none at
    // all, makes no camera; nor does a missing class folder.
    void onlyVideoDevicesAnswerTheirCapabilities()
    {
        QTemporaryDir sys;
        QVERIFY(sys.isValid());
        QCOMPARE(videoNodeCapabilities(QFile::encodeName(sys.filePath(QStringLiteral("video0")))), std::nullopt);
        QCOMPARE(videoNodeCapabilities(QByteArrayLiteral("/dev/null")), std::nullopt);

        const QString classFolder = sys.filePath(QStringLiteral("video4linux"));
        QVERIFY(QDir().mkpath(classFolder + QStringLiteral("/video0")));
        QFile plain(sys.filePath(QStringLiteral("video0")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(videoCaptureNodes(classFolder, sys.path()).empty());
        QVERIFY(videoCaptureNodes(sys.filePath(QStringLiteral("missing")), sys.path()).empty());
    }

    void volumeCapacityIsTheFileSystems()
    {
        LocalPlatformBackend backend;
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        const auto capacity = backend.volumes().capacity(directory.path());
        QVERIFY(capacity);
        const QStorageInfo storage(directory.path());
        QVERIFY(capacity->totalBytes);
        QCOMPARE(*capacity->totalBytes, storage.bytesTotal());
        QVERIFY(capacity->availableForImportantUsageBytes);
        QVERIFY(*capacity->availableForImportantUsageBytes >= 0);
        QVERIFY(*capacity->availableForImportantUsageBytes <= *capacity->totalBytes);
    }

    void volumeOfAMissingPathIsUnknown()
    {
        LocalPlatformBackend backend;
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        QCOMPARE(backend.volumes().capacity(directory.filePath("missing/deeper")), std::nullopt);
    }
};

QTEST_MAIN(LocalBackendTest)
#include "test_local_backend.moc"
