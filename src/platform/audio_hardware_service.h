#pragma once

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

    virtual ~AudioHardwareService() = default;

    // Every audio device, in the order the system lists them; nothing on error.
    virtual std::optional<std::vector<std::uint32_t>> deviceIDs() = 0;
    // The byte size of a device's stream list in a scope; nothing when the
    // query fails.
    virtual std::optional<std::uint32_t> streamListSize(std::uint32_t device, std::uint32_t scope) = 0;
    // A 32-bit property of an object; nothing when the object does not have it
    // or it cannot be read.
    virtual std::optional<std::uint32_t> uint32Property(std::uint32_t object, std::uint32_t selector,
                                                        std::uint32_t scope) = 0;
};
