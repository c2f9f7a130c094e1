#include "runtime/guided_controls.h"

#include "core/localization.h"
#include "system/hardware_probes.h"
#include "ui/theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

// --- SkipButton ---

namespace {

constexpr int skipPaddingX = 18;
constexpr int skipPaddingY = 9;

QFont skipFont()
{
    return archivoFont(15, 700);
}

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    const double radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

SkipButton::SkipButton(bool onDark, GuidedStage *stage, QWidget *parent) : QAbstractButton(parent), m_onDark(onDark)
{
    setObjectName(QStringLiteral("skipButton"));
    const QString label = localized("Salta");
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPointer<GuidedStage> target(stage);
    const bool shared = !stage;
    connect(this, &QAbstractButton::clicked, this, [target, shared] {
        if (shared)
            GuidedStage::shared().skip();
        else if (target)
            target->skip();
    });
}

QSize SkipButton::sizeHint() const
{
    const QFontMetrics metrics(skipFont());
    return {metrics.horizontalAdvance(text()) + 2 * skipPaddingX, metrics.height() + 2 * skipPaddingY};
}

FocusRingEdge SkipButton::focusRingEdge() const
{
    return {QRectF(rect()), height() / 2.0};
}

void SkipButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = 1.2;
    const QRectF face = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPainterPath shape = capsule(face);
    painter.fillPath(shape, m_onDark ? QColor(0, 0, 0, 140) : benchSurface()); // black at 0.55
    painter.strokePath(shape, QPen(m_onDark ? QColor(255, 255, 255, 153) : benchInk(), stroke)); // white at 0.6
    painter.setFont(skipFont());
    painter.setPen(m_onDark ? QColor(Qt::white) : benchInk());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

// --- NoAccessoryButton ---

NoAccessoryButton::NoAccessoryButton(GuidedContext context, std::function<void()> beforeFinish, QWidget *parent,
                                     DeclaredOutcome declared)
    : BenchButton(localized("Non ho l'accessorio"), BenchButtonStyle{false}, parent)
{
    connect(this, &QAbstractButton::clicked, this,
            [context = std::move(context), beforeFinish = std::move(beforeFinish), declared = std::move(declared)] {
                if (beforeFinish)
                    beforeFinish();
                std::optional<MacTestOutcome> outcome = declared ? declared() : std::nullopt;
                if (context.finish)
                    context.finish(outcome ? *outcome : MacTestOutcome::noAccessory(context.code));
            });
}

// --- StatusPill ---

namespace {

constexpr int pillPaddingX = 18;
constexpr int pillPaddingY = 10;
constexpr int pillDot = 10;
constexpr int pillGap = 10;

QFont pillFont()
{
    return archivoFont(17, 600);
}

} // namespace

StatusPill::StatusPill(const QString &text, bool done, QWidget *parent) : QWidget(parent), m_text(text), m_done(done)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void StatusPill::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void StatusPill::setDone(bool done)
{
    if (done == m_done)
        return;
    m_done = done;
    update();
}

QSize StatusPill::sizeHint() const
{
    const QFontMetrics metrics(pillFont());
    return {2 * pillPaddingX + pillDot + pillGap + metrics.horizontalAdvance(m_text),
            2 * pillPaddingY + std::max(pillDot, metrics.height())};
}

void StatusPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(shape, m_done ? benchSuccessWash() : benchSurface());
    painter.strokePath(shape, QPen(benchLine(), 1));

    const QRectF dot(pillPaddingX, (height() - pillDot) / 2.0, pillDot, pillDot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_done ? benchSuccess() : benchHighlight());
    painter.drawEllipse(dot);

    painter.setFont(pillFont());
    painter.setPen(m_done ? benchSuccess() : benchInk());
    const QRectF textArea(dot.right() + pillGap, 0, width() - dot.right() - pillGap - pillPaddingX, height());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

// --- ExternalInputWarning ---

namespace {

constexpr int warningMaxWidth = 720;

QCoro::Task<> askRegistry(QPointer<ExternalInputWarning> warning, CommandRunner runner,
                          std::function<void(ExternalInputs)> answer)
{
    const ExternalInputs inputs = co_await externalInputs(std::move(runner));
    if (warning) // the screen may be gone by now
        answer(inputs);
}

} // namespace

ExternalInputWarning::ExternalInputWarning(bool keyboard, bool pointer, QWidget *parent, CommandRunner runner)
    : QWidget(parent), m_keyboard(keyboard), m_pointer(pointer), m_runner(std::move(runner)),
      m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("externalInputWarning"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(localized("Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac."));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(archivoFont(14, 600));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, benchWarning());
    m_label->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(m_label);
    setMaximumWidth(warningMaxWidth);
    setVisible(false); // nothing, and no space, until an answer says otherwise
    watchParent();
}

bool ExternalInputWarning::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(event);
}

void ExternalInputWarning::watchParent()
{
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = parentWidget();
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool ExternalInputWarning::eventFilter(QObject *watched, QEvent *event)
{
    // The warning hides itself when there is nothing to warn about, so it
    // learns that its screen came on screen from the screen.
    if (watched == m_watched && event->type() == QEvent::Show)
        ask();
    return QWidget::eventFilter(watched, event);
}

void ExternalInputWarning::ask()
{
    const quint64 question = ++m_question;
    askRegistry(this, m_runner, [this, question](ExternalInputs inputs) {
        if (question != m_question)
            return; // a newer question is on its way
        m_present = (m_keyboard && inputs.keyboard) || (m_pointer && inputs.pointer);
        setVisible(m_present);
        emit answered();
    });
}

void ExternalInputWarning::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, benchWarningWash());
}
