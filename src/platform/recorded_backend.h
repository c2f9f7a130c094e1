#pragma once

#include "platform/platform_backend.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class RecordedAudioVolumes;

// A platform backend that answers from a recorded Mac: plain fields describing
// what the Mac's frameworks said, filled from a description (readDescription)
// or set one by one. The services read the fields, never change them: set
// them before the backend is installed.
//
// What a recording cannot hold, because a person or the window system takes
// part (presentation options, the permissions to record and film, keep-awake
// activities, the trackpad's own events, haptics, and the key events of the
// keyboard), is answered by `interactive`, usually this machine's own backend.
class RecordedPlatformBackend : public PlatformBackend
{
public:
    // `interactive` may be null only for a subclass that answers every one of
    // those services itself.
    explicit RecordedPlatformBackend(std::shared_ptr<PlatformBackend> interactive);
    ~RecordedPlatformBackend() override;

    // --- kernel variables ---
    QHash<QString, QByteArray> sysctlBytes; // as the kernel hands them out (texts keep their zero byte)
    QHash<QString, std::int32_t> sysctlInts;
    // Sets a text variable the way the kernel stores it, with its zero byte.
    void setSysctlText(const QString &name, const QString &text);

    // --- preferences, by (domain, key) ---
    QHash<QPair<QString, QString>, QVariant> preferenceValues;

    // --- start-up volume and system version ---
    std::optional<VolumeCapacity> volume;
    std::optional<SystemVersion> version;

    // --- displays ---
    std::vector<ScreenDescription> screens;
    std::optional<std::vector<std::uint32_t>> onlineDisplays = std::vector<std::uint32_t>{};
    QSet<std::uint32_t> builtInDisplays;
    QHash<std::uint32_t, std::vector<double>> displayModes; // absent: the modes cannot be copied

    // --- audio ---
    struct AudioDevice {
        std::uint32_t id = 0;
        std::uint32_t inputStreamBytes = 0;  // 4 per stream
        std::uint32_t outputStreamBytes = 0;
        std::optional<std::uint32_t> transport;
        std::optional<std::uint32_t> dataSource;
        std::optional<std::uint32_t> jack;
    };
    std::optional<std::vector<AudioDevice>> audioDevices = std::vector<AudioDevice>{};
    // Device names and unique identifiers (the identifier the media framework
    // lists a device under), by device; a device without an entry has none
    // that can be read.
    QHash<std::uint32_t, QString> audioDeviceNames;
    QHash<std::uint32_t, QString> audioDeviceUIDs;
    // The system's default devices (absent: the property cannot be read).
    std::optional<std::uint32_t> defaultOutputDevice;
    std::optional<std::uint32_t> defaultInputDevice;

    // The output volume and mute of the devices: the state the application
    // reads and changes. Any thread.
    struct AudioVolume {
        std::optional<float> volume;        // absent: the device has no volume
        std::optional<std::uint32_t> mute;  // absent: the device has no mute
        bool readable = true;               // false: reading the volume fails, setting it works
        bool operator==(const AudioVolume &) const = default;
    };
    void setAudioVolume(std::uint32_t device, const AudioVolume &volume);
    AudioVolume audioVolume(std::uint32_t device) const;
    // How many times a volume or a mute flag was set.
    int audioVolumeChanges() const;

    // --- cameras ---
    std::vector<CaptureDeviceDescription> cameraDevices;
    bool camerasUnanswered = false; // the system does not list its cameras

    // --- HID devices, in registry order ---
    struct HIDEntry {
        int usagePage = 0;
        int usage = 0;
        bool opens = true;
        std::optional<QByteArray> featureReport; // absent: the request fails
    };
    std::vector<HIDEntry> hidDevices;

    // --- ambient light ---
    std::optional<std::vector<std::uint64_t>> ambientLightOutputs;

    // --- biometry ---
    BiometryPolicyAnswer biometryAnswer{false, BiometryService::biometryNotAvailable};
    // What an evaluation is answered, on the GUI thread, `biometryReplyDelay`
    // after it was asked (as long as a finger takes on the sensor). Absent:
    // an evaluation stays open until it is answered through
    // biometryRequests() or the backend goes.
    std::optional<BiometryEvaluation> biometryReply;
    std::chrono::milliseconds biometryReplyDelay{800};
    struct BiometryRequest {
        QString reason;
        QString cancelTitle;
        std::function<void(BiometryEvaluation)> reply;
    };
    // The requests not answered yet, oldest first. GUI thread only.
    std::deque<BiometryRequest> &biometryRequests() { return m_biometryRequests; }

    // --- Wi-Fi: the default interface, when there is one ---
    struct WifiInterface {
        bool powerOn = false;
        std::optional<std::int64_t> scanCount; // absent: the scan fails
        std::int64_t rssi = 0;
    };
    std::optional<WifiInterface> wifiInterface;

    // --- power sources and lid ---
    std::optional<QList<QVariantMap>> powerSources; // absent: the information cannot be read
    std::optional<QVariantMap> externalPowerAdapter; // absent: no adapter is connected
    // The clamshell state property (invalid: missing). Safe to change while
    // other threads read it.
    void setClamshellState(const QVariant &state);
    QVariant clamshellState() const;

    // --- disks, by BSD name (absent: not described) ---
    QHash<QString, DiskDescription> diskDescriptions;

    // --- keyboard layout ---
    std::uint32_t keyboardLayoutType = 0;           // the physical layout type; 0: no answer
    std::map<std::uint16_t, QString> keyboardTexts; // what the keyboard layout displays, by key code

    // Fills the fields from the "platform" object of a recorded Mac. Every key
    // is optional:
    //   "sysctl": {name: text or integer}       "preferences": {domain: {key: value}}
    //   "macos_version": [major, minor, patch]  "volume": {"total": n, "important": n}
    //   "displays": [{"id", "built_in", "max_fps", "modes": [hz...]}]
    //   "audio_devices": [{"id", "inputs", "outputs", "transport", "data_source", "jack", "name", "uid",
    //                      "volume", "mute"}]
    //   "default_audio_output": id              "default_audio_input": id
    //   "cameras": [{"transport", "name", "built_in_type", "id"}]
    //   "hid": [{"usage_page", "usage", "report": hex}]
    //   "ambient_light": [n, n]
    //   "biometry": {"touch_id": bool, "error": n, "reply": {"success": bool, "error": n}}
    //     (without "reply" an evaluation is answered as by a Mac without a
    //     sensor: no success, error biometryNotAvailable)
    //   "wifi": {"power": bool, "networks": n (absent: the scan fails), "rssi": n}
    //   "power_sources": [{key: value}]         "external_power_adapter": {key: value}
    //   "clamshell": bool (true: the lid is closed)
    //   "keyboard": {"layout_type": four characters such as "ISO ", "texts": {key code: text}}
    void readDescription(const QJsonObject &platform);

    SysctlService &sysctl() override;
    PreferenceService &preferences() override;
    VolumeService &volumes() override;
    SystemVersionService &systemVersion() override;
    DisplayService &displays() override;
    AudioHardwareService &audio() override;
    CameraDiscoveryService &cameras() override;
    HIDService &hid() override;
    AmbientLightService &ambientLight() override;
    BiometryService &biometry() override;
    WifiService &wifi() override;
    PowerService &power() override;
    DiskService &disks() override;
    PresentationService &presentation() override;
    KeyboardService &keyboard() override;
    MicrophonePermissionService &microphonePermission() override;
    CameraPermissionService &cameraPermission() override;
    KeepAwakeService &keepAwake() override;
    TrackpadEventService &trackpadEvents() override;
    HapticService &haptics() override;

private:
    std::shared_ptr<PlatformBackend> m_interactive;
    std::shared_ptr<RecordedAudioVolumes> m_audioVolumes;
    std::deque<BiometryRequest> m_biometryRequests;
    mutable std::mutex m_clamshellLock;
    QVariant m_clamshell;
    struct Services;
    std::unique_ptr<Services> d;
};
