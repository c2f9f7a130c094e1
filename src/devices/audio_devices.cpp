#include "devices/audio_devices.h"

#include "platform/platform_backend.h"

#include <algorithm>

namespace {

using Audio = AudioHardwareService;

// A device has streams in a scope when its stream list holds at least one
// 32-bit stream identifier.
bool hasStreams(Audio &audio, std::uint32_t device, std::uint32_t scope)
{
    const auto size = audio.streamListSize(device, scope);
    return size && *size > 3;
}

AudioOutputInfo outputInfo(Audio &audio, std::uint32_t device)
{
    AudioOutputInfo info;
    const auto transport = audio.uint32Property(device, Audio::propertyTransportType, Audio::scopeGlobal);
    info.builtIn = transport && *transport == Audio::transportBuiltIn;
    if (const auto source = audio.uint32Property(device, Audio::propertyDataSource, Audio::scopeOutput))
        info.dataSource = fourCCString(*source);
    if (const auto jack = audio.uint32Property(device, Audio::propertyJackIsConnected, Audio::scopeOutput))
        info.jackConnected = *jack != 0;
    return info;
}

// The first device of `devices` with input streams and a built-in transport.
std::optional<std::uint32_t> firstBuiltInInput(Audio &audio, const std::vector<std::uint32_t> &devices)
{
    for (std::uint32_t device : devices) {
        if (!hasStreams(audio, device, Audio::scopeInput))
            continue;
        const auto transport = audio.uint32Property(device, Audio::propertyTransportType, Audio::scopeGlobal);
        if (transport && *transport == Audio::transportBuiltIn)
            return device;
    }
    return std::nullopt;
}

// The output devices among `devices`, nothing when there is no list.
std::optional<std::vector<AudioOutputInfo>> outputInfos(Audio &audio,
                                                        const std::optional<std::vector<std::uint32_t>> &devices)
{
    if (!devices)
        return std::nullopt;
    std::vector<AudioOutputInfo> infos;
    for (std::uint32_t device : *devices) {
        if (hasStreams(audio, device, Audio::scopeOutput))
            infos.push_back(outputInfo(audio, device));
    }
    return infos;
}

// The default device of one direction; a device of 0 is passed on as it is.
std::optional<std::uint32_t> defaultDevice(Audio &audio, std::uint32_t selector)
{
    return audio.uint32Property(Audio::systemObject, selector, Audio::scopeGlobal);
}

} // namespace

std::vector<std::uint32_t> allAudioDeviceIDs()
{
    const auto backend = PlatformBackend::current();
    return backend->audio().deviceIDs().value_or(std::vector<std::uint32_t>{});
}

std::optional<std::uint32_t> builtInInputDeviceID()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    if (!audio.tellsTransportTypes())
        return std::nullopt;
    return firstBuiltInInput(audio, audio.deviceIDs().value_or(std::vector<std::uint32_t>{}));
}

std::optional<bool> hasBuiltInMicrophone()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    if (!audio.tellsTransportTypes())
        return false;
    const auto devices = audio.deviceIDs();
    if (!devices)
        return std::nullopt;
    return firstBuiltInInput(audio, *devices).has_value();
}

AudioOutputInfo outputDeviceInfo(std::uint32_t device)
{
    const auto backend = PlatformBackend::current();
    return outputInfo(backend->audio(), device);
}

std::vector<AudioOutputInfo> outputDeviceInfos()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    return outputInfos(audio, audio.deviceIDs()).value_or(std::vector<AudioOutputInfo>{});
}

std::optional<bool> hasBuiltInOutput()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    if (!audio.tellsTransportTypes())
        return false;
    const auto infos = outputInfos(audio, audio.deviceIDs());
    if (!infos)
        return std::nullopt;
    return std::any_of(infos->cbegin(), infos->cend(), [](const AudioOutputInfo &info) { return info.builtIn; });
}

std::optional<AudioOutputInfo> defaultOutputInfo()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    const auto device = defaultDevice(audio, Audio::propertyDefaultOutputDevice);
    if (!device)
        return std::nullopt;
    return outputInfo(audio, *device);
}

std::optional<AudioInputInfo> defaultInputInfo()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    const auto device = defaultDevice(audio, Audio::propertyDefaultInputDevice);
    if (!device || *device == 0)
        return std::nullopt;
    AudioInputInfo info;
    info.id = *device;
    const auto transport = audio.uint32Property(*device, Audio::propertyTransportType, Audio::scopeGlobal);
    info.transport = transport ? fourCCString(*transport) : QString();
    info.builtIn = transport && *transport == Audio::transportBuiltIn;
    info.name = audio.stringProperty(*device, Audio::propertyName, Audio::scopeGlobal).value_or(QString());
    return info;
}

QString audioDeviceName(std::uint32_t device)
{
    const auto backend = PlatformBackend::current();
    return backend->audio().stringProperty(device, Audio::propertyName, Audio::scopeGlobal).value_or(QString());
}

std::optional<QString> audioDeviceUID(std::uint32_t device, std::uint32_t scope)
{
    const auto backend = PlatformBackend::current();
    return backend->audio().stringProperty(device, Audio::propertyDeviceUID, scope);
}

std::optional<std::uint32_t> audioUInt32Property(std::uint32_t object, std::uint32_t selector, std::uint32_t scope)
{
    const auto backend = PlatformBackend::current();
    return backend->audio().uint32Property(object, selector, scope);
}

QString fourCCString(std::uint32_t code)
{
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((code >> shift) & 0xFF);
        if (byte >= 0x80)
            return QString();
        text.append(QChar(byte));
    }
    return text;
}

std::optional<OutputVolume> outputVolume()
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    const auto device = defaultDevice(audio, Audio::propertyDefaultOutputDevice);
    if (!device)
        return std::nullopt;
    const auto volume = audio.serviceFloat32Property(*device, Audio::propertyVirtualMainVolume, Audio::scopeOutput);
    if (!volume)
        return std::nullopt;
    return OutputVolume{*volume, audio.uint32Property(*device, Audio::propertyMute, Audio::scopeOutput).value_or(0)};
}

void setOutputVolume(float volume, std::uint32_t muted)
{
    const auto backend = PlatformBackend::current();
    AudioHardwareService &audio = backend->audio();
    const auto device = defaultDevice(audio, Audio::propertyDefaultOutputDevice);
    if (!device)
        return;
    audio.setServiceFloat32Property(*device, Audio::propertyVirtualMainVolume, Audio::scopeOutput, volume);
    if (audio.hasProperty(*device, Audio::propertyMute, Audio::scopeOutput))
        audio.setUInt32Property(*device, Audio::propertyMute, Audio::scopeOutput, muted);
}

bool headphonesPresent(const std::vector<AudioOutputInfo> &outputs)
{
    static const QString headphones = fourCCString(Audio::dataSourceHeadphones);
    return std::any_of(outputs.cbegin(), outputs.cend(), [](const AudioOutputInfo &output) {
        return output.builtIn && (output.dataSource == headphones || output.jackConnected == true);
    });
}

bool isBuiltInSpeakerRoute(const std::optional<AudioOutputInfo> &route)
{
    static const QString internalSpeaker = fourCCString(Audio::dataSourceInternalSpeaker);
    if (!route || !route->builtIn || route->jackConnected == true)
        return false;
    return !route->dataSource || *route->dataSource == internalSpeaker;
}
