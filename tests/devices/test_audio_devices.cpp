#include "devices/audio_devices.h"

#include "support/fake_mac.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<AudioOutputInfo>)
Q_DECLARE_METATYPE(std::vector<AudioOutputInfo>)

namespace {

using Device = FakePlatformBackend::AudioDevice;
using Volume = FakePlatformBackend::AudioVolume;
constexpr std::uint32_t bltn = fourCharCode("bltn");
constexpr std::uint32_t usb = fourCharCode("usb ");

AudioOutputInfo output(bool builtIn, std::optional<QString> source, std::optional<bool> jack)
{
    return {builtIn, std::move(source), jack};
}

} // namespace

class AudioDevicesTest : public QObject
{
    Q_OBJECT

    FakeMacPerCase mac;

private slots:
    void init() { mac.install(); }
    void cleanup() { mac.uninstall(); }

    void macWithoutAudio()
    {
        QVERIFY(allAudioDeviceIDs().empty());
        QVERIFY(!defaultInputInfo());
        QVERIFY(!defaultOutputInfo());
        QVERIFY(!outputVolume());
        QVERIFY(!headphonesPresent(outputDeviceInfos()));
        QVERIFY(!isBuiltInSpeakerRoute(defaultOutputInfo()));
        setOutputVolume(0.5f, 1); // nothing to set, nothing breaks
        QCOMPARE(mac->audioVolumeChanges(), 0);
    }

    void speakerRoute_data()
    {
        QTest::addColumn<std::optional<AudioOutputInfo>>("route");
        QTest::addColumn<bool>("speakers");
        const std::nullopt_t none = std::nullopt;
        QTest::newRow("no route") << std::optional<AudioOutputInfo>() << false;
        QTest::newRow("internal speakers") << std::optional(output(true, "ispk", false)) << true;
        QTest::newRow("no data source, no jack") << std::optional(output(true, none, none)) << true;
        QTest::newRow("headphones source, jack says no") << std::optional(output(true, "hdpn", false)) << false;
        QTest::newRow("speakers source, jack connected") << std::optional(output(true, "ispk", true)) << false;
        QTest::newRow("another source") << std::optional(output(true, "line", none)) << false;
        QTest::newRow("unreadable source") << std::optional(output(true, "", none)) << false;
        QTest::newRow("external with speakers source") << std::optional(output(false, "ispk", false)) << false;
    }
    void speakerRoute()
    {
        QFETCH(std::optional<AudioOutputInfo>, route);
        QFETCH(bool, speakers);
        QCOMPARE(isBuiltInSpeakerRoute(route), speakers);
    }

    void headphones_data()
    {
        QTest::addColumn<std::vector<AudioOutputInfo>>("outputs");
        QTest::addColumn<bool>("present");
        const std::nullopt_t none = std::nullopt;
        QTest::newRow("none") << std::vector<AudioOutputInfo>{} << false;
        QTest::newRow("speakers only") << std::vector{output(true, "ispk", false)} << false;
        QTest::newRow("headphones source, jack flag false")
            << std::vector{output(true, "ispk", false), output(true, "hdpn", false)} << true;
        QTest::newRow("jack connected, no source") << std::vector{output(true, none, true)} << true;
        QTest::newRow("no jack flag counts as unplugged") << std::vector{output(true, none, none)} << false;
        QTest::newRow("external headphones do not count")
            << std::vector{output(false, "hdpn", true), output(true, "ispk", false)} << false;
    }
    void headphones()
    {
        QFETCH(std::vector<AudioOutputInfo>, outputs);
        QFETCH(bool, present);
        QCOMPARE(headphonesPresent(outputs), present);
    }

    void defaultDevices()
    {
        mac->audioDevices = std::vector<Device>{
            {40, 0, 8, bltn, fourCharCode("ispk"), 0},
            {41, 4, 0, usb, std::nullopt, std::nullopt},
            {42, 4, 0, std::nullopt, std::nullopt, std::nullopt},
        };
        mac->audioDeviceNames = {{40, "MacBook Pro Speakers"}, {42, "Aggregate"}};
        mac->audioDeviceUIDs = {{40, "BuiltInSpeakerDevice"}, {41, "usb-mic"}};
        QCOMPARE(allAudioDeviceIDs(), (std::vector<std::uint32_t>{40, 41, 42}));

        mac->defaultOutputDevice = 40;
        QCOMPARE(defaultOutputInfo(), std::optional(output(true, "ispk", false)));
        QVERIFY(isBuiltInSpeakerRoute(defaultOutputInfo()));
        mac->defaultOutputDevice = 0; // read, but no device: its facts are all absent
        QCOMPARE(defaultOutputInfo(), std::optional(output(false, std::nullopt, std::nullopt)));

        mac->defaultInputDevice = 41; // a USB microphone whose name cannot be read
        QCOMPARE(defaultInputInfo(), std::optional(AudioInputInfo{41, QString(), QStringLiteral("usb "), false}));
        mac->defaultInputDevice = 42; // no transport at all
        QCOMPARE(defaultInputInfo(), std::optional(AudioInputInfo{42, QStringLiteral("Aggregate"), QString(), false}));
        mac->defaultInputDevice = 0;
        QVERIFY(!defaultInputInfo());

        QCOMPARE(audioDeviceName(40), QStringLiteral("MacBook Pro Speakers"));
        QCOMPARE(audioDeviceName(99), QString());
        QCOMPARE(audioDeviceUID(41, AudioHardwareService::scopeInput), std::optional<QString>("usb-mic"));
        QCOMPARE(audioUInt32Property(40, AudioHardwareService::propertyTransportType, AudioHardwareService::scopeGlobal),
                 std::optional<std::uint32_t>(bltn));
        QCOMPARE(outputDeviceInfo(41), output(false, std::nullopt, std::nullopt));
    }

    void volumeAndMute()
    {
        mac->audioDevices = std::vector<Device>{{50, 0, 8, bltn, std::nullopt, std::nullopt},
                                                {51, 0, 8, usb, std::nullopt, std::nullopt}};
        mac->defaultOutputDevice = 50;
        mac->setAudioVolume(50, {0.3f, 1});
        QCOMPARE(outputVolume(), std::optional(OutputVolume{0.3f, 1}));
        setOutputVolume(0.75f, 0);
        QCOMPARE(mac->audioVolume(50), (Volume{0.75f, 0}));

        // A device without a mute flag: it reads as not muted, and only the
        // volume changes.
        mac->defaultOutputDevice = 51;
        mac->setAudioVolume(51, {0.4f, std::nullopt});
        QCOMPARE(outputVolume(), std::optional(OutputVolume{0.4f, 0}));
        setOutputVolume(0.9f, 1);
        QCOMPARE(mac->audioVolume(51), (Volume{0.9f, std::nullopt}));

        // A volume that cannot be read gives nothing, whatever the mute says.
        mac->setAudioVolume(51, {std::nullopt, 1});
        QVERIFY(!outputVolume());
        mac->defaultOutputDevice.reset();
        QVERIFY(!outputVolume());
        const int changes = mac->audioVolumeChanges();
        setOutputVolume(0.5f, 0);
        QCOMPARE(mac->audioVolumeChanges(), changes);
    }

    void fourCharacterText()
    {
        QCOMPARE(fourCCString(AudioHardwareService::scopeInput), QStringLiteral("inpt"));
        QCOMPARE(fourCCString(AudioHardwareService::propertyDefaultInputDevice), QStringLiteral("dIn "));
        QCOMPARE(fourCCString(0x80697370u), QString()); // a byte of 128 or more
        QCOMPARE(fourCCString(0x7F000001u), QString(QChar(0x7F)) + QChar(0) + QChar(0) + QChar(1));
    }
};

QTEST_GUILESS_MAIN(AudioDevicesTest)
#include "test_audio_devices.moc"
