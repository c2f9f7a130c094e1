#include "fake_mac.h"

namespace fake_audio {

namespace {

constexpr std::uint32_t builtIn = AudioHardwareService::transportBuiltIn;

} // namespace

Device builtInSpeakers(std::uint32_t id)
{
    return {id, 0, 8, builtIn, AudioHardwareService::dataSourceInternalSpeaker, 0};
}

Device builtInHeadphones(std::uint32_t id)
{
    return {id, 0, 8, builtIn, AudioHardwareService::dataSourceHeadphones, 1};
}

Device builtInMicrophone(std::uint32_t id)
{
    return {id, 4, 0, builtIn, fourCharCode("imic"), std::nullopt};
}

Device usbMicrophone(std::uint32_t id)
{
    return {id, 4, 0, fourCharCode("usb "), std::nullopt, std::nullopt};
}

void fillMacBookAudio(FakePlatformBackend &mac, std::uint32_t speakers, std::uint32_t microphone)
{
    mac.audioDevices = std::vector<Device>{builtInSpeakers(speakers), builtInMicrophone(microphone)};
    mac.audioDeviceNames = {{speakers, QStringLiteral("MacBook Pro Speakers")},
                            {microphone, QStringLiteral("MacBook Pro Microphone")}};
    mac.defaultOutputDevice = speakers;
    mac.defaultInputDevice = microphone;
    mac.setAudioVolume(speakers, {0.3f, 1});
}

} // namespace fake_audio
