#include "app/connected_view.h"

#include "app/app_model.h"
#include "app/session_widgets.h"
#include "core/localization.h"
#include "core/check_catalogue.h"
#include "runtime/dispatcher.h"
#include "ui/bench_card.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

CurrentTestRow::CurrentTestRow(TestDispatcher &dispatcher, QWidget *parent)
    : QWidget(parent), m_dispatcher(&dispatcher)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(6);
    m_idle = plainLabel(localized("In attesa della prossima prova dal banco"), archivoFont(15, 400), benchInkMuted());
    column->addWidget(m_idle);
    m_position = plainLabel({}, splineSansMonoFont(13, 600), benchAccent());
    column->addWidget(m_position);

    m_running = new QWidget;
    auto *row = new QHBoxLayout(m_running);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_runningDot = new Dot(10, benchHighlight());
    m_runningDot->setPulsing(true);
    row->addWidget(m_runningDot, 0, Qt::AlignVCenter);
    m_kind = plainLabel({}, archivoFont(16, 600), benchInk());
    row->addWidget(m_kind, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_skip = new QPushButton(localized("Salta prova"));
    m_skip->setAccessibleName(localized("Salta prova"));
    m_skip->setFont(archivoFont(13, 700));
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1.2px solid %1;"
                                         " border-radius: 13px; padding: 6px 12px; }")
                              .arg(benchInk().name(), benchSurface().name()));
    setFocusRingRadius(m_skip, 13);
    // Its whole height, whatever the labels beside it ask for.
    m_skip->ensurePolished();
    m_skip->setMinimumHeight(m_skip->sizeHint().height());
    row->addWidget(m_skip, 0, Qt::AlignVCenter);
    column->addWidget(m_running);

    connect(m_skip, &QPushButton::clicked, this, [this] {
        if (m_dispatcher)
            m_dispatcher->skip();
    });
    connect(&dispatcher, &TestDispatcher::currentChanged, this, &CurrentTestRow::refresh);
    refresh();
}

void CurrentTestRow::refresh()
{
    const std::optional<TestDispatcher::Running> running =
        m_dispatcher ? m_dispatcher->current() : std::optional<TestDispatcher::Running>();
    m_idle->setVisible(!running);
    m_running->setVisible(running.has_value());
    const bool counted = running && running->position && running->total;
    m_position->setVisible(counted);
    if (counted)
        m_position->setText(localizedFormat("Prova %lld di %lld", {*running->position, *running->total}));
    if (running)
        m_kind->setText(CheckCatalogue::guidedCodeSet().contains(running->code) ? localized("Prova guidata in corso")
                                                                                : localized("Prova automatica in corso"));
}

void CurrentTestRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, benchPaper());
}

ConnectedView::ConnectedView(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *frame = new SessionFrame;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_card = frame->card()->contentLayout();

    auto *status = new QWidget;
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(10);
    m_dot = new Dot(10, benchSuccess());
    statusRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_busy = new BusyIndicator(benchWarning());
    statusRow->addWidget(m_busy, 0, Qt::AlignVCenter);
    m_status = plainLabel({}, archivoFont(22, 700), benchInk(), true);
    statusRow->addWidget(m_status, 1, Qt::AlignVCenter);
    status->setFixedWidth(SessionFrame::contentWidth);
    frame->card()->addWidget(status);
    m_store = plainLabel({}, splineSansMonoFont(14, 400), benchInkMuted(), true);
    m_store->setFixedWidth(SessionFrame::contentWidth);
    frame->card()->addWidget(m_store);
    QLabel *text = plainLabel(localized("Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta."),
                              archivoFont(15, 400), benchInkMuted(), true);
    text->setFixedWidth(SessionFrame::contentWidth);
    frame->card()->addWidget(text);

    m_stop = linkButton(localized("Interrompi diagnosi"), benchInkMuted(), Qt::AlignHCenter);
    m_stop->setAccessibleName(localized("Interrompi diagnosi"));
    frame->addBelowCard(m_stop);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (!m_confirmation)
            m_confirmation = openStopConfirmation(this, [model = &m_model] { model->interrupt(); });
    });

    connect(&m_model, &AppModel::screenChanged, this, &ConnectedView::refresh);
    connect(&m_model, &AppModel::dispatcherChanged, this, &ConnectedView::followDispatcher);
    refresh();
    followDispatcher();
}

QWidget *ConnectedView::connectedDot() const
{
    return m_dot;
}

void ConnectedView::refresh()
{
    const AppScreen &screen = m_model.screen();
    const bool connected = screen.kind == AppScreen::Kind::Connected;
    const bool reconnecting = screen.kind == AppScreen::Kind::Reconnecting;
    m_dot->setVisible(connected);
    m_busy->setVisible(reconnecting);
    m_status->setVisible(connected || reconnecting);
    m_store->setVisible(reconnecting);
    QPalette palette = m_status->palette();
    if (connected) {
        m_status->setText(localizedFormat("Collegato a %@", {screen.store}));
        m_status->setFont(archivoFont(22, 700));
        palette.setColor(QPalette::WindowText, benchInk());
    } else if (reconnecting) {
        m_status->setText(localized("Collegamento perso, riprovo…"));
        m_status->setFont(archivoFont(18, 600));
        palette.setColor(QPalette::WindowText, benchWarning());
        m_store->setText(screen.store);
    }
    m_status->setPalette(palette);
}

void ConnectedView::followDispatcher()
{
    TestDispatcher *dispatcher = m_model.dispatcher();
    if (m_row && dispatcher && m_rowDispatcher == dispatcher)
        return;
    delete m_row;
    m_rowDispatcher = dispatcher;
    if (dispatcher) {
        m_row = new CurrentTestRow(*dispatcher);
        m_row->setFixedWidth(SessionFrame::contentWidth);
        m_card->addWidget(m_row);
    }
}
