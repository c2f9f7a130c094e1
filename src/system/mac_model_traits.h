#pragma once

#include <QString>

#include <optional>

// What a model identifier ("hw.model", such as "MacBookPro18,3") says about the
// hardware of that model.
struct MacModelTraits {
    bool laptop = false;
    std::optional<int> usbC; // absent when the table gives no count
    int usbA = 0;
    bool hdmi = false;
    bool sdCard = false;
    bool touchBar = false;
    bool touchID = false;
    bool forceTouch = false;
    bool allInOne = false; // a desktop with a built-in display

    bool operator==(const MacModelTraits &) const = default;

    // The traits of exactly this identifier (case-sensitive, whole text, no
    // trimming); nothing for an absent identifier or a model the table does not
    // list. Safe from any thread; the table is built on first use.
    static std::optional<MacModelTraits> lookup(const std::optional<QString> &modelIdentifier);
};
