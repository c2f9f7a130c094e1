#pragma once

#include "core/mac_test_outcome.h"
#include "input/port_poller.h"

#include <QObject>

#include <functional>
#include <optional>

// The state of the HDMI and SD-card tests: waits until the registry entry of
// the connector shows the accessory, or, on a Mac whose registry does not
// describe that connector, until a new SD card shows up among the removable
// disks (card reader) or a new display comes online, which the person then
// confirms (HDMI). GUI thread only.
class PortDetectModel final : public QObject
{
    Q_OBJECT

public:
    // Whether disk arbitration describes the disk with this BSD name as an SD card.
    using SecureDigitalCheck = std::function<bool(const QString &bsdName)>;

    // `poller` null: a poller of the real snapshots. The model owns it.
    explicit PortDetectModel(PortPoller *poller = nullptr, SecureDigitalCheck isSecureDigital = nullptr,
                             QObject *parent = nullptr);

    PortPoller &poller() const { return *m_poller; }
    // A new display was seen on a Mac without an HDMI entry: ask the person.
    bool confirmDisplay() const { return m_confirmDisplay; }
    // Called with the evidence when the accessory is detected.
    void setOnDetected(std::function<void(const QString &evidence)> handler) { m_onDetected = std::move(handler); }

    // Polls for the connector of `kind` (HDMI or SD card).
    void start(PortKind kind);
    void stop();

    // One snapshot; the first one is the baseline.
    void handle(const PortSnapshot &snapshot, PortKind kind);

signals:
    void confirmDisplayChanged();

private:
    std::optional<QString> evidenceFrom(const PortSnapshot &snapshot, PortKind kind);

    PortPoller *m_poller;
    SecureDigitalCheck m_isSecureDigital;
    std::optional<PortSnapshot> m_baseline;
    bool m_confirmDisplay = false;
    bool m_ended = false;
    std::function<void(const QString &)> m_onDetected;
};

// Whether disk arbitration describes the disk with this BSD name as an SD
// card; false for an empty name or a disk it cannot describe.
bool isSecureDigitalMedia(const QString &bsdName);
// An SD card: a "Secure Digital" protocol, or an internal device whose model
// names an SD reader ("SD" or "SDXC" as a word, "Secure Digital", "Card
// Reader"; any case). "SSD" is no such word.
bool isSecureDigitalDisk(const std::optional<QString> &deviceProtocol, const std::optional<QString> &deviceModel,
                         std::optional<bool> deviceInternal);

// "mac_hdmi" for HDMI, "mac_sd_card" for any other kind.
QString portDetectCode(PortKind kind);
// Pass, with the evidence the accessory was detected by.
MacTestOutcome portDetectedOutcome(const QString &code, const QString &evidence);
// The person's answer on whether the new display is on the HDMI port.
MacTestOutcome hdmiConfirmedOutcome(bool yes);
// The person says nothing was detected.
MacTestOutcome portNotDetectedOutcome(const QString &code);
