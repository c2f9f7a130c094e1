#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The sources the probe mode reads: the Mac's repair history and the display's
// True Tone client (classes of private system frameworks, asked through the
// object runtime) and the NVMe SMART log of the storage devices (IOKit's SMART
// plug-in). Every answer is the raw value; what it means is decided elsewhere.
// Used only by the probe mode, on its one thread.

// A record field that should hold texts, as the framework gave it.
struct FrameworkTexts {
    enum class Kind { Missing, Array, Set, Text, Other };
    Kind kind = Kind::Missing;
    // Array: its text elements in order; set: its text elements in the set's
    // order; text: the text itself. Elements of other types are left out.
    QStringList texts;

    bool operator==(const FrameworkTexts &) const = default;
};

// One record of the repair history.
struct FrameworkRepairRecord {
    // `repairDate`, when it is a date.
    std::optional<QDateTime> date;
    // `repairDateStr`, when it is a text (asked only when there is no date).
    std::optional<QString> dateText;
    // The description of `repairCenter`, when the record has one.
    std::optional<QString> centerDescription;
    // `dataClasses`.
    FrameworkTexts dataClasses;

    bool operator==(const FrameworkRepairRecord &) const = default;
};

// An instance of a framework class.
class FrameworkObject
{
public:
    virtual ~FrameworkObject() = default;
    // The result of a method without arguments that returns a boolean; nothing
    // when the instance does not answer that selector.
    virtual std::optional<bool> booleanAnswer(const char *selector) = 0;
};

// The repair-history instance ("CRRepairHistory").
class RepairHistoryObject : public FrameworkObject
{
public:
    // The first `limit` records that `extractRCHLRepairHistory` gives, in its
    // order; nothing when it gives no array.
    virtual std::optional<std::vector<FrameworkRepairRecord>> records(std::size_t limit) = 0;
};

// One storage device that says it can report its SMART log.
class SmartCapableDevice
{
public:
    virtual ~SmartCapableDevice() = default;
    // "Physical Interconnect Location", searched on the device and its parents.
    virtual std::optional<QString> interconnectLocation() = 0;
    // The 512 bytes of the SMART / health information log page; nothing when
    // the plug-in cannot be made or the read fails.
    virtual std::optional<QByteArray> readSmartLog() = 0;
};

class ProbeService
{
public:
    virtual ~ProbeService() = default;

    // Nothing when the framework cannot be loaded or the class is missing.
    virtual std::unique_ptr<RepairHistoryObject> repairHistory() = 0;
    // The True Tone client ("CBTrueToneClient"); nothing as above.
    virtual std::unique_ptr<FrameworkObject> trueToneClient() = 0;
    // The SMART-capable storage devices in registry order.
    virtual std::vector<std::unique_ptr<SmartCapableDevice>> smartCapableDevices() = 0;
};

// This system's sources: the Mac's on macOS; elsewhere none of them exists.
std::unique_ptr<ProbeService> systemProbeService();
