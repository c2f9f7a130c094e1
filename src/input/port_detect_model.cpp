#include "input/port_detect_model.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "platform/platform_backend.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

PortDetectModel::PortDetectModel(PortPoller *poller, SecureDigitalCheck isSecureDigital, QObject *parent)
    : QObject(parent), m_poller(poller ? poller : new PortPoller),
      m_isSecureDigital(isSecureDigital ? std::move(isSecureDigital) : SecureDigitalCheck(&isSecureDigitalMedia))
{
    m_poller->setParent(this);
}

void PortDetectModel::start(PortKind kind)
{
    if (m_ended)
        return;
    m_poller->setOnSnapshot([model = QPointer(this), kind](const PortSnapshot &snapshot,
                                                           const std::optional<PortSnapshot> &) {
        if (model)
            model->handle(snapshot, kind);
    });
    m_poller->start();
}

void PortDetectModel::stop()
{
    m_poller->stop();
}

void PortDetectModel::handle(const PortSnapshot &snapshot, PortKind kind)
{
    if (m_ended)
        return;
    if (!m_baseline) {
        m_baseline = snapshot;
        return;
    }
    const std::optional<QString> evidence = evidenceFrom(snapshot, kind);
    if (!evidence)
        return;
    m_ended = true;
    stop();
    if (m_onDetected)
        m_onDetected(*evidence);
}

std::optional<QString> PortDetectModel::evidenceFrom(const PortSnapshot &snapshot, PortKind kind)
{
    bool described = false;
    for (const PortState &entry : snapshot.registry) {
        if (entry.kind != kind)
            continue;
        described = true;
        if (entry.active || (kind == PortKind::SdCard && entry.cardPresent == true))
            return QStringLiteral("registro");
    }
    if (described)
        return std::nullopt;

    if (kind == PortKind::Hdmi) {
        if (snapshot.displays > m_baseline->displays) {
            m_ended = true; // the person's answer ends the test now
            stop();
            m_confirmDisplay = true;
            emit confirmDisplayChanged();
        }
        return std::nullopt;
    }
    for (const auto &[identifier, bsdName] : snapshot.removableMedia) {
        if (m_baseline->removableMedia.contains(identifier))
            continue;
        // The name is handed over as a value only, never as a path or a command.
        if (m_isSecureDigital(bsdName))
            return QStringLiteral("disco_secure_digital");
    }
    return std::nullopt;
}

bool isSecureDigitalMedia(const QString &bsdName)
{
    if (bsdName.isEmpty())
        return false;
    const std::optional<DiskDescription> description = PlatformBackend::current()->disks().describeDisk(bsdName);
    return description
        && isSecureDigitalDisk(description->deviceProtocol, description->deviceModel, description->deviceInternal);
}

namespace {

// A model that names an SD card reader: "SD" or "SDXC" as a word of its own
// ("APPLE SD Card Reader Media"), never inside another word ("APPLE SSD
// SM128E" is a built-in SSD), or "Secure Digital" or "Card Reader" in it.
bool namesCardReader(const QString &model)
{
    if (model.contains(u"Secure Digital", Qt::CaseInsensitive) || model.contains(u"Card Reader", Qt::CaseInsensitive))
        return true;
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList words = model.split(separators, Qt::SkipEmptyParts);
    return std::any_of(words.cbegin(), words.cend(), [](const QString &word) {
        return word.compare(u"SD", Qt::CaseInsensitive) == 0 || word.compare(u"SDXC", Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool isSecureDigitalDisk(const std::optional<QString> &deviceProtocol, const std::optional<QString> &deviceModel,
                         std::optional<bool> deviceInternal)
{
    if (deviceProtocol && deviceProtocol->contains(u"Secure Digital", Qt::CaseInsensitive))
        return true;
    if (!deviceModel || deviceInternal != true)
        return false;
    return namesCardReader(*deviceModel);
}

QString portDetectCode(PortKind kind)
{
    return kind == PortKind::Hdmi ? QStringLiteral("mac_hdmi") : QStringLiteral("mac_sd_card");
}

MacTestOutcome portDetectedOutcome(const QString &code, const QString &evidence)
{
    return {TestStatus::Pass,
            code == u"mac_hdmi" ? localized("Monitor rilevato") : localized("Scheda rilevata"),
            {{"rilevato_da", evidence}, {"esito", "*.superato"}, {"metodo", CheckCatalogue::methodLabel(code)}}};
}

MacTestOutcome hdmiConfirmedOutcome(bool yes)
{
    return {yes ? TestStatus::Pass : TestStatus::Fail,
            yes ? localized("Monitor sulla porta HDMI confermato") : localized("Monitor sulla porta HDMI non funzionante"),
            {{"rilevato_da", "nuovo_schermo"},
             {"porta_verificata", false},
             {"esito", yes ? "*.superato" : "*.guasto"},
             {"metodo", "dichiarata"}}};
}

MacTestOutcome portNotDetectedOutcome(const QString &code)
{
    return {TestStatus::Fail,
            code == u"mac_hdmi" ? localized("Monitor non rilevato") : localized("Scheda non rilevata"),
            {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
}
