#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Readers of the evidence that tells whether parts of this Mac were replaced.
// Each is a pure function of a tool's output: "/usr/sbin/ioreg -a" property
// lists, "/usr/bin/bioutil" text, "/usr/bin/sqlite3 -json" rows. None fails:
// unreadable input gives the empty result stated for it.

// A serial as it can be compared: the part before the first "+", without white
// space at either end, in upper case. Nothing when that leaves no text or only
// zeros.
std::optional<QString> normalizedSerial(const std::optional<QString> &serial);

// Every byte as two upper-case hexadecimal digits, without separators.
QString uppercaseHex(QByteArrayView bytes);

// The serials recorded at the factory in the device tree's "product" node
// (ioreg -p IODeviceTree -n product).
struct FactoryValues
{
    std::optional<QString> rawPanelSerial;   // "raw-panel-serial-number"
    std::optional<QString> coverglassSerial; // "coverglass-serial-number"
    std::optional<QString> alsSerial;        // "ambient-light-sensor-serial-num", upper case

    friend bool operator==(const FactoryValues &, const FactoryValues &) = default;

    // From the first entry; nothing without an entry or when none of the three
    // serials is there.
    static std::optional<FactoryValues> parse(const QString &ioregOutput);
};

// The normalised "Panel_ID" of every entry, each once, in the order first seen.
QStringList panelIdentifiers(const QString &ioregOutput);

// The built-in ambient-light sensor (the entries that have a "CFSN").
struct ALSInfo
{
    std::optional<QString> serial; // upper case
    std::optional<bool> calibrated;           // "Calibrated"
    std::optional<bool> fdrCalibration;       // "FDRCalibration": the factory calibration is there
    std::optional<bool> sysConfigCalibration; // "SysConfigCalibration"

    friend bool operator==(const ALSInfo &, const ALSInfo &) = default;

    // From the first entry that says it is built in, else from the first entry.
    // A serial stored as data with a non-zero byte is written in hexadecimal,
    // every byte included. Nothing only when there is no entry at all.
    static std::optional<ALSInfo> parse(const QString &ioregOutput);
};

// The Touch ID sensor's self-test and the source of its calibration.
struct MesaInfo
{
    std::optional<QString> selfTest;     // "MesaSelfTest", as read
    std::optional<QString> calBlobSource; // "MesaCalBlobSource", as read

    friend bool operator==(const MesaInfo &, const MesaInfo &) = default;

    // The first self-test value of the first output; of the calibration sources
    // of the second output, the first that is not "FDR" (in any letter case),
    // else the first one.
    static MesaInfo parse(const QString &selfTestOutput, const QString &calibrationOutput);
};

// Whether "/usr/bin/bioutil -r -s" reports biometrics as functional: the value
// of its first "Biometrics functionality:" line, 1 or 0; nothing otherwise.
std::optional<bool> biometricsFunctional(const QString &bioutilOutput);

// The latest battery configuration row of the system power log.
struct PowerlogBattery
{
    std::optional<bool> serialChanged;   // "BatterySerialChanged"
    std::optional<std::int64_t> weekMfd; // "WeekMfd"

    friend bool operator==(const PowerlogBattery &, const PowerlogBattery &) = default;

    // From the first row of "/usr/bin/sqlite3 -json" output; nothing for
    // anything else (no rows, an error message) or when the row has neither value.
    static std::optional<PowerlogBattery> parse(const QString &sqliteJson);
};

// The front camera module.
struct CameraInfo
{
    std::optional<QString> moduleSerial; // placeholder serials of "X" and "0" count as absent
    std::optional<bool> expected;        // "FrontCameraExpected"

    friend bool operator==(const CameraInfo &, const CameraInfo &) = default;

    // From the first entry; nothing only when there is no entry.
    static std::optional<CameraInfo> parse(const QString &ioregOutput);
};

// The PCI subsystem vendor of the Wi-Fi card ("subsystem-vendor-id" of the
// first entry, little-endian); nothing when it is not a blob of 2 bytes or more.
std::optional<int> wifiVendorID(const QString &ioregOutput);

// The description of the built-in panel from the "IODisplayEDID" blob of the
// first entry.
std::optional<QString> edidPanel(const QString &ioregOutput);

// A display's EDID base block described as its maker's three letters followed
// by its product name and text descriptors, each once, joined by blanks; nothing
// for a short or wrongly headed block, or when it names nothing.
std::optional<QString> edidDescription(QByteArrayView edid);
