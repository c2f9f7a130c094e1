#include "parts/parts_snapshot.h"

#include "system/hardware_probes.h"
#include "system/mac_model_traits.h"
#include "system/platform_info.h"
#include "system/storage_device.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

const QString ioreg = QStringLiteral("/usr/sbin/ioreg");

// The battery configuration rows of the system power log. A constant: nothing
// read from the Mac ever goes into it.
const QString powerlogDatabase = QStringLiteral("/private/var/db/powerlog/Library/BatteryLife/CurrentPowerlog.PLSQL");
const QString powerlogQuery = QStringLiteral(
    "select BatterySerialChanged, WeekMfd from PLBatteryAgent_EventNone_BatteryConfig order by rowid desc limit 1");

// Runs the tools of one collection, each with its time limit; a tool that gives
// nothing gives the empty text.
class ToolReader
{
public:
    explicit ToolReader(const PartsEvidenceSources &sources) : m_sources(sources) {}

    QString run(const QString &path, const QStringList &arguments) const
    {
        return m_sources.runner(path, arguments, std::chrono::milliseconds(30s), m_sources.stop).value_or(QString());
    }

    // The registry in property-list form: "-a" always comes first.
    QString registry(const QStringList &arguments) const
    {
        return run(ioreg, QStringList{QStringLiteral("-a")} + arguments);
    }

private:
    const PartsEvidenceSources &m_sources;
};

std::optional<QString> readDiskModel(const ToolReader &tools)
{
    const QString profiler = QStringLiteral("/usr/sbin/system_profiler");
    std::optional<StorageDevice> disk = StorageDevice::parse(tools.run(profiler, {QStringLiteral("SPNVMeDataType")}));
    if (!disk)
        disk = StorageDevice::parse(tools.run(profiler, {QStringLiteral("SPSerialATADataType")}));
    return disk ? disk->model : std::nullopt;
}

} // namespace

PartsSnapshot PartsSnapshot::collect(const std::optional<AdminResult> &admin, const PartsEvidenceSources &sources)
{
    const ToolReader tools(sources);
    const std::optional<PlatformInfo> platform = PlatformInfo::parse(
        tools.registry({QStringLiteral("-rd1"), QStringLiteral("-c"), QStringLiteral("IOPlatformExpertDevice")}));
    const std::optional<ProbeResult> probe = sources.probe ? sources.probe(sources.stop) : std::nullopt;

    PartsSnapshot snapshot;
    snapshot.arch = sysctlInt32(QStringLiteral("hw.optional.arm64")) == 1 ? QStringLiteral("arm64")
                                                                           : QStringLiteral("x86_64");
    snapshot.modelIdentifier = sysctlString(QStringLiteral("hw.model"));
    snapshot.sipEnabled = ::sipEnabled(tools.run(QStringLiteral("/usr/bin/csrutil"), {QStringLiteral("status")}));
    snapshot.authComponents =
        parseAuthComponents(tools.registry({QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("AppleAuthCPRelay")}));
    snapshot.authComponents +=
        parseAuthComponents(tools.registry({QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("AppleAuthCPAID")}));

    if (probe) {
        snapshot.repair = probe->repair;
        snapshot.trueTone = probe->trueTone;
    }
    snapshot.platformRead = platform.has_value();
    if (platform) {
        snapshot.serial = platform->serial;
        snapshot.mlbSerial = platform->mlbSerial;
    }

    const auto byKey = [&](const char *key) {
        return tools.registry(
            {QStringLiteral("-r"), QStringLiteral("-k"), QString::fromLatin1(key), QStringLiteral("-d1")});
    };
    snapshot.factory = FactoryValues::parse(tools.registry({QStringLiteral("-p"), QStringLiteral("IODeviceTree"),
                                                            QStringLiteral("-r"), QStringLiteral("-n"),
                                                            QStringLiteral("product"), QStringLiteral("-d1")}));
    snapshot.panelIDs = panelIdentifiers(byKey("Panel_ID"));
    snapshot.als = ALSInfo::parse(byKey("CFSN"));
    const QString selfTest = byKey("MesaSelfTest");
    snapshot.mesa = MesaInfo::parse(selfTest, byKey("MesaCalBlobSource"));

    const std::optional<MacModelTraits> traits = MacModelTraits::lookup(snapshot.modelIdentifier);
    if (traits)
        snapshot.touchIDExpected = traits->touchID;
    if (!traits || traits->touchID) {
        snapshot.biometrics =
            biometricsFunctional(tools.run(QStringLiteral("/usr/bin/bioutil"), {QStringLiteral("-r"), QStringLiteral("-s")}));
    }

    snapshot.battery = BatteryInfo::parse(
        tools.registry({QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("AppleSmartBattery")}));
    if (snapshot.battery) {
        snapshot.powerlog = PowerlogBattery::parse(tools.run(
            QStringLiteral("/usr/bin/sqlite3"),
            {QStringLiteral("-readonly"), QStringLiteral("-json"), powerlogDatabase, powerlogQuery}));
    }
    snapshot.camera = CameraInfo::parse(byKey("FrontCameraModuleSerialNumString"));

    if (snapshot.arch == u"x86_64") {
        snapshot.diskModel = readDiskModel(tools);
        snapshot.wifiSubsystemVendor = wifiVendorID(tools.registry(
            {QStringLiteral("-r"), QStringLiteral("-n"), QStringLiteral("ARPT"), QStringLiteral("-d1")}));
        snapshot.edidPanel = ::edidPanel(tools.registry(
            {QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("AppleBacklightDisplay"), QStringLiteral("-d1")}));
    }

    if (admin) {
        if (const AdminReport *report = adminReport(*admin))
            snapshot.repairLog = report->repairLog;
    }
    return snapshot;
}

QList<PartFinding> PartsSnapshot::findings() const
{
    QList<PartFinding> list{PartFinding::repairHistory(repair), PartFinding::logicBoard(serial, mlbSerial, platformRead)};
    const auto add = [&list](std::optional<PartFinding> finding) {
        if (finding)
            list.append(std::move(*finding));
    };
    add(PartFinding::display(factory, panelIDs));
    add(PartFinding::lightSensor(factory, als, trueTone));
    add(PartFinding::touchID(mesa, biometrics, touchIDExpected));
    add(PartFinding::battery(battery, powerlog));
    add(PartFinding::camera(camera));
    if (arch == u"x86_64") {
        add(PartFinding::disk(diskModel));
        add(PartFinding::wifi(wifiSubsystemVendor));
        add(PartFinding::edidPanel(edidPanel));
    }
    add(PartFinding::authentication(authComponents));
    return list;
}
