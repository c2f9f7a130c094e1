#include "platform/local_backend.h"

#include "platform/gui_thread.h"
#include "platform/keyboard_scan_codes.h"
#include "platform/multimedia.h"
#include "platform/qt_system_version.h"
#include "platform/video_capture_nodes.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QScreen>

#include <sys/statvfs.h>

#include <cmath>
#include <mutex>

namespace {

QList<QScreen *> applicationScreens()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::screens();
}

class NoSysctl final : public SysctlService
{
public:
    std::optional<QByteArray> bytes(const QString &) override { return std::nullopt; }
    std::optional<std::int32_t> int32(const QString &) override { return std::nullopt; }
};

class NoPreferences final : public PreferenceService
{
public:
    QVariant value(const QString &, const QString &) override { return {}; }
};

// The file system holding a path, as statvfs() reports it: its size, and the
// space an unprivileged process may still fill.
class StatvfsVolumes final : public VolumeService
{
public:
    std::optional<VolumeCapacity> capacity(const QString &path) override
    {
        struct statvfs info = {};
        if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
            return std::nullopt;
        return VolumeCapacity{byteCount(info.f_blocks, info.f_frsize), byteCount(info.f_bavail, info.f_frsize)};
    }

private:
    static std::optional<std::int64_t> byteCount(std::uint64_t blocks, std::uint64_t blockSize)
    {
        std::int64_t bytes = 0;
        if (__builtin_mul_overflow(blocks, blockSize, &bytes))
            return std::nullopt;
        return bytes;
    }
};

// Screens and their refresh rates from Qt, numbered from 1 in Qt's order. Qt
// cannot tell whether a screen is built into the machine: none counts as built in.
class QtDisplays final : public DisplayService
{
public:
    explicit QtDisplays(std::chrono::milliseconds answerLimit) : m_answerLimit(answerLimit) {}

    std::vector<ScreenDescription> screens() override
    {
        std::vector<ScreenDescription> result;
        std::uint32_t number = 0;
        for (QScreen *screen : applicationScreens())
            result.push_back({++number, int(std::lround(screen->refreshRate())), screen->geometry()});
        return result;
    }

    std::optional<std::vector<std::uint32_t>> onlineDisplays() override
    {
        return callOnGuiThread(
            [] {
                std::vector<std::uint32_t> ids;
                for (qsizetype i = 0; i < applicationScreens().size(); ++i)
                    ids.push_back(std::uint32_t(i + 1));
                return ids;
            },
            m_answerLimit);
    }

    bool isBuiltIn(std::uint32_t) override { return false; }

    std::optional<std::vector<double>> modeRefreshRates(std::uint32_t displayID) override
    {
        return callOnGuiThread(
                   [displayID]() -> std::optional<std::vector<double>> {
                       const QList<QScreen *> screens = applicationScreens();
                       if (displayID == 0 || displayID > std::uint32_t(screens.size()))
                           return std::nullopt;
                       return std::vector<double>{screens.at(qsizetype(displayID) - 1)->refreshRate()};
                   },
                   m_answerLimit)
            .value_or(std::nullopt);
    }

private:
    const std::chrono::milliseconds m_answerLimit;
};

// The audio devices that Qt lists (inputs first, then the outputs not already
// listed), with Qt's defaults, names and identifiers. Qt knows which way each
// device plays; transport, data source, jack, volume and mute are beyond it
// and read as absent.
//
// `deviceIDs` reads Qt's lists in one question to the GUI thread and keeps
// that snapshot: the stream queries that follow answer from it, so they
// describe the very devices that were listed. A device keeps its number for
// the life of the backend, whatever else comes and goes.
class QtAudioDevices final : public AudioHardwareService
{
public:
    explicit QtAudioDevices(std::chrono::milliseconds answerLimit) : m_answerLimit(answerLimit) {}

    // Qt's devices never say how they are attached, so asking whether one is
    // built in needs no listing, and no audio plug-in is loaded for it.
    bool tellsTransportTypes() const override { return false; }

    std::optional<std::vector<std::uint32_t>> deviceIDs() override
    {
        const std::optional<Listing> listed = callOnGuiThread(&listDevices, m_answerLimit);
        if (!listed)
            return std::nullopt;
        std::lock_guard guard(m_lock);
        return remember(*listed);
    }

    std::optional<std::uint32_t> streamListSize(std::uint32_t device, std::uint32_t scope) override
    {
        std::lock_guard guard(m_lock);
        const auto entry = m_snapshot.constFind(device);
        if (entry == m_snapshot.cend())
            return std::nullopt;
        constexpr std::uint32_t oneStream = 4;
        if (scope == scopeInput)
            return entry->input ? oneStream : 0;
        if (scope == scopeOutput)
            return entry->output ? oneStream : 0;
        return 0;
    }

    bool hasProperty(std::uint32_t object, std::uint32_t selector, std::uint32_t) override
    {
        if (object == systemObject)
            return selector == propertyDefaultOutputDevice || selector == propertyDefaultInputDevice;
        return selector == propertyName || selector == propertyDeviceUID;
    }

    // The system's default devices, listed afresh.
    std::optional<std::uint32_t> uint32Property(std::uint32_t object, std::uint32_t selector,
                                                std::uint32_t) override
    {
        const bool output = selector == propertyDefaultOutputDevice;
        if (object != systemObject || (!output && selector != propertyDefaultInputDevice))
            return std::nullopt;
        const std::optional<Listing> listed = callOnGuiThread(&listDevices, m_answerLimit);
        if (!listed)
            return std::nullopt;
        std::lock_guard guard(m_lock);
        remember(*listed);
        const QByteArray &id = output ? listed->defaultOutput : listed->defaultInput;
        if (id.isEmpty())
            return 0; // no default device
        return m_numbers.value(id);
    }

    bool setUInt32Property(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override { return false; }

    // The device's name (Qt's description) and unique identifier (Qt's id),
    // from the last listing.
    std::optional<QString> stringProperty(std::uint32_t device, std::uint32_t selector, std::uint32_t) override
    {
        std::lock_guard guard(m_lock);
        const auto entry = m_snapshot.constFind(device);
        if (entry == m_snapshot.cend())
            return std::nullopt;
        if (selector == propertyName)
            return entry->name;
        if (selector == propertyDeviceUID)
            return QString::fromUtf8(entry->id);
        return std::nullopt;
    }

    std::optional<float> serviceFloat32Property(std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return std::nullopt;
    }
    bool setServiceFloat32Property(std::uint32_t, std::uint32_t, std::uint32_t, float) override { return false; }

private:
    struct Device {
        QByteArray id;
        QString name;
        bool input = false;
        bool output = false;
    };
    struct Listing {
        QList<Device> devices;
        QByteArray defaultInput;
        QByteArray defaultOutput;
    };

    // GUI thread only.
    static Listing listDevices()
    {
        Listing listing;
        MultimediaBackend *media = multimediaBackend();
        if (!media)
            return listing;
        const AudioDeviceListing listed = media->audioDevices();
        QList<Device> &devices = listing.devices;
        const auto add = [&devices](const MediaDevice &device, bool input) {
            for (Device &known : devices) {
                if (known.id == device.id) {
                    (input ? known.input : known.output) = true;
                    return;
                }
            }
            devices.append({device.id, device.description, input, !input});
        };
        for (const MediaDevice &device : listed.inputs)
            add(device, true);
        for (const MediaDevice &device : listed.outputs)
            add(device, false);
        listing.defaultInput = listed.defaultInput;
        listing.defaultOutput = listed.defaultOutput;
        return listing;
    }

    // Numbers the listed devices and keeps them as the snapshot. Under m_lock.
    std::vector<std::uint32_t> remember(const Listing &listing)
    {
        std::vector<std::uint32_t> ids;
        m_snapshot.clear();
        for (const Device &device : listing.devices) {
            auto number = m_numbers.constFind(device.id);
            if (number == m_numbers.cend())
                number = m_numbers.insert(device.id, std::uint32_t(m_numbers.size() + 1));
            m_snapshot.insert(*number, device);
            ids.push_back(*number);
        }
        return ids;
    }

    const std::chrono::milliseconds m_answerLimit;
    std::mutex m_lock; // guards the two maps
    QHash<QByteArray, std::uint32_t> m_numbers;
    QHash<std::uint32_t, Device> m_snapshot; // the devices of the last listing, by number
};

// The cameras the kernel lists (video_capture_nodes.h), read from its own
// files: no media framework is loaded and the GUI thread is not asked, so
// knowing whether there is a camera costs next to nothing. Each is identified
// by its device node, as Qt lists it, so that the camera test opens the same
// device. The kernel gives no transport type that tells a built-in camera from
// another one (a laptop's own webcam is a USB device like any plugged-in one),
// so no camera is reported as attached in a way that makes it external, and
// none as built in: the name rules judge each one, and a plain webcam is
// unknown.
class KernelCameras final : public CameraDiscoveryService
{
public:
    std::optional<std::vector<CaptureDeviceDescription>> wideAngleVideoDevices() override
    {
        return videoCaptureNodes();
    }
};

class NoHIDDevices final : public HIDService
{
public:
    std::unique_ptr<HIDDevice> openFirst(int, int) override { return nullptr; }
};

class NoAmbientLight final : public AmbientLightService
{
public:
    std::optional<std::vector<std::uint64_t>> readOutputs() override { return std::nullopt; }
};

class NoBiometry final : public BiometryService
{
public:
    BiometryPolicyAnswer canEvaluateBiometricOwnerAuthentication() override
    {
        return {false, biometryNotAvailable};
    }

    void evaluateBiometricOwnerAuthentication(const QString &, const QString &,
                                              std::function<void(BiometryEvaluation)> reply) override
    {
        reply({false, biometryNotAvailable});
    }
};

// No trackpad of its own to report: Qt's touch and mouse events are all there is.
class NoTrackpadEvents final : public TrackpadEventService
{
public:
    std::unique_ptr<Watch> watch(QWindow *, Handlers) override { return nullptr; }
};

class NoHaptics final : public HapticService
{
public:
    void performGenericFeedback() override {}
};

class NoWifi final : public WifiService
{
public:
    bool hasDefaultInterface() override { return false; }
    bool powerOn() override { return false; }
    std::optional<std::int64_t> scanNetworkCount() override { return std::nullopt; }
    std::int64_t rssiValue() override { return 0; }
};

class NoPowerSources final : public PowerService
{
public:
    std::optional<QList<QVariantMap>> powerSourceDescriptions() override { return std::nullopt; }
    QVariant clamshellState() override { return {}; }
    std::optional<QVariantMap> externalPowerAdapterDetails() override { return std::nullopt; }
};

class NoDiskDescriptions final : public DiskService
{
public:
    std::optional<DiskDescription> describeDisk(const QString &) override { return std::nullopt; }
};

class NoPresentationOptions final : public PresentationService
{
public:
    std::optional<Options> presentationOptions() override { return std::nullopt; }
    void setPresentationOptions(Options) override {}
    void activateIgnoringOtherApps() override {}
};

// Nothing here asks a person before an application may record.
class AuthorizedMicrophone final : public MicrophonePermissionService
{
public:
    Status status() override { return Status::Authorized; }
    QCoro::Task<bool> requestAccess() override { co_return true; }
};

// Nothing here asks a person before an application may use the camera.
class AuthorizedCamera final : public CameraPermissionService
{
public:
    Status status() override { return Status::Authorized; }
    QCoro::Task<bool> requestAccess() override { co_return true; }
};

// No idle-sleep inhibition is asked of the desktop: an activity is only counted.
class UnrecordedKeepAwake final : public KeepAwakeService
{
public:
    std::optional<Activity> beginActivity(const QString &) override { return ++m_last; }
    void endActivity(Activity) override {}

private:
    Activity m_last = 0;
};

// No notion of a physical layout type nor of the characters a layout shows
// (the drawn labels stay); key events carry the X11 scan code, which names the
// key's place; the key events Qt delivers are all there are.
class ScanCodeKeyboard final : public KeyboardService
{
public:
    std::uint32_t physicalLayoutType() override { return 0; }
    std::map<std::uint16_t, QString> displayedTexts(const std::vector<std::uint16_t> &) override { return {}; }
    std::optional<std::uint16_t> macKeyCode(const QKeyEvent &event) override
    {
        return macKeyCodeForX11ScanCode(event.nativeScanCode());
    }
    std::unique_ptr<NativeKeyWatch> watchNativeKeys(NativeKeyHandler) override { return nullptr; }
};

} // namespace

struct LocalPlatformBackend::Services {
    explicit Services(std::chrono::milliseconds answerLimit)
        : displays(answerLimit), audio(answerLimit)
    {
    }

    NoSysctl sysctl;
    NoPreferences preferences;
    StatvfsVolumes volumes;
    QtSystemVersion systemVersion;
    QtDisplays displays;
    QtAudioDevices audio;
    KernelCameras cameras;
    NoHIDDevices hid;
    NoAmbientLight ambientLight;
    NoBiometry biometry;
    NoWifi wifi;
    NoPowerSources power;
    NoDiskDescriptions disks;
    NoPresentationOptions presentation;
    ScanCodeKeyboard keyboard;
    AuthorizedMicrophone microphonePermission;
    AuthorizedCamera cameraPermission;
    UnrecordedKeepAwake keepAwake;
    NoTrackpadEvents trackpadEvents;
    NoHaptics haptics;
};

LocalPlatformBackend::LocalPlatformBackend(std::chrono::milliseconds guiAnswerLimit)
    : d(std::make_unique<Services>(guiAnswerLimit))
{
}
LocalPlatformBackend::~LocalPlatformBackend() = default;

SysctlService &LocalPlatformBackend::sysctl() { return d->sysctl; }
PreferenceService &LocalPlatformBackend::preferences() { return d->preferences; }
VolumeService &LocalPlatformBackend::volumes() { return d->volumes; }
SystemVersionService &LocalPlatformBackend::systemVersion() { return d->systemVersion; }
DisplayService &LocalPlatformBackend::displays() { return d->displays; }
AudioHardwareService &LocalPlatformBackend::audio() { return d->audio; }
CameraDiscoveryService &LocalPlatformBackend::cameras() { return d->cameras; }
HIDService &LocalPlatformBackend::hid() { return d->hid; }
AmbientLightService &LocalPlatformBackend::ambientLight() { return d->ambientLight; }
BiometryService &LocalPlatformBackend::biometry() { return d->biometry; }
WifiService &LocalPlatformBackend::wifi() { return d->wifi; }
PowerService &LocalPlatformBackend::power() { return d->power; }
DiskService &LocalPlatformBackend::disks() { return d->disks; }
PresentationService &LocalPlatformBackend::presentation() { return d->presentation; }
KeyboardService &LocalPlatformBackend::keyboard() { return d->keyboard; }
MicrophonePermissionService &LocalPlatformBackend::microphonePermission() { return d->microphonePermission; }
CameraPermissionService &LocalPlatformBackend::cameraPermission() { return d->cameraPermission; }
KeepAwakeService &LocalPlatformBackend::keepAwake() { return d->keepAwake; }
TrackpadEventService &LocalPlatformBackend::trackpadEvents() { return d->trackpadEvents; }
HapticService &LocalPlatformBackend::haptics() { return d->haptics; }
