#include "input/trackpad_click_view.h"

#include "core/localization.h"
#include "input/touch_surface.h"
#include "runtime/guided_controls.h"
#include "system/hardware_probes.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QString countText(int shown)
{
    return localizedFormat("Clic: %lld di %lld",
                           {std::int64_t(shown), std::int64_t(ClickTracker::requiredClicks)});
}

QWidget *drawing()
{
    auto *count = new StatusPill(countText(0), false);
    count->setObjectName(QStringLiteral("clickCountPill"));
    auto *warning = new QLabel;
    warning->setObjectName(QStringLiteral("tapToClickWarning"));
    warning->setTextFormat(Qt::PlainText);
    warning->setText(localized("«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così "
                               "conta solo la pressione vera."));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignCenter);
    warning->setFont(archivoFont(14, 600));
    warning->setMaximumWidth(620);
    warning->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, benchWarning());
    warning->setPalette(palette);
    // As wide as it may be (up to 620), centred, taking the height it needs.
    auto *warningRow = new QWidget;
    warningRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(warningRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(warning, 1000);
    row->addStretch(1);

    auto *secondary = new StatusPill(localized("Clic con due dita rilevato"), true);
    secondary->setObjectName(QStringLiteral("secondaryClickPill"));
    return drawingColumn({new ClickTarget, count, warningRow, secondary});
}

} // namespace

TrackpadClickView::TrackpadClickView(GuidedContext context, ClickTracker clicks, QWidget *parent,
                                     CommandRunner runner, std::function<bool()> tapToClick)
    : TrackpadFrame(localized("Clic del trackpad"),
                    localized("Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic "
                              "con due dita."),
                    drawing(), {new BenchButton(localized("Il clic non funziona"), BenchButtonStyle{false})}, parent,
                    runner),
      m_context(std::move(context)), m_clicks(clicks), m_runner(std::move(runner)),
      m_tapToClick(tapToClick ? std::move(tapToClick) : std::function<bool()>(&tapToClickEnabled)),
      m_countPill(findChild<StatusPill *>(QStringLiteral("clickCountPill"))),
      m_tapWarning(findChild<QLabel *>(QStringLiteral("tapToClickWarning"))),
      m_secondaryPill(findChild<StatusPill *>(QStringLiteral("secondaryClickPill")))
{
    setObjectName(QStringLiteral("trackpadClickView"));
    connect(findChild<BenchButton *>(), &QAbstractButton::clicked, this, &TrackpadClickView::declareFault);
    surface()->onPrimaryClick = [this](double timestamp, bool fromTrackpad) { recordClick(timestamp, fromTrackpad); };
    surface()->onSecondaryClick = [this] { recordSecondaryClick(); };
    surface()->onPressure = [this](int stage, double, double timestamp) { recordPressure(stage, timestamp); };
    refresh();
}

void TrackpadClickView::recordClick(double timestamp, bool fromTrackpad)
{
    if (m_done)
        return;
    m_clicks.recordClick(timestamp, fromTrackpad);
    refresh();
    finishIfDone();
}

void TrackpadClickView::recordSecondaryClick()
{
    m_clicks.recordSecondaryClick();
    refresh();
}

void TrackpadClickView::recordPressure(int stage, double timestamp)
{
    if (m_done)
        return;
    m_clicks.recordPressure(stage, timestamp);
    refresh();
    finishIfDone();
}

void TrackpadClickView::finishIfDone()
{
    if (!m_done && m_clicks.complete())
        end(false);
}

void TrackpadClickView::declareFault()
{
    end(true);
}

void TrackpadClickView::end(bool declared)
{
    m_done = true;
    const ClickTracker clicks = m_clicks;
    const bool tapNow = m_tapToClick();
    finishWithExternalPointer(m_context, m_runner, [clicks, declared, tapNow](bool external) {
        return trackpadClickOutcome(clicks, declared, tapNow, external);
    });
}

void TrackpadClickView::refresh()
{
    m_countPill->setText(countText(m_clicks.shownCount()));
    m_countPill->setDone(m_clicks.complete());
    m_tapWarning->parentWidget()->setVisible(m_tapToClick()); // its row, so that no gap is left
    m_secondaryPill->setVisible(m_clicks.secondarySeen);
}
