#include "input/ports_model.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "system/hardware_probes.h"

#include <QPointer>

#include <algorithm>

PortsModel::PortsModel(PortPoller *poller, Clock clock, TraitsLookup traits, QObject *parent)
    : QObject(parent), m_poller(poller ? poller : new PortPoller), m_clock(std::move(clock)),
      m_traits(std::move(traits))
{
    m_poller->setParent(this);
}

std::optional<MacModelTraits> PortsModel::thisMacTraits()
{
    return MacModelTraits::lookup(sysctlString(QStringLiteral("hw.model")));
}

void PortsModel::start()
{
    if (m_ended)
        return;
    const std::optional<MacModelTraits> traits = m_traits ? m_traits() : std::nullopt;
    m_poller->setOnSnapshot([model = QPointer(this), traits](const PortSnapshot &snapshot,
                                                             const std::optional<PortSnapshot> &previous) {
        if (model)
            model->handle(snapshot, previous, traits);
    });
    m_poller->start();
}

void PortsModel::stop()
{
    m_poller->stop();
}

void PortsModel::handle(const PortSnapshot &snapshot, const std::optional<PortSnapshot> &previous,
                        const std::optional<MacModelTraits> &traits)
{
    if (m_ended)
        return;
    if (!m_tracker || !previous) {
        const ExpectedPorts expected = expectedPorts(traits, snapshot.registry);
        m_tracker = PortTracker(
            PortSlot::listFor(expected.usbC.value_or(0), expected.usbA.value_or(0), snapshot.registry),
            snapshot.registry);
        emit trackerChanged();
        if (m_tracker->portSlots.empty()) {
            m_ended = true;
            stop();
            if (m_onEmpty)
                m_onEmpty();
        }
        return;
    }

    PortTracker tracker = *m_tracker;
    const auto now = m_clock();
    if (snapshot.registry != previous->registry)
        m_lastRegistryChange = now;
    tracker.update(snapshot.registry);
    if (!m_lastRegistryChange || now - *m_lastRegistryChange > quietPeriod) {
        std::set<std::int64_t> roots;
        bool newDevice = false;
        for (const auto &[identifier, location] : snapshot.usbDevices) {
            if (previous->usbDevices.contains(identifier))
                continue;
            newDevice = true;
            if (location != 0)
                roots.insert(location >> 20); // the controller and its root port
        }
        if (newDevice)
            tracker.attribute(std::nullopt, roots);

        const bool magsafe = std::any_of(snapshot.registry.cbegin(), snapshot.registry.cend(),
                                         [](const PortState &entry) { return entry.kind == PortKind::Magsafe; });
        if (!magsafe && snapshot.externalPower && !previous->externalPower)
            tracker.attribute(PortKind::UsbC, {});
        if (snapshot.displays > previous->displays)
            tracker.attribute(PortKind::UsbC, {});
    }
    m_tracker = std::move(tracker);
    emit trackerChanged();
    finishIfResolved();
}

void PortsModel::markFailed(qsizetype index)
{
    if (m_ended || !m_tracker)
        return;
    m_tracker->markFailed(index);
    emit trackerChanged();
    finishIfResolved();
}

std::optional<MacTestOutcome> PortsModel::declaredOutcome() const
{
    if (!m_tracker || std::none_of(m_tracker->states.cbegin(), m_tracker->states.cend(), [](auto state) {
            return state == PortTracker::SlotState::Failed;
        }))
        return std::nullopt;
    return portsOutcome(*m_tracker);
}

void PortsModel::finishIfResolved()
{
    if (m_ended || !m_tracker->resolved())
        return;
    m_ended = true;
    stop();
    if (m_onResolved)
        m_onResolved(*m_tracker);
}

MacTestOutcome portsOutcome(const PortTracker &tracker)
{
    using State = PortTracker::SlotState;
    JSONObject ports;
    JSONValue::Array broken;
    JSONValue::Array untried;
    JSONObject evidenceByPort;
    bool byOrder = false;
    bool byLocation = false;
    bool measured = true;
    qsizetype failed = 0;
    for (size_t i = 0; i < tracker.portSlots.size(); ++i) {
        const QString key = tracker.portSlots[i].key();
        const State state = tracker.states[i];
        const std::optional<QString> &evidence = tracker.evidence[i];
        ports[key] = PortTracker::rawValue(state);
        evidenceByPort[key] = evidence ? JSONValue(*evidence) : JSONValue::null();
        byOrder = byOrder || evidence == u"ordine";
        byLocation = byLocation || evidence == u"posizione_usb";
        if (state == State::Pending)
            untried.push_back(key);
        if (state == State::Failed) {
            broken.push_back(key);
            ++failed;
            measured = false;
        } else if (evidence != u"registro" && evidence != u"posizione_usb") {
            measured = false;
        }
    }

    const auto total = std::int64_t(tracker.portSlots.size());
    const bool pass = std::all_of(tracker.states.cbegin(), tracker.states.cend(),
                                  [](State state) { return state == State::Ok || state == State::InUse; });
    MacTestOutcome outcome;
    outcome.status = pass ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = pass ? localizedPlural("%lld porte funzionanti", total, {total})
                                 : localizedPlural("%lld porte su %lld non funzionano", failed, {std::int64_t(failed), total});
    outcome.raw = {
        {"porte", ports},
        {"porte_guaste", broken},
        {"rilevamento", byOrder ? "ordine" : byLocation ? "posizione_usb" : "registro"},
        {"rilevamento_porte", evidenceByPort},
        {"esito", pass ? "*.superato" : "*.guasto"},
        {"metodo", measured ? "misurata" : "dichiarata"},
    };
    if (!untried.empty())
        outcome.raw.insert_or_assign(QStringLiteral("porte_non_verificate"), untried);
    return outcome;
}

MacTestOutcome noPortsOutcome()
{
    return {TestStatus::Skip,
            std::nullopt,
            {{"reason", "porte_non_note"},
             {"esito", "*.non_verificabile_modello"},
             {"metodo", CheckCatalogue::methodLabel(QStringLiteral("mac_ports"))}}};
}
