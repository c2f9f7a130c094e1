#include "input/force_touch_view.h"

#include "core/localization.h"
#include "input/click_target.h"
#include "input/touch_surface.h"
#include "runtime/guided_controls.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int barWidth = 520;
constexpr int barHeight = 22;

QWidget *drawing()
{
    auto *pill = new StatusPill(localized("Secondo clic rilevato"), true);
    pill->setVisible(false);
    // The box the instruction names, a picture only as on the click screen,
    // with the pressure under it.
    return drawingColumn({new ClickTarget, new PressureBar, pill});
}

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

} // namespace

PressureBar::PressureBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pressureBar"));
    setMaximumSize(barWidth, barHeight);
    setMinimumHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PressureBar::setLevel(double level)
{
    if (level == m_level)
        return;
    m_level = level;
    update();
}

QSize PressureBar::sizeHint() const
{
    return {barWidth, barHeight};
}

void PressureBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(capsule(track), benchSurface());
    painter.strokePath(capsule(track), QPen(benchLine(), 1));
    // A pressure that is not a number draws the minimum; the fill never leaves the track.
    const double level = std::isfinite(m_level) ? m_level : 0;
    const double fill = std::max(minimumFill, std::min(width() * level, double(width())));
    painter.fillPath(capsule(QRectF(0, 0, fill, height())), benchHighlight());
}

ForceTouchView::ForceTouchView(GuidedContext context, QWidget *parent, CommandRunner runner)
    : TrackpadFrame(localized("Pressione (Force Touch)"),
                    localized("Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic."),
                    drawing(), {new BenchButton(localized("Non sente la pressione"), BenchButtonStyle{false})},
                    parent, runner),
      m_context(std::move(context)), m_runner(std::move(runner)), m_bar(findChild<PressureBar *>()),
      m_pill(findChild<StatusPill *>())
{
    setObjectName(QStringLiteral("forceTouchView"));
    connect(findChild<BenchButton *>(), &QAbstractButton::clicked, this, &ForceTouchView::declareFault);
    surface()->onPressure = [this](int stage, double pressure, double) { recordPressure(stage, pressure); };
}

void ForceTouchView::recordPressure(int stage, double pressure)
{
    if (m_done)
        return;
    m_current = pressure;
    m_pressure.record(stage, pressure);
    m_bar->setLevel(pressure);
    m_pill->setVisible(m_pressure.deepClickSeen());
    if (m_pressure.deepClickSeen())
        end(false);
}

void ForceTouchView::declareFault()
{
    end(true);
}

void ForceTouchView::end(bool declared)
{
    m_done = true;
    const PressureTracker tracker = m_pressure;
    finishWithExternalPointer(m_context, m_runner, [tracker, declared](bool external) {
        return forceTouchOutcome(tracker.maxStage, declared, external, tracker.maxPressure);
    });
}
