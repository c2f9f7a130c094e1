#pragma once

#include "system/port_registry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// One USB connector of the ports test: its kind (USB-C or USB-A) and its
// number, counted from 1 within the kind.
struct PortSlot {
    PortKind kind = PortKind::UsbC;
    int number = 1;

    bool operator==(const PortSlot &) const = default;

    // `usbC` USB-C slots, then `usbA` USB-A slots: the order of the tiles, of
    // attribution and of the outcome. Within a kind, one slot for each
    // registry entry of that kind, numbered as the entry (ascending); where the
    // count is larger than the entries, the other connectors (those the
    // registry does not describe, such as ports behind an internal hub) follow
    // as slots without an entry, numbered on from the kind's highest entry
    // number (from 1 when the registry has none). Negative counts count as 0.
    static std::vector<PortSlot> listFor(int usbC, int usbA, const std::vector<PortState> &registry = {});

    // The slot's outcome key: the kind's raw value, "_" and the number ("usb_c_2").
    QString key() const;
};

// Which connectors of the ports test have been seen working, declared broken
// or are still waiting, and by what evidence each was settled. A slot whose
// connector the registry describes (it has a baseline) is settled only by
// that registry entry; any other slot only by attributing an observed event
// to the first open slot. The vectors run parallel to `portSlots`.
struct PortTracker {
    enum class SlotState { Pending, Ok, InUse, Failed };

    std::vector<PortSlot> portSlots;
    std::vector<SlotState> states;
    std::vector<std::optional<QString>> evidence;  // "registro", "posizione_usb", "ordine"
    std::vector<std::optional<std::int64_t>> baseline; // connection count at the start
    std::set<std::int64_t> usedRoots;              // USB roots that settled a slot

    PortTracker() = default;
    // Each slot takes the connection count of the registry entry of its kind
    // and number as its baseline; an entry with an active connection makes the
    // slot in use (working) from the start.
    PortTracker(std::vector<PortSlot> slotList, const std::vector<PortState> &registry);

    bool operator==(const PortTracker &) const = default;

    // A waiting slot with a baseline becomes working when its entry's count
    // grew or the entry is active.
    void update(const std::vector<PortState> &registry);
    // Settles at most one slot: the first waiting slot without a baseline of
    // `kind` (any kind when absent). Without roots it is settled by order;
    // with roots only by a root no slot has used yet (the smallest), else
    // nothing changes.
    void attribute(std::optional<PortKind> kind, const std::set<std::int64_t> &roots);
    // A waiting slot becomes broken; anything else changes nothing.
    void markFailed(qsizetype index);

    // The first waiting slot without a baseline: the one to plug into next.
    std::optional<qsizetype> highlightedIndex() const;
    // No slot is waiting any more.
    bool resolved() const;
    // Some slot is settled only by attribution.
    bool hasSlotWithoutBaseline() const;

    // "pending", "ok", "in_uso", "guasta".
    static QString rawValue(SlotState state);
    // The localised label of a state, as the tiles show it.
    static QString label(SlotState state);
};
