// Carbon without the lower-case assertion macros (check, verify, ...) that it
// would otherwise define over names Qt uses.
#define __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES 0

#include "platform/macos/mac_keyboard.h"

#include "platform/macos/cf_owned.h"

#include <QKeyEvent>

#include <Carbon/Carbon.h>

#include <algorithm>

static_assert(KeyboardService::isoLayoutType == std::uint32_t(kKeyboardISO));
static_assert(KeyboardService::jisLayoutType == std::uint32_t(kKeyboardJIS));
static_assert(KeyboardService::ansiLayoutType == std::uint32_t(kKeyboardANSI));

std::uint32_t MacKeyboard::physicalLayoutType()
{
    // The keyboard type of the last key event; KBGetLayoutType takes the type's low byte.
    const UInt8 keyboardType = LMGetKbdType();
    return std::uint32_t(KBGetLayoutType(SInt16(keyboardType & 0xFF)));
}

std::map<std::uint16_t, QString> MacKeyboard::displayedTexts(const std::vector<std::uint16_t> &codes)
{
    std::map<std::uint16_t, QString> texts;
    // "Copy": owned, released when done.
    const CFOwned<TISInputSourceRef> source(TISCopyCurrentKeyboardLayoutInputSource());
    if (!source)
        return texts;
    // "Get": owned by the input source, valid while it is held.
    const auto layoutData = static_cast<CFDataRef>(
        TISGetInputSourceProperty(source.get(), kTISPropertyUnicodeKeyLayoutData));
    if (!layoutData)
        return texts;
    const auto *layout = reinterpret_cast<const UCKeyboardLayout *>(CFDataGetBytePtr(layoutData));
    const UInt32 keyboardType = LMGetKbdType();
    for (const std::uint16_t code : codes) {
        UInt32 deadKeyState = 0; // fresh for every key: nothing carries over
        UniChar characters[4] = {};
        UniCharCount length = 0;
        // Without dead-key processing a dead key (^ and ´ on German and French
        // layouts) gives its own character instead of starting a sequence
        // that yields nothing.
        const OSStatus status =
            UCKeyTranslate(layout, code, kUCKeyActionDisplay, 0, keyboardType, OptionBits(kUCKeyTranslateNoDeadKeysMask),
                           &deadKeyState, 4, &length, characters);
        if (status != noErr || length == 0)
            continue;
        const auto units = qsizetype(std::min<UniCharCount>(length, 4));
        texts.emplace(code, QString::fromUtf16(reinterpret_cast<const char16_t *>(characters), units));
    }
    return texts;
}

std::optional<std::uint16_t> MacKeyboard::macKeyCode(const QKeyEvent &event)
{
    // Qt's Cocoa platform puts the NSEvent's keyCode here.
    return std::uint16_t(event.nativeVirtualKey());
}
