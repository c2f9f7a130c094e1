#include "media/backlight_view.h"

#include "core/localization.h"
#include "media/display_tests.h"
#include "runtime/guided_controls.h"
#include "ui/bench_button.h"
#include "ui/fills_screen.h"
#include "ui/plain_label.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int skipMargin = 20;

QLabel *centredText(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    QLabel *label = plainLabel(text, font, colour, true, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

BacklightView::BacklightView(GuidedContext context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("backlightView"));
    markFillsScreen(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(48, 48, 48, 48);
    column->setSpacing(22);

    auto *title = centredText(localized("Luminosità dello schermo"), archivoFont(30, 800), benchInk(), this);
    column->addWidget(title);

    auto *instruction = centredText(
        localized("Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch "
                  "Bar: tocca «<» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo."),
        archivoFont(17, 400), benchInkMuted(), this);
    // As wide as it may be (up to 680), centred, with the lines it needs.
    instruction->setMaximumWidth(680);
    instruction->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(instruction, 1000);
    centred->addStretch(1);
    column->addLayout(centred);

    column->addStretch(1);

    auto *question = centredText(localized("La luminosità cambia ed è uniforme su tutto lo schermo?"),
                                 archivoFont(19, 700), benchInk(), this);
    column->addWidget(question);

    auto *buttons = new QWidget(this);
    buttons->setMaximumWidth(720);
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    m_no = new BenchButton(localized("No, non cambia o non è uniforme"), BenchButtonStyle{false}, buttons);
    m_yes = new BenchButton(localized("Sì, cambia ed è uniforme"), BenchButtonStyle{true}, buttons);
    row->addWidget(m_no);
    row->addWidget(m_yes);
    column->addWidget(buttons, 0, Qt::AlignHCenter);
    connect(m_no, &QAbstractButton::clicked, this, [this] { m_context.finish(backlightOutcome(false)); });
    connect(m_yes, &QAbstractButton::clicked, this, [this] { m_context.finish(backlightOutcome(true)); });

    m_skip = new SkipButton(false, nullptr, this);
    m_skip->resize(m_skip->sizeHint());
}

void BacklightView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void BacklightView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_skip->move(width() - skipMargin - m_skip->width(), skipMargin);
    m_skip->raise();
}
