#include "app/session_widgets.h"

#include "bench/claim_client.h"
#include "core/localization.h"
#include "ui/bench_card.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

QPushButton *linkButton(const QString &text, const QColor &colour, Qt::Alignment alignment)
{
    auto *link = new QPushButton(text);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    QFont font = archivoFont(14, 600);
    font.setUnderline(true);
    link->setFont(font);
    // Room around the text for the focus ring.
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 2px solid transparent; border-radius: 6px;"
                                       " background: transparent; text-align: %2; padding: 2px 4px; }")
                            .arg(colour.name(),
                                 alignment & Qt::AlignLeft ? QStringLiteral("left") : QStringLiteral("center")));
    return link;
}

Dot::Dot(int diameter, QColor colour, QWidget *parent) : QWidget(parent), m_colour(std::move(colour))
{
    setFixedSize(diameter, diameter);
}

void Dot::setPulsing(bool pulsing)
{
    if (pulsing == (m_pulse != nullptr))
        return;
    if (!pulsing) {
        delete std::exchange(m_pulse, nullptr);
        m_phase = 1;
        update();
        return;
    }
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(1.0);
    m_pulse->setKeyValueAt(0.5, 0.35);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1400);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toDouble();
        update();
    });
    if (isVisible())
        m_pulse->start();
}

bool Dot::isMoving() const
{
    return m_pulse && m_pulse->state() == QAbstractAnimation::Running;
}

void Dot::showEvent(QShowEvent *)
{
    if (m_pulse)
        m_pulse->start();
}

void Dot::hideEvent(QHideEvent *)
{
    if (m_pulse)
        m_pulse->stop();
}

void Dot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor colour = m_colour;
    colour.setAlphaF(colour.alphaF() * m_phase);
    painter.setBrush(colour);
    // Swells between 70 % and the full size with the phase.
    const double scale = 0.7 + 0.3 * (m_phase - 0.35) / 0.65;
    const QRectF full(rect());
    const QSizeF size = full.size() * std::clamp(scale, 0.7, 1.0);
    painter.drawEllipse(QRectF(full.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

RoundedBox::RoundedBox(QColor fill, double radius, int padding, int spacing, QWidget *parent)
    : QWidget(parent), m_fill(std::move(fill)), m_radius(radius), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(spacing);
}

void RoundedBox::setFill(const QColor &fill)
{
    if (m_fill == fill)
        return;
    m_fill = fill;
    update();
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(shape, m_fill);
}

namespace {

QWidget *header()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QFont wordmarkFont = splineSansMonoFont(13, 600);
    wordmarkFont.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    column->addWidget(plainLabel(QStringLiteral("VELMYR"), wordmarkFont, benchAccent()), 0, Qt::AlignHCenter);
    column->addWidget(plainLabel(localized("Velmyr per Mac"), archivoFont(34, 800, 110), benchInk()), 0,
                      Qt::AlignHCenter);
    return box;
}

QWidget *footer()
{
    auto *box = new QWidget;
    box->setFixedWidth(SessionFrame::cardWidth);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel *privacy = plainLabel(
        localized("Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID."),
        archivoFont(12, 400), benchInkMuted(), true);
    privacy->setAlignment(Qt::AlignHCenter);
    privacy->setFixedWidth(SessionFrame::cardWidth);
    column->addWidget(privacy);
    QColor versionColour = benchInkMuted();
    versionColour.setAlphaF(0.8);
    column->addWidget(plainLabel(localizedFormat("Versione %@", {appVersion()}), splineSansMonoFont(11, 400),
                                 versionColour),
                      0, Qt::AlignHCenter);
    return box;
}

// `widget` centred across the column. A row with a stretch on each side, not an
// aligned item: the row measures the height its wrapped text needs at the
// widget's own width, where an aligned item would measure it at the column's
// (wider) width, find fewer lines and squeeze the widget.
QHBoxLayout *centredRow(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

} // namespace

SessionFrame::SessionFrame(QWidget *parent) : QWidget(parent), m_card(new BenchCard), m_column(nullptr)
{
    // The column scrolls in a window too small for it rather than squeeze the
    // card's content, and it keeps its top where it is when the card grows or
    // shrinks (a message, a test row), so nothing above jumps.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the focus belongs to the controls
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's background shows through.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // after setWidget(), which turns it on
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(40, 40, 40, 40);
    m_column->setSpacing(28);
    m_column->addWidget(header(), 0, Qt::AlignHCenter);
    m_card->setFixedWidth(cardWidth);
    // The card's height follows its content at its width: it grows for a
    // wrapped title or a message, and the window scrolls rather than squeeze it.
    m_column->addLayout(centredRow(m_card));
    m_column->addLayout(centredRow(footer()));
    m_column->addStretch(1);
}

void SessionFrame::addBelowCard(QWidget *widget)
{
    m_column->insertLayout(m_column->count() - 2, centredRow(widget));
}

QMessageBox *openStopConfirmation(QWidget *screen, std::function<void()> stop)
{
    // The question is the alert's text and the explanation its informative text: a
    // window title is not shown on a Mac, nor without a window manager.
    const QString question = localized("Interrompere la diagnosi?");
    auto *alert = new QMessageBox(QMessageBox::Warning, question, question, QMessageBox::NoButton, screen);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(localized("Le prove si fermano e la diagnosi si chiude anche sul banco. Per "
                                        "ricominciare serve un nuovo codice dal banco."));
    alert->setObjectName(QStringLiteral("stopConfirmation"));
    QPushButton *stopButton = alert->addButton(localized("Interrompi diagnosi"), QMessageBox::DestructiveRole);
    stopButton->setObjectName(QStringLiteral("confirmStop"));
    stopButton->setProperty("destructive", true);
    QPushButton *cancel = alert->addButton(localized("Annulla"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelStop"));
    // The application's look: its paper, ink and fonts; the destructive choice in
    // the danger colour.
    alert->setFont(archivoFont(14, 400));
    alert->setStyleSheet(
        QStringLiteral("QMessageBox { background: %1; }"
                       " QLabel { color: %2; }"
                       " QLabel#qt_msgbox_label { font-family: '%5'; font-size: 17px; font-weight: 700; }"
                       " QPushButton { color: %2; background: %3; border: 1.5px solid %2; border-radius: 8px;"
                       " padding: 7px 16px; font-family: '%5'; font-size: 14px; font-weight: 700; }"
                       " QPushButton[destructive=\"true\"] { color: %3; background: %4; border-color: %4; }")
            .arg(benchPaper().name(), benchInk().name(), benchSurface().name(), benchDanger().name(),
                 archivoFamily));
    for (QPushButton *button : {stopButton, cancel})
        setFocusRingRadius(button, 8);
    alert->setEscapeButton(cancel);
    alert->setDefaultButton(cancel);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // The stop may replace the screen, and the alert with it: run it once the
    // alert's own click handling is over.
    QObject::connect(alert, &QMessageBox::buttonClicked, screen,
                     [screen, stopButton, stop = std::move(stop)](QAbstractButton *clicked) {
                         if (clicked == stopButton)
                             QMetaObject::invokeMethod(screen, stop, Qt::QueuedConnection);
                     });
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
    return alert;
}
