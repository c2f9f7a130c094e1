/*
 * Builds the two guided screens around the advanced checks: the question whether to go on with the
 * administrator password, and the screen shown while macOS asks for it and the checks run. Helpers
 * make the symbols, labels and centred columns; each view hands the finished content and its
 * buttons to GuidedFrame and keeps pointers to the buttons. Mouse and keyboard both end in a
 * button's click, and the click reports the outcome through the context's finish. The screens only
 * ask and inform: they do not start or stop the checks themselves. The AdminGate factories at the
 * end create them.
 */
#include "parts/advanced_checks_view.h"

#include "core/localization.h"
#include "parts/admin_gate.h"
#include "ui/bench_button.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

namespace {

// The widest a text or the block of notes may grow, in device-independent pixels; narrower windows
// wrap the text.
constexpr int textWidth = 620;

// The few line symbols these screens draw, in one colour.
class Symbol final : public QWidget
{
public:
    enum class Kind { LockShield, Thermometer, RaisedHand };

    Symbol(Kind kind, int size, QColor colour, QWidget *parent = nullptr)
        : QWidget(parent), m_kind(kind), m_colour(std::move(colour))
    {
        // The drawing scales by the width alone, so the widget has to stay square.
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Every coordinate below is a fraction of the side, so one drawing serves each size.
        const double s = width();
        // The line grows with the symbol but never gets thinner than 1: a side of 64 gives about
        // 2.9, a side of 20 would give 0.9 and is raised to 1.
        painter.setPen(QPen(m_colour, std::max(1.0, s / 22), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        switch (m_kind) {
        case Kind::LockShield: {
            QPainterPath shield;
            // Clockwise from the top centre, the right half first. The left half mirrors it about
            // 0.5 (0.88 against 0.12), and the last curve ends at the starting point, which closes
            // the outline.
            shield.moveTo(s * 0.5, s * 0.06);
            shield.cubicTo(s * 0.66, s * 0.16, s * 0.8, s * 0.18, s * 0.88, s * 0.18);
            shield.cubicTo(s * 0.88, s * 0.6, s * 0.72, s * 0.82, s * 0.5, s * 0.94);
            shield.cubicTo(s * 0.28, s * 0.82, s * 0.12, s * 0.6, s * 0.12, s * 0.18);
            shield.cubicTo(s * 0.2, s * 0.18, s * 0.34, s * 0.16, s * 0.5, s * 0.06);
            painter.drawPath(shield);
            painter.drawRoundedRect(QRectF(s * 0.36, s * 0.46, s * 0.28, s * 0.22), s * 0.03, s * 0.03);
            // The shackle. Qt counts angles in sixteenths of a degree, anticlockwise from three
            // o'clock, so 0 to 180 * 16 is the upper half of the ellipse; its ends lie at 0.45,
            // just above the body's top edge at 0.46.
            painter.drawArc(QRectF(s * 0.41, s * 0.33, s * 0.18, s * 0.24), 0, 180 * 16);
            break;
        }
        case Kind::Thermometer:
            painter.drawRoundedRect(QRectF(s * 0.4, s * 0.06, s * 0.2, s * 0.6), s * 0.1, s * 0.1);
            painter.drawEllipse(QRectF(s * 0.3, s * 0.6, s * 0.4, s * 0.34));
            break;
        case Kind::RaisedHand:
            painter.drawRoundedRect(QRectF(s * 0.22, s * 0.42, s * 0.56, s * 0.5), s * 0.16, s * 0.16);
            // The fingers start at 0.24, 0.38, 0.52 and 0.66. The last ends at 0.76, still within
            // the palm (0.22 to 0.78), and all reach down to 0.5, past the palm's top at 0.42, so
            // that they join it.
            for (int finger = 0; finger < 4; ++finger)
                painter.drawRoundedRect(QRectF(s * (0.24 + 0.14 * finger), s * 0.1, s * 0.1, s * 0.4), s * 0.05,
                                        s * 0.05);
            break;
        }
    }

private:
    Kind m_kind;
    QColor m_colour;
};

QLabel *text(const QString &content, const QFont &font, const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel;
    // Set explicitly because a QLabel otherwise guesses from the content whether it is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(content);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setMaximumWidth(textWidth);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A column without margins on `owner`.
QVBoxLayout *column(QWidget *owner, int spacing)
{
    // A layout built with a widget becomes that widget's layout, so `owner` must not have one yet.
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Adds `widget` to `layout` as wide as it may be (up to its maximum width), centred.
void addCentred(QVBoxLayout *layout, QWidget *widget)
{
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretches of 1 to 1000 leave the sides almost nothing until the widget reaches its
    // maximum width; what remains is then split evenly. In a row of 1200, a widget limited to 620
    // gets about 290 on either side.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget, 1000);
    row->addStretch(1);
    layout->addLayout(row);
}

QWidget *symbolLine(Symbol::Kind kind, const QString &content)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Aligned to the top, so the symbol stays beside the first line when the text wraps.
    row->addWidget(new Symbol(kind, 20, benchInkMuted()), 0, Qt::AlignTop);
    row->addWidget(text(content, archivoFont(16, 400), benchInkMuted(), Qt::AlignLeading), 1);
    return line;
}

QWidget *consentContent()
{
    auto *content = new QWidget;
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QVBoxLayout *symbolAndNotes = column(content, 18);
    symbolAndNotes->addWidget(new Symbol(Symbol::Kind::LockShield, 64, benchAccent()), 0, Qt::AlignHCenter);

    // Both notes share one limited block that is centred as a whole; centring each by itself could
    // give their symbols different left edges.
    auto *notes = new QWidget;
    notes->setMaximumWidth(textWidth);
    QVBoxLayout *lines = column(notes, 10);
    lines->addWidget(symbolLine(Symbol::Kind::Thermometer,
                                localized("Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi "
                                          "secondi il Mac lavora un po' di più.")));
    lines->addWidget(symbolLine(Symbol::Kind::RaisedHand,
                                localized("La password resta sul Mac: la chiede macOS, Velmyr non la vede.")));
    addCentred(symbolAndNotes, notes);
    return content;
}

QWidget *waitingContent()
{
    auto *content = new QWidget;
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QVBoxLayout *lines = column(content, 18);
    auto *progress = new QProgressBar;
    // No progress figure reaches this screen. With minimum and maximum both 0, Qt shows a busy
    // indicator instead of a percentage.
    progress->setRange(0, 0); // indeterminate
    progress->setTextVisible(false);
    progress->setFixedSize(260, 10);
    lines->addWidget(progress, 0, Qt::AlignHCenter);
    addCentred(lines, text(localized("Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta."),
                           archivoFont(16, 600), benchInk(), Qt::AlignHCenter));
    addCentred(lines, text(localized("Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, "
                                     "premi «Salta»."),
                           archivoFont(15, 400), benchInkMuted(), Qt::AlignHCenter));
    return content;
}

// Both answers carry the status Skip, so the status does not tell them apart: whoever receives the
// outcome has to read "scelta", which is "salta" or "continua".
MacTestOutcome choice(const char *chosen)
{
    return {TestStatus::Skip, std::nullopt, {{"scelta", chosen}}};
}

} // namespace

// The buttons are made in this step because both the base class and the members need the same
// pointers, and the base class is constructed before the members.
AdvancedChecksView::AdvancedChecksView(GuidedContext context, QWidget *parent)
    : AdvancedChecksView(context, new BenchButton(localized("Salta"), BenchButtonStyle{false}),
                         new BenchButton(localized("Continua con la password"), BenchButtonStyle{true}), parent)
{
}

AdvancedChecksView::AdvancedChecksView(const GuidedContext &context, BenchButton *skip, BenchButton *proceed,
                                       QWidget *parent)
    : GuidedFrame(localized("Verifiche avanzate"),
                  localized("Con la password di amministratore del Mac, Velmyr controlla anche temperature e "
                            "raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM)."),
                  false, consentContent(), {skip, proceed}, parent)
    , m_skip(skip)
    , m_continue(proceed)
{
    // The context is captured by copy, since the reference parameter may no longer be valid when
    // the click comes.
    connect(m_skip, &QAbstractButton::clicked, this, [context] { context.finish(choice("salta")); });
    connect(m_continue, &QAbstractButton::clicked, this, [context] { context.finish(choice("continua")); });
    // Return presses the focused button, as on every guided screen; the
    // focus starts on "Continua con la password", the default action, and
    // with no button focused Return presses it. Escape is "Salta".
    pressFocusedButtonOnReturn(this);
    // Qt has separate codes for the main Return key and the keypad's Enter, so each gets a
    // shortcut. They call click(), which runs the same handler as the mouse.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, m_continue, &QAbstractButton::click);
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, m_skip, &QAbstractButton::click);
}

// The flag m_shown is read and set in one step, so only the first showing finds it false and moves
// the focus.
void AdvancedChecksView::showEvent(QShowEvent *event)
{
    GuidedFrame::showEvent(event);
    // As the question first appears the focus waits on the default action, in
    // whatever window it appears and whether or not that window has been
    // activated yet (a window made anew for the whole screen may take the keys
    // without ever being activated): the ring, the space bar and Return agree.
    // Later showings (the window shown again) leave it where it is.
    if (!std::exchange(m_shown, true))
        m_continue->setFocus(Qt::OtherFocusReason);
}

void AdvancedChecksView::focusInEvent(QFocusEvent *event)
{
    // The base class goes first, and hasFocus() is asked afterwards: if the focus has moved
    // elsewhere by then, it is not pulled back. The original reason is passed on to the button.
    GuidedFrame::focusInEvent(event);
    // The screen itself given the focus (as it comes on stage, or its window
    // is activated): the focus goes on to the default action.
    if (hasFocus())
        m_continue->setFocus(event->reason());
}

AdvancedWaitingView::AdvancedWaitingView(GuidedContext context, QWidget *parent)
    : AdvancedWaitingView(context, new BenchButton(localized("Salta"), BenchButtonStyle{false}), parent)
{
}

// Takes the button ready made for the same reason as the question's constructor: the frame and
// m_skip must share it.
AdvancedWaitingView::AdvancedWaitingView(const GuidedContext &context, BenchButton *skip, QWidget *parent)
    : GuidedFrame(localized("Verifiche avanzate"),
                  localized("Inserisci la password di amministratore nella finestra di macOS."), false,
                  waitingContent(), {skip}, parent)
    , m_skip(skip)
{
    // The outcome here is the operator's skip for this test's code, not a "scelta" as on the
    // question screen. The context is again copied into the handler.
    connect(m_skip, &QAbstractButton::clicked, this,
            [context] { context.finish(GuidedStage::operatorSkipOutcome(context.code)); });
}

// The caller gets a plain QWidget without a parent, so it has to give the view an owner or delete
// it.
QWidget *AdminGate::makeChecksView(const GuidedContext &context)
{
    return new AdvancedChecksView(context);
}

// Ownership passes to the caller here too, as with the question screen.
QWidget *AdminGate::makeWaitingView(const GuidedContext &context)
{
    return new AdvancedWaitingView(context);
}
