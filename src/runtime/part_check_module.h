#pragma once

#include "runtime/mac_test_module.h"
#include "system/command_runner.h"
#include "system/expected_parts.h"

#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class GuidedStage;

// The gate in front of every test module. For a test that needs the open lid
// it first asks to open a closed lid (the open-lid screen on the guided
// stage); then, for a test whose part this model must have, it asks a
// presence probe and fails the test at once when the part is not found
// ("non_rilevato"). Right after the lid opened, a part that is not found yet
// is probed again every 0.5 s for up to 5 s. Otherwise the wrapped module runs
// and its outcome is returned unchanged. A stop while the gate waits ends the
// test as cancelled; the wrapped module never starts after a stop.
//
// The gate runs on the GUI thread; every probe below runs on a worker thread.
// The module (which owns the wrapped one) must live until run() has returned.
class PartCheckModule final : public MacTestModule
{
public:
    using ExpectedReader = std::function<ExpectedParts()>;
    using LidReader = std::function<std::optional<bool>()>;
    using PresenceProbe = std::function<std::optional<bool>(const QString &code)>;
    using OpenLidRequest = std::function<QCoro::Task<std::optional<MacTestOutcome>>(QString code, std::stop_token)>;
    using Sleep = std::function<QCoro::Task<>(double seconds, std::stop_token)>;

    explicit PartCheckModule(std::unique_ptr<MacTestModule> inner);

    // The parts this model must have (ExpectedParts::current()). Worker thread.
    ExpectedReader expected;
    // Whether the lid is closed; absent counts as open (isLidClosed()). Worker thread.
    LidReader lidClosed;
    // Whether the part a test needs is there (partPresent()). Worker thread, blocking.
    PresenceProbe present;
    // Shows the open-lid screen; nothing when the lid was opened, else the
    // outcome the screen ended with (askToOpenLid() on the shared stage).
    OpenLidRequest askOpenLid;
    // Waits between probes; a stop may cut it short (a timer on the event loop).
    Sleep sleep;

    QCoro::Task<MacTestOutcome> run(QString code, Progress progress, std::stop_token stop) override;

    // The 16 codes that need the open lid: every guided test except the port
    // and headphone-jack tests, and the display refresh-rate check.
    static const QSet<QString> &lidGatedCodes();

    // Whether the part a test code needs is present: true, false, or absent
    // when the probe cannot tell or the code has no probe. Blocking (up to
    // 30 s of "/usr/sbin/ioreg" for the keyboard and trackpad codes); never on
    // the GUI thread.
    static std::optional<bool> partPresent(const QString &code, const CommandRunner &runner = systemCommandRunner());

    // Shows the open-lid screen on `stage` (the shared one when null) for the
    // code, in the window, not full screen. Nothing when the lid was opened;
    // any other ending of the screen is handed back.
    static QCoro::Task<std::optional<MacTestOutcome>> askToOpenLid(QString code, std::stop_token stop,
                                                                   GuidedStage *stage = nullptr);

    // Fail "Componente previsto su questo modello ma non rilevato", "metodo"
    // "automatica" whatever the test.
    static MacTestOutcome notDetectedOutcome();

    // The time between probes after the lid opened, and how long they go on.
    static constexpr double reprobeInterval = 0.5;
    static constexpr double reprobeLimit = 5.0;

private:
    std::unique_ptr<MacTestModule> m_inner;
};
