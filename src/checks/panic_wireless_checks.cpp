#include "checks/panic_wireless_checks.h"

#include "checks/check_outcome.h"
#include "core/localization.h"

MacTestOutcome panicLogOutcome(const std::optional<QList<PanicEntry>> &panics, std::int64_t windowDays)
{
    if (!panics)
        return checkOutcome(TestStatus::Skip, localized("Registri di sistema non leggibili"),
                            QStringLiteral("panic_log.log_non_letti"), {{QStringLiteral("window_days"), windowDays}});

    JSONValue::Array dates;
    QStringList suspects;
    for (const PanicEntry &entry : *panics) {
        dates.emplace_back(entry.date.toUTC().toString(Qt::ISODate));
        if (entry.suspect && !suspects.contains(*entry.suspect))
            suspects << *entry.suspect;
    }
    JSONValue::Array suspectArray(suspects.cbegin(), suspects.cend());
    const std::int64_t count = panics->size();
    JSONObject raw{
        {QStringLiteral("panic_count"), count},
        {QStringLiteral("window_days"), windowDays},
        {QStringLiteral("panic_dates"), JSONValue(std::move(dates))},
        {QStringLiteral("sospetti"), JSONValue(std::move(suspectArray))},
    };
    if (count == 0)
        return checkOutcome(TestStatus::Pass, localizedFormat("Nessun riavvio anomalo negli ultimi %lld giorni", {windowDays}),
                            QStringLiteral("*.superato"), std::move(raw));

    // The suspects are codes, shown as they are, and only ever an argument.
    const QString clause = suspects.isEmpty()
                               ? QString()
                               : QLatin1Char(' ') + localizedFormat("(pezzo sospetto: %@)", {suspects.join(QStringLiteral(", "))});
    if (count == 1)
        return checkOutcome(TestStatus::Skip,
                            localizedFormat("1 riavvio anomalo negli ultimi %lld giorni", {windowDays}) + clause,
                            QStringLiteral("panic_log.da_verificare"), std::move(raw));
    return checkOutcome(TestStatus::Fail,
                        localizedFormat("%lld riavvii anomali negli ultimi %lld giorni", {count, windowDays}) + clause,
                        QStringLiteral("panic_log.guasto"), std::move(raw));
}

MacTestOutcome wifiOutcome(const WifiFacts &facts)
{
    JSONObject raw{
        {QStringLiteral("interface"), facts.interfacePresent},
        {QStringLiteral("power_on"), facts.powerOn},
        {QStringLiteral("rssi"), jsonOrNull(facts.rssi)},
        {QStringLiteral("reti_trovate"), jsonOrNull(facts.networksSeen)},
    };
    if (!facts.interfacePresent)
        return checkOutcome(TestStatus::Fail, localized("Wi-Fi non trovato"), QStringLiteral("*.guasto"), std::move(raw));
    if (!facts.powerOn)
        return checkOutcome(TestStatus::Skip, localized("Wi-Fi spento"), QStringLiteral("wifi.spento"), std::move(raw));

    const auto networks = [&facts] {
        return localizedPlural("%lld reti visibili", *facts.networksSeen, {*facts.networksSeen});
    };
    if (facts.rssi && *facts.rssi != 0) {
        QStringList measured{QStringLiteral("%1 dBm").arg(*facts.rssi)};
        if (facts.networksSeen)
            measured << networks();
        return checkOutcome(TestStatus::Pass, joinedItems(measured), QStringLiteral("*.superato"), std::move(raw));
    }
    if (facts.networksSeen && *facts.networksSeen > 0)
        return checkOutcome(TestStatus::Pass, networks(), QStringLiteral("*.superato"), std::move(raw));
    return checkOutcome(TestStatus::Skip, localized("Nessuna rete Wi-Fi vista"), QStringLiteral("wifi.non_connesso"),
                        std::move(raw));
}

MacTestOutcome bluetoothOutcome(const BluetoothController &controller)
{
    JSONObject raw{
        {QStringLiteral("controller"), controller.found},
        {QStringLiteral("power_on"), jsonOrNull(controller.powerOn)},
        {QStringLiteral("chipset"), jsonOrNull(controller.chipset)},
        {QStringLiteral("firmware"), jsonOrNull(controller.firmwareVersion)},
    };
    if (!controller.found)
        return checkOutcome(TestStatus::Fail, localized("Bluetooth non trovato"), QStringLiteral("bluetooth.non_risponde"),
                            std::move(raw));
    if (!controller.powerOn)
        return checkOutcome(TestStatus::Skip, std::nullopt, QStringLiteral("bluetooth.non_pronto"), std::move(raw));
    if (*controller.powerOn) {
        // The chipset is the tool's own text: only ever an argument.
        QString measured = controller.chipset ? localizedFormat("Acceso · %@", {*controller.chipset}) : localized("Acceso");
        return checkOutcome(TestStatus::Pass, std::move(measured), QStringLiteral("*.superato"), std::move(raw));
    }
    return checkOutcome(TestStatus::Skip, localized("Bluetooth spento"), QStringLiteral("bluetooth.spento"), std::move(raw));
}

MacTestOutcome displayRefreshOutcome(std::optional<std::int64_t> hertz)
{
    if (!hertz || *hertz < 1)
        return checkOutcome(TestStatus::Skip, std::nullopt, QStringLiteral("*.assente"));
    return checkOutcome(TestStatus::Pass, QStringLiteral("%1 Hz").arg(*hertz), QStringLiteral("*.superato"),
                        {{QStringLiteral("max_hz"), *hertz}, {QStringLiteral("promotion"), *hertz > 119}});
}
