#include "input/port_tracker.h"

#include "core/localization.h"

#include <algorithm>
#include <limits>
#include <utility>

std::vector<PortSlot> PortSlot::listFor(int usbC, int usbA, const std::vector<PortState> &registry)
{
    std::vector<PortSlot> list;
    for (const auto &[kind, count] : {std::pair(PortKind::UsbC, usbC), std::pair(PortKind::UsbA, usbA)}) {
        // The entries of this kind, each number once; a number so large that
        // the slots after it could not be numbered is not a connector's.
        const std::int64_t largest = std::int64_t(std::numeric_limits<int>::max()) - std::max(count, 0);
        std::set<int> numbers;
        for (const PortState &entry : registry) {
            if (entry.kind == kind && entry.number > 0 && entry.number <= largest)
                numbers.insert(int(entry.number));
        }
        int listed = 0;
        for (auto number = numbers.cbegin(); number != numbers.cend() && listed < count; ++number, ++listed)
            list.push_back({kind, *number});
        const int highest = numbers.empty() ? 0 : *numbers.crbegin();
        for (int extra = 1; listed < count; ++extra, ++listed)
            list.push_back({kind, highest + extra});
    }
    return list;
}

QString PortSlot::key() const
{
    return portKindRawValue(kind) + u'_' + QString::number(number);
}

namespace {

const PortState *entryFor(const PortSlot &slot, const std::vector<PortState> &registry)
{
    const auto found = std::find_if(registry.cbegin(), registry.cend(), [&slot](const PortState &entry) {
        return entry.kind == slot.kind && entry.number == slot.number;
    });
    return found == registry.cend() ? nullptr : &*found;
}

const QString registryEvidence = QStringLiteral("registro");

} // namespace

PortTracker::PortTracker(std::vector<PortSlot> slotList, const std::vector<PortState> &registry)
    : portSlots(std::move(slotList))
{
    for (const PortSlot &slot : portSlots) {
        const PortState *entry = entryFor(slot, registry);
        const bool inUse = entry && entry->active;
        baseline.push_back(entry ? std::optional(entry->connectionCount) : std::nullopt);
        states.push_back(inUse ? SlotState::InUse : SlotState::Pending);
        evidence.push_back(inUse ? std::optional(registryEvidence) : std::nullopt);
    }
}

void PortTracker::update(const std::vector<PortState> &registry)
{
    for (size_t i = 0; i < portSlots.size(); ++i) {
        if (states[i] != SlotState::Pending || !baseline[i])
            continue;
        const PortState *entry = entryFor(portSlots[i], registry);
        if (entry && (entry->connectionCount > *baseline[i] || entry->active)) {
            states[i] = SlotState::Ok;
            evidence[i] = registryEvidence;
        }
    }
}

void PortTracker::attribute(std::optional<PortKind> kind, const std::set<std::int64_t> &roots)
{
    for (size_t i = 0; i < portSlots.size(); ++i) {
        if (states[i] != SlotState::Pending || baseline[i] || (kind && portSlots[i].kind != *kind))
            continue;
        if (roots.empty()) {
            states[i] = SlotState::Ok;
            evidence[i] = QStringLiteral("ordine");
            return;
        }
        // The sets are ordered: the first unused root is the smallest.
        const auto unused = std::find_if(roots.cbegin(), roots.cend(),
                                         [this](std::int64_t root) { return !usedRoots.contains(root); });
        if (unused == roots.cend())
            return; // every root of this event has settled a slot already
        usedRoots.insert(*unused);
        states[i] = SlotState::Ok;
        evidence[i] = QStringLiteral("posizione_usb");
        return;
    }
}

void PortTracker::markFailed(qsizetype index)
{
    if (index < 0 || index >= qsizetype(states.size()) || states[size_t(index)] != SlotState::Pending)
        return;
    states[size_t(index)] = SlotState::Failed;
}

std::optional<qsizetype> PortTracker::highlightedIndex() const
{
    for (size_t i = 0; i < portSlots.size(); ++i) {
        if (states[i] == SlotState::Pending && !baseline[i])
            return qsizetype(i);
    }
    return std::nullopt;
}

bool PortTracker::resolved() const
{
    return std::none_of(states.cbegin(), states.cend(), [](SlotState state) { return state == SlotState::Pending; });
}

bool PortTracker::hasSlotWithoutBaseline() const
{
    return std::any_of(baseline.cbegin(), baseline.cend(), [](const auto &count) { return !count; });
}

QString PortTracker::rawValue(SlotState state)
{
    switch (state) {
    case SlotState::Pending:
        return QStringLiteral("pending");
    case SlotState::Ok:
        return QStringLiteral("ok");
    case SlotState::InUse:
        return QStringLiteral("in_uso");
    case SlotState::Failed:
        break;
    }
    return QStringLiteral("guasta");
}

QString PortTracker::label(SlotState state)
{
    switch (state) {
    case SlotState::Pending:
        return localized("In attesa");
    case SlotState::Ok:
        return localized("Funziona");
    case SlotState::InUse:
        return localized("In uso: funziona");
    case SlotState::Failed:
        break;
    }
    return localized("Non funziona");
}
