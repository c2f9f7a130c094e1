#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Four ASCII characters packed big-endian into 32 bits, as the audio system
// names its properties, scopes and transport types ("bltn", "inpt" ...).
constexpr std::uint32_t fourCharCode(std::string_view text)
{
    std::uint32_t code = 0;
    for (char c : text.substr(0, 4))
        code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}

// The audio system's objects (the system object, its devices and their streams),
// addressed by object identifier, selector and scope, element 0.
class AudioHardwareService
{
public:
    static constexpr std::uint32_t systemObject = 1;
    static constexpr std::uint32_t propertyDevices = fourCharCode("dev#");
    static constexpr std::uint32_t propertyStreams = fourCharCode("stm#");
    static constexpr std::uint32_t scopeGlobal = fourCharCode("glob");
    static constexpr std::uint32_t scopeInput = fourCharCode("inpt");
    static constexpr std::uint32_t scopeOutput = fourCharCode("outp");
    static constexpr std::uint32_t transportBuiltIn = fourCharCode("bltn");
    static constexpr std::uint32_t propertyTransportType = fourCharCode("tran");
    static constexpr std::uint32_t propertyDataSource = fourCharCode("ssrc");
    static constexpr std::uint32_t propertyJackIsConnected = fourCharCode("jack");
    static constexpr std::uint32_t propertyDefaultOutputDevice = fourCharCode("dOut");
    static constexpr std::uint32_t propertyDefaultInputDevice = fourCharCode("dIn ");
    static constexpr std::uint32_t propertyName = fourCharCode("lnam");
    static constexpr std::uint32_t propertyDeviceUID = fourCharCode("uid ");
    static constexpr std::uint32_t propertyMute = fourCharCode("mute");
    // Of the hardware service, not of the device object itself.
    static constexpr std::uint32_t propertyVirtualMainVolume = fourCharCode("vmvc");
    static constexpr std::uint32_t dataSourceInternalSpeaker = fourCharCode("ispk");
    static constexpr std::uint32_t dataSourceHeadphones = fourCharCode("hdpn");

    virtual ~AudioHardwareService() = default;

    // Whether the devices this service lists can tell their transport type.
    // Where they never can, none of them is known to be built in, and nobody
    // has to list them to learn that.
    virtual bool tellsTransportTypes() const = 0;

    // Every audio device, in the order the system lists them; nothing on error.
    virtual std::optional<std::vector<std::uint32_t>> deviceIDs() = 0;
    // The byte size of a device's stream list in a scope; nothing when the
    // query fails.
    virtual std::optional<std::uint32_t> streamListSize(std::uint32_t device, std::uint32_t scope) = 0;
    // Whether an object has a property.
    virtual bool hasProperty(std::uint32_t object, std::uint32_t selector, std::uint32_t scope) = 0;
    // A 32-bit property of an object; nothing when the object does not have it
    // or it cannot be read.
    virtual std::optional<std::uint32_t> uint32Property(std::uint32_t object, std::uint32_t selector,
                                                        std::uint32_t scope) = 0;
    // Sets a 32-bit property of an object; false when the system refused.
    virtual bool setUInt32Property(std::uint32_t object, std::uint32_t selector, std::uint32_t scope,
                                   std::uint32_t value) = 0;
    // A text property (a name, a unique identifier), read without asking first
    // whether the object has it; nothing on a read error or an empty answer.
    virtual std::optional<QString> stringProperty(std::uint32_t object, std::uint32_t selector,
                                                  std::uint32_t scope) = 0;
    // A 32-bit float property of the hardware service for a device (the
    // virtual main volume); nothing on error.
    virtual std::optional<float> serviceFloat32Property(std::uint32_t device, std::uint32_t selector,
                                                        std::uint32_t scope) = 0;
    // Sets such a property; false when the system refused.
    virtual bool setServiceFloat32Property(std::uint32_t device, std::uint32_t selector, std::uint32_t scope,
                                           float value) = 0;
};
