#include "platform/recorded_backend.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

// The devices' volumes and mute flags, shared by the backend and its audio
// service; guarded, as the audio service may be asked from any thread.
class RecordedAudioVolumes
{
public:
    RecordedPlatformBackend::AudioVolume get(std::uint32_t device) const
    {
        std::lock_guard guard(m_lock);
        return m_volumes.value(device);
    }
    void set(std::uint32_t device, const RecordedPlatformBackend::AudioVolume &volume)
    {
        std::lock_guard guard(m_lock);
        m_volumes.insert(device, volume);
    }
    // Applies `change` to the device's entry; counts it when it says it changed.
    template<typename Change>
    bool update(std::uint32_t device, Change change)
    {
        std::lock_guard guard(m_lock);
        RecordedPlatformBackend::AudioVolume volume = m_volumes.value(device);
        if (!change(volume))
            return false;
        m_volumes.insert(device, volume);
        ++m_changes;
        return true;
    }
    int changes() const
    {
        std::lock_guard guard(m_lock);
        return m_changes;
    }

private:
    mutable std::mutex m_lock;
    QHash<std::uint32_t, RecordedPlatformBackend::AudioVolume> m_volumes;
    int m_changes = 0;
};

namespace {

using Mac = RecordedPlatformBackend;

// What the recording holds under `key`; nothing when it holds nothing there.
template<typename Hash, typename Key>
std::optional<typename Hash::mapped_type> recorded(const Hash &hash, const Key &key)
{
    const auto found = hash.constFind(key);
    if (found == hash.cend())
        return std::nullopt;
    return *found;
}

class RecordedSysctl final : public SysctlService
{
public:
    explicit RecordedSysctl(const Mac &mac) : m_mac(mac) {}
    std::optional<QByteArray> bytes(const QString &name) override
    {
        std::optional<QByteArray> value = recorded(m_mac.sysctlBytes, name);
        if (value && value->isEmpty())
            return std::nullopt;
        return value;
    }
    std::optional<std::int32_t> int32(const QString &name) override
    {
        return recorded(m_mac.sysctlInts, name);
    }

private:
    const Mac &m_mac;
};

class RecordedPreferences final : public PreferenceService
{
public:
    explicit RecordedPreferences(const Mac &mac) : m_mac(mac) {}
    QVariant value(const QString &domain, const QString &key) override
    {
        return m_mac.preferenceValues.value({domain, key});
    }

private:
    const Mac &m_mac;
};

class RecordedVolumes final : public VolumeService
{
public:
    explicit RecordedVolumes(const Mac &mac) : m_mac(mac) {}
    std::optional<VolumeCapacity> capacity(const QString &path) override
    {
        return path == u"/" ? m_mac.volume : std::nullopt;
    }

private:
    const Mac &m_mac;
};

class RecordedSystemVersion final : public SystemVersionService
{
public:
    explicit RecordedSystemVersion(const Mac &mac) : m_mac(mac) {}
    std::optional<SystemVersion> operatingSystemVersion() override { return m_mac.version; }

private:
    const Mac &m_mac;
};

class RecordedDisplays final : public DisplayService
{
public:
    explicit RecordedDisplays(const Mac &mac) : m_mac(mac) {}
    std::vector<ScreenDescription> screens() override { return m_mac.screens; }
    std::optional<std::vector<std::uint32_t>> onlineDisplays() override { return m_mac.onlineDisplays; }
    bool isBuiltIn(std::uint32_t displayID) override { return m_mac.builtInDisplays.contains(displayID); }
    std::optional<std::vector<double>> modeRefreshRates(std::uint32_t displayID) override
    {
        return recorded(m_mac.displayModes, displayID);
    }

private:
    const Mac &m_mac;
};

class RecordedAudio final : public AudioHardwareService
{
public:
    RecordedAudio(const Mac &mac, std::shared_ptr<RecordedAudioVolumes> volumes)
        : m_mac(mac), m_volumes(std::move(volumes))
    {
    }
    bool tellsTransportTypes() const override { return true; }
    std::optional<std::vector<std::uint32_t>> deviceIDs() override
    {
        if (!m_mac.audioDevices)
            return std::nullopt;
        std::vector<std::uint32_t> ids;
        for (const auto &device : *m_mac.audioDevices)
            ids.push_back(device.id);
        return ids;
    }
    std::optional<std::uint32_t> streamListSize(std::uint32_t id, std::uint32_t scope) override
    {
        const auto *device = find(id);
        if (!device)
            return std::nullopt;
        if (scope == scopeInput)
            return device->inputStreamBytes;
        if (scope == scopeOutput)
            return device->outputStreamBytes;
        return 0;
    }
    bool hasProperty(std::uint32_t id, std::uint32_t selector, std::uint32_t scope) override
    {
        if (id == systemObject)
            return uint32Property(id, selector, scope).has_value();
        if (selector == propertyMute && scope == scopeOutput)
            return find(id) && m_volumes->get(id).mute.has_value();
        return uint32Property(id, selector, scope).has_value();
    }
    std::optional<std::uint32_t> uint32Property(std::uint32_t id, std::uint32_t selector,
                                                std::uint32_t scope) override
    {
        if (id == systemObject && scope == scopeGlobal) {
            if (selector == propertyDefaultOutputDevice)
                return m_mac.defaultOutputDevice;
            if (selector == propertyDefaultInputDevice)
                return m_mac.defaultInputDevice;
            return std::nullopt;
        }
        const auto *device = find(id);
        if (!device)
            return std::nullopt;
        if (selector == propertyTransportType && scope == scopeGlobal)
            return device->transport;
        if (selector == propertyDataSource && scope == scopeOutput)
            return device->dataSource;
        if (selector == propertyJackIsConnected && scope == scopeOutput)
            return device->jack;
        if (selector == propertyMute && scope == scopeOutput)
            return m_volumes->get(id).mute;
        return std::nullopt;
    }
    bool setUInt32Property(std::uint32_t id, std::uint32_t selector, std::uint32_t scope,
                           std::uint32_t value) override
    {
        if (!find(id) || selector != propertyMute || scope != scopeOutput)
            return false;
        return m_volumes->update(id, [value](Mac::AudioVolume &volume) {
            if (!volume.mute)
                return false;
            volume.mute = value;
            return true;
        });
    }
    std::optional<QString> stringProperty(std::uint32_t id, std::uint32_t selector, std::uint32_t) override
    {
        const auto *device = find(id);
        if (!device)
            return std::nullopt;
        const QHash<std::uint32_t, QString> *texts = selector == propertyName        ? &m_mac.audioDeviceNames
                                                     : selector == propertyDeviceUID ? &m_mac.audioDeviceUIDs
                                                                                     : nullptr;
        if (!texts || !texts->contains(device->id))
            return std::nullopt;
        return texts->value(device->id);
    }
    std::optional<float> serviceFloat32Property(std::uint32_t id, std::uint32_t selector,
                                                std::uint32_t scope) override
    {
        if (!find(id) || selector != propertyVirtualMainVolume || scope != scopeOutput)
            return std::nullopt;
        const Mac::AudioVolume volume = m_volumes->get(id);
        return volume.readable ? volume.volume : std::nullopt;
    }
    bool setServiceFloat32Property(std::uint32_t id, std::uint32_t selector, std::uint32_t scope,
                                   float value) override
    {
        if (!find(id) || selector != propertyVirtualMainVolume || scope != scopeOutput)
            return false;
        return m_volumes->update(id, [value](Mac::AudioVolume &volume) {
            if (!volume.volume)
                return false;
            volume.volume = value;
            return true;
        });
    }

private:
    const Mac::AudioDevice *find(std::uint32_t id) const
    {
        if (!m_mac.audioDevices)
            return nullptr;
        const auto &devices = *m_mac.audioDevices;
        const auto found = std::find_if(devices.cbegin(), devices.cend(),
                                        [id](const auto &device) { return device.id == id; });
        return found == devices.cend() ? nullptr : &*found;
    }

    const Mac &m_mac;
    std::shared_ptr<RecordedAudioVolumes> m_volumes;
};

class RecordedCameras final : public CameraDiscoveryService
{
public:
    explicit RecordedCameras(const Mac &mac) : m_mac(mac) {}
    std::optional<std::vector<CaptureDeviceDescription>> wideAngleVideoDevices() override
    {
        if (m_mac.camerasUnanswered)
            return std::nullopt;
        return m_mac.cameraDevices;
    }

private:
    const Mac &m_mac;
};

class RecordedHIDDevice final : public HIDDevice
{
public:
    explicit RecordedHIDDevice(std::optional<QByteArray> report) : m_report(std::move(report)) {}

    std::optional<QByteArray> featureReport(int reportID, int bufferLength) override
    {
        if (reportID != 1 || !m_report)
            return std::nullopt;
        return m_report->left(bufferLength);
    }

private:
    std::optional<QByteArray> m_report;
};

class RecordedHID final : public HIDService
{
public:
    explicit RecordedHID(const Mac &mac) : m_mac(mac) {}
    std::unique_ptr<HIDDevice> openFirst(int usagePage, int usage) override
    {
        for (const auto &entry : m_mac.hidDevices) {
            if (entry.usagePage == usagePage && entry.usage == usage) {
                if (!entry.opens)
                    return nullptr;
                return std::make_unique<RecordedHIDDevice>(entry.featureReport);
            }
        }
        return nullptr;
    }

private:
    const Mac &m_mac;
};

class RecordedAmbientLight final : public AmbientLightService
{
public:
    explicit RecordedAmbientLight(const Mac &mac) : m_mac(mac) {}
    std::optional<std::vector<std::uint64_t>> readOutputs() override { return m_mac.ambientLightOutputs; }

private:
    const Mac &m_mac;
};

class RecordedBiometry final : public BiometryService
{
public:
    RecordedBiometry(const Mac &mac, std::deque<Mac::BiometryRequest> &requests) : m_mac(mac), m_requests(requests) {}
    BiometryPolicyAnswer canEvaluateBiometricOwnerAuthentication() override { return m_mac.biometryAnswer; }
    void evaluateBiometricOwnerAuthentication(const QString &reason, const QString &cancelTitle,
                                              std::function<void(BiometryEvaluation)> reply) override
    {
        m_requests.push_back({reason, cancelTitle, std::move(reply)});
        if (!m_mac.biometryReply || !QCoreApplication::instance())
            return;
        // The oldest open request is answered; the timer does nothing once
        // the backend has gone.
        QTimer::singleShot(m_mac.biometryReplyDelay, QCoreApplication::instance(),
                           [alive = std::weak_ptr<int>(m_alive), this, answer = *m_mac.biometryReply] {
                               if (alive.expired() || m_requests.empty())
                                   return;
                               std::function<void(BiometryEvaluation)> reply = std::move(m_requests.front().reply);
                               m_requests.pop_front();
                               reply(answer);
                           });
    }

private:
    const Mac &m_mac;
    std::deque<Mac::BiometryRequest> &m_requests;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class RecordedWifi final : public WifiService
{
public:
    explicit RecordedWifi(const Mac &mac) : m_mac(mac) {}
    bool hasDefaultInterface() override { return m_mac.wifiInterface.has_value(); }
    bool powerOn() override { return m_mac.wifiInterface && m_mac.wifiInterface->powerOn; }
    std::optional<std::int64_t> scanNetworkCount() override
    {
        return m_mac.wifiInterface ? m_mac.wifiInterface->scanCount : std::nullopt;
    }
    std::int64_t rssiValue() override { return m_mac.wifiInterface ? m_mac.wifiInterface->rssi : 0; }

private:
    const Mac &m_mac;
};

class RecordedPower final : public PowerService
{
public:
    explicit RecordedPower(const Mac &mac) : m_mac(mac) {}
    std::optional<QList<QVariantMap>> powerSourceDescriptions() override { return m_mac.powerSources; }
    QVariant clamshellState() override { return m_mac.clamshellState(); }
    std::optional<QVariantMap> externalPowerAdapterDetails() override { return m_mac.externalPowerAdapter; }

private:
    const Mac &m_mac;
};

class RecordedDisks final : public DiskService
{
public:
    explicit RecordedDisks(const Mac &mac) : m_mac(mac) {}
    std::optional<DiskDescription> describeDisk(const QString &bsdName) override
    {
        return recorded(m_mac.diskDescriptions, bsdName);
    }

private:
    const Mac &m_mac;
};

// The recorded layout; the key events themselves are this machine's.
class RecordedKeyboard final : public KeyboardService
{
public:
    RecordedKeyboard(const Mac &mac, const std::shared_ptr<PlatformBackend> &interactive)
        : m_mac(mac), m_interactive(interactive)
    {
    }
    std::uint32_t physicalLayoutType() override { return m_mac.keyboardLayoutType; }
    std::map<std::uint16_t, QString> displayedTexts(const std::vector<std::uint16_t> &codes) override
    {
        std::map<std::uint16_t, QString> texts;
        for (const std::uint16_t code : codes) {
            const auto found = m_mac.keyboardTexts.find(code);
            if (found != m_mac.keyboardTexts.end())
                texts.insert(*found);
        }
        return texts;
    }
    std::optional<std::uint16_t> macKeyCode(const QKeyEvent &event) override
    {
        return m_interactive ? m_interactive->keyboard().macKeyCode(event) : std::nullopt;
    }
    std::unique_ptr<NativeKeyWatch> watchNativeKeys(NativeKeyHandler handler) override
    {
        return m_interactive ? m_interactive->keyboard().watchNativeKeys(std::move(handler)) : nullptr;
    }

private:
    const Mac &m_mac;
    const std::shared_ptr<PlatformBackend> &m_interactive;
};

std::uint32_t fourChar(const QString &text)
{
    return fourCharCode(text.toStdString());
}

// A value of a power description as the power management hands it out:
// whole numbers as qint64, other numbers as double.
QVariant powerValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        return double(whole) == number ? QVariant(whole) : QVariant(number);
    }
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), powerValue(it.value()));
        return map;
    }
    return value.toVariant();
}

std::optional<std::uint32_t> optionalFourChar(const QJsonObject &object, const QString &key)
{
    if (!object.contains(key))
        return std::nullopt;
    return fourChar(object.value(key).toString());
}

} // namespace

struct RecordedPlatformBackend::Services {
    explicit Services(RecordedPlatformBackend &mac)
        : sysctl(mac), preferences(mac), volumes(mac), systemVersion(mac), displays(mac), audio(mac, mac.m_audioVolumes),
          cameras(mac), hid(mac), ambientLight(mac), biometry(mac, mac.m_biometryRequests), wifi(mac), power(mac),
          disks(mac), keyboard(mac, mac.m_interactive)
    {
    }
    RecordedSysctl sysctl;
    RecordedPreferences preferences;
    RecordedVolumes volumes;
    RecordedSystemVersion systemVersion;
    RecordedDisplays displays;
    RecordedAudio audio;
    RecordedCameras cameras;
    RecordedHID hid;
    RecordedAmbientLight ambientLight;
    RecordedBiometry biometry;
    RecordedWifi wifi;
    RecordedPower power;
    RecordedDisks disks;
    RecordedKeyboard keyboard;
};

RecordedPlatformBackend::RecordedPlatformBackend(std::shared_ptr<PlatformBackend> interactive)
    : m_interactive(std::move(interactive)), m_audioVolumes(std::make_shared<RecordedAudioVolumes>()),
      d(std::make_unique<Services>(*this))
{
}
RecordedPlatformBackend::~RecordedPlatformBackend() = default;

void RecordedPlatformBackend::setSysctlText(const QString &name, const QString &text)
{
    sysctlBytes.insert(name, text.toUtf8() + '\0');
}

void RecordedPlatformBackend::setAudioVolume(std::uint32_t device, const AudioVolume &volume)
{
    m_audioVolumes->set(device, volume);
}

RecordedPlatformBackend::AudioVolume RecordedPlatformBackend::audioVolume(std::uint32_t device) const
{
    return m_audioVolumes->get(device);
}

int RecordedPlatformBackend::audioVolumeChanges() const
{
    return m_audioVolumes->changes();
}

void RecordedPlatformBackend::setClamshellState(const QVariant &state)
{
    std::lock_guard guard(m_clamshellLock);
    m_clamshell = state;
}

QVariant RecordedPlatformBackend::clamshellState() const
{
    std::lock_guard guard(m_clamshellLock);
    return m_clamshell;
}

SysctlService &RecordedPlatformBackend::sysctl() { return d->sysctl; }
PreferenceService &RecordedPlatformBackend::preferences() { return d->preferences; }
VolumeService &RecordedPlatformBackend::volumes() { return d->volumes; }
SystemVersionService &RecordedPlatformBackend::systemVersion() { return d->systemVersion; }
DisplayService &RecordedPlatformBackend::displays() { return d->displays; }
AudioHardwareService &RecordedPlatformBackend::audio() { return d->audio; }
CameraDiscoveryService &RecordedPlatformBackend::cameras() { return d->cameras; }
HIDService &RecordedPlatformBackend::hid() { return d->hid; }
AmbientLightService &RecordedPlatformBackend::ambientLight() { return d->ambientLight; }
BiometryService &RecordedPlatformBackend::biometry() { return d->biometry; }
WifiService &RecordedPlatformBackend::wifi() { return d->wifi; }
PowerService &RecordedPlatformBackend::power() { return d->power; }
DiskService &RecordedPlatformBackend::disks() { return d->disks; }
KeyboardService &RecordedPlatformBackend::keyboard() { return d->keyboard; }
PresentationService &RecordedPlatformBackend::presentation() { return m_interactive->presentation(); }
MicrophonePermissionService &RecordedPlatformBackend::microphonePermission()
{
    return m_interactive->microphonePermission();
}
CameraPermissionService &RecordedPlatformBackend::cameraPermission() { return m_interactive->cameraPermission(); }
KeepAwakeService &RecordedPlatformBackend::keepAwake() { return m_interactive->keepAwake(); }
TrackpadEventService &RecordedPlatformBackend::trackpadEvents() { return m_interactive->trackpadEvents(); }
HapticService &RecordedPlatformBackend::haptics() { return m_interactive->haptics(); }

void RecordedPlatformBackend::readDescription(const QJsonObject &platform)
{
    const QJsonObject sysctl = platform.value(QStringLiteral("sysctl")).toObject();
    for (auto it = sysctl.begin(); it != sysctl.end(); ++it) {
        if (it.value().isString())
            setSysctlText(it.key(), it.value().toString());
        else
            sysctlInts.insert(it.key(), std::int32_t(it.value().toInt()));
    }

    const QJsonObject preferences = platform.value(QStringLiteral("preferences")).toObject();
    for (auto domain = preferences.begin(); domain != preferences.end(); ++domain) {
        const QJsonObject keys = domain.value().toObject();
        for (auto key = keys.begin(); key != keys.end(); ++key)
            preferenceValues.insert({domain.key(), key.key()}, key.value().toVariant());
    }

    if (platform.contains(QStringLiteral("macos_version"))) {
        const QJsonArray parts = platform.value(QStringLiteral("macos_version")).toArray();
        version = SystemVersion{parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()};
    }

    if (platform.contains(QStringLiteral("volume"))) {
        const QJsonObject described = platform.value(QStringLiteral("volume")).toObject();
        VolumeCapacity capacity;
        if (described.contains(QStringLiteral("total")))
            capacity.totalBytes = described.value(QStringLiteral("total")).toInteger();
        if (described.contains(QStringLiteral("important")))
            capacity.availableForImportantUsageBytes = described.value(QStringLiteral("important")).toInteger();
        volume = capacity;
    }

    std::vector<std::uint32_t> online;
    for (const QJsonValue &entry : platform.value(QStringLiteral("displays")).toArray()) {
        const QJsonObject display = entry.toObject();
        const auto id = std::uint32_t(display.value(QStringLiteral("id")).toInteger());
        online.push_back(id);
        screens.push_back({id, display.value(QStringLiteral("max_fps")).toInt(), QRect()});
        if (display.value(QStringLiteral("built_in")).toBool())
            builtInDisplays.insert(id);
        if (display.contains(QStringLiteral("modes"))) {
            std::vector<double> modes;
            for (const QJsonValue &mode : display.value(QStringLiteral("modes")).toArray())
                modes.push_back(mode.toDouble());
            displayModes.insert(id, modes);
        }
    }
    onlineDisplays = online;

    std::vector<AudioDevice> audio;
    for (const QJsonValue &entry : platform.value(QStringLiteral("audio_devices")).toArray()) {
        const QJsonObject object = entry.toObject();
        AudioDevice device;
        device.id = std::uint32_t(object.value(QStringLiteral("id")).toInteger());
        device.inputStreamBytes = 4 * std::uint32_t(object.value(QStringLiteral("inputs")).toInt());
        device.outputStreamBytes = 4 * std::uint32_t(object.value(QStringLiteral("outputs")).toInt());
        device.transport = optionalFourChar(object, QStringLiteral("transport"));
        device.dataSource = optionalFourChar(object, QStringLiteral("data_source"));
        if (object.contains(QStringLiteral("jack")))
            device.jack = std::uint32_t(object.value(QStringLiteral("jack")).toInt());
        if (object.contains(QStringLiteral("name")))
            audioDeviceNames.insert(device.id, object.value(QStringLiteral("name")).toString());
        if (object.contains(QStringLiteral("uid")))
            audioDeviceUIDs.insert(device.id, object.value(QStringLiteral("uid")).toString());
        AudioVolume level;
        if (object.contains(QStringLiteral("volume")))
            level.volume = float(object.value(QStringLiteral("volume")).toDouble());
        if (object.contains(QStringLiteral("mute")))
            level.mute = std::uint32_t(object.value(QStringLiteral("mute")).toInt());
        setAudioVolume(device.id, level);
        audio.push_back(device);
    }
    audioDevices = audio;
    if (platform.contains(QStringLiteral("default_audio_output")))
        defaultOutputDevice = std::uint32_t(platform.value(QStringLiteral("default_audio_output")).toInteger());
    if (platform.contains(QStringLiteral("default_audio_input")))
        defaultInputDevice = std::uint32_t(platform.value(QStringLiteral("default_audio_input")).toInteger());

    for (const QJsonValue &entry : platform.value(QStringLiteral("cameras")).toArray()) {
        const QJsonObject camera = entry.toObject();
        const QString transport = camera.value(QStringLiteral("transport")).toString();
        cameraDevices.push_back({transport.isEmpty() ? 0 : std::int32_t(fourChar(transport)),
                                 camera.value(QStringLiteral("name")).toString(),
                                 camera.value(QStringLiteral("built_in_type")).toBool(),
                                 camera.value(QStringLiteral("id")).toString().toUtf8()});
    }

    for (const QJsonValue &entry : platform.value(QStringLiteral("hid")).toArray()) {
        const QJsonObject device = entry.toObject();
        HIDEntry hid;
        hid.usagePage = device.value(QStringLiteral("usage_page")).toInt();
        hid.usage = device.value(QStringLiteral("usage")).toInt();
        if (device.contains(QStringLiteral("report")))
            hid.featureReport = QByteArray::fromHex(device.value(QStringLiteral("report")).toString().toLatin1());
        hidDevices.push_back(hid);
    }

    if (platform.contains(QStringLiteral("ambient_light"))) {
        std::vector<std::uint64_t> outputs;
        for (const QJsonValue &value : platform.value(QStringLiteral("ambient_light")).toArray())
            outputs.push_back(std::uint64_t(value.toInteger()));
        ambientLightOutputs = outputs;
    }

    // A recording answers every evaluation: what it recorded, or what a Mac
    // without a sensor answers.
    biometryReply = BiometryEvaluation{false, BiometryService::biometryNotAvailable};
    if (platform.contains(QStringLiteral("biometry"))) {
        const QJsonObject biometry = platform.value(QStringLiteral("biometry")).toObject();
        biometryAnswer.touchID = biometry.value(QStringLiteral("touch_id")).toBool();
        biometryAnswer.errorCode.reset();
        if (biometry.value(QStringLiteral("error")).isDouble())
            biometryAnswer.errorCode = biometry.value(QStringLiteral("error")).toInt();
        if (biometry.value(QStringLiteral("reply")).isObject()) {
            const QJsonObject reply = biometry.value(QStringLiteral("reply")).toObject();
            biometryReply->success = reply.value(QStringLiteral("success")).toBool();
            biometryReply->errorCode.reset();
            if (reply.value(QStringLiteral("error")).isDouble())
                biometryReply->errorCode = reply.value(QStringLiteral("error")).toInt();
        }
    }

    if (platform.contains(QStringLiteral("wifi"))) {
        const QJsonObject wifi = platform.value(QStringLiteral("wifi")).toObject();
        WifiInterface interface;
        interface.powerOn = wifi.value(QStringLiteral("power")).toBool();
        if (wifi.value(QStringLiteral("networks")).isDouble())
            interface.scanCount = wifi.value(QStringLiteral("networks")).toInteger();
        interface.rssi = wifi.value(QStringLiteral("rssi")).toInteger();
        wifiInterface = interface;
    }

    if (platform.value(QStringLiteral("power_sources")).isArray()) {
        QList<QVariantMap> sources;
        for (const QJsonValue &source : platform.value(QStringLiteral("power_sources")).toArray())
            sources << powerValue(source).toMap();
        powerSources = sources;
    }
    if (platform.value(QStringLiteral("external_power_adapter")).isObject())
        externalPowerAdapter = powerValue(platform.value(QStringLiteral("external_power_adapter"))).toMap();
    if (platform.contains(QStringLiteral("clamshell")))
        setClamshellState(platform.value(QStringLiteral("clamshell")).toVariant());

    if (platform.contains(QStringLiteral("keyboard"))) {
        const QJsonObject keyboard = platform.value(QStringLiteral("keyboard")).toObject();
        const QString layout = keyboard.value(QStringLiteral("layout_type")).toString();
        keyboardLayoutType = layout.size() == 4 ? fourChar(layout) : 0;
        const QJsonObject texts = keyboard.value(QStringLiteral("texts")).toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            bool number = false;
            const uint code = it.key().toUInt(&number);
            if (number && code <= 0xFFFF)
                keyboardTexts.insert_or_assign(std::uint16_t(code), it.value().toString());
        }
    }
}
