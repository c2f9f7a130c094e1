#pragma once

#include "fake_platform.h"

#include <cstdint>
#include <memory>
#include <optional>

// A fake Mac installed as the platform backend while this object lives; the
// backend installed before it is back in place afterwards. A test case opens
// with `InstalledFakeMac mac;` and fills `mac->...` before the code under test
// runs.
class InstalledFakeMac
{
public:
    InstalledFakeMac() : m_mac(std::make_shared<FakePlatformBackend>()), m_installed(m_mac) {}

    FakePlatformBackend *operator->() const { return m_mac.get(); }
    FakePlatformBackend &operator*() const { return *m_mac; }

private:
    std::shared_ptr<FakePlatformBackend> m_mac;
    ScopedPlatformBackend m_installed;
};

// The fake Mac of a test class whose every case runs on a fresh one: the
// class's init() calls install(), its cleanup() calls uninstall(), and the
// cases reach it as `mac->...`.
class FakeMacPerCase
{
public:
    void install()
    {
        m_current.reset(); // the previous case's Mac goes first
        m_current.emplace();
    }
    void uninstall() { m_current.reset(); }

    FakePlatformBackend *operator->() const { return m_current->operator->(); }
    FakePlatformBackend &operator*() const { return **m_current; }

private:
    std::optional<InstalledFakeMac> m_current;
};

// The audio devices of a Mac, as its audio service lists them.
namespace fake_audio {

using Device = FakePlatformBackend::AudioDevice;

// The built-in stereo output: the speakers with nothing in the jack, or the
// same output with headphones plugged in.
Device builtInSpeakers(std::uint32_t id);
Device builtInHeadphones(std::uint32_t id);
// The built-in microphone, one stream; a USB microphone, one stream.
Device builtInMicrophone(std::uint32_t id);
Device usbMicrophone(std::uint32_t id);

// A MacBook Pro's own audio on `mac`, in place of the devices it had: the
// built-in speakers and microphone, named as the Mac names them, both the
// system's defaults, the speakers' volume at 0.3 and muted. A test that needs
// more devices, or other defaults, changes the fields afterwards.
void fillMacBookAudio(FakePlatformBackend &mac, std::uint32_t speakers, std::uint32_t microphone);

} // namespace fake_audio
