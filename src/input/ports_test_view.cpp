#include "input/ports_test_view.h"

#include "core/localization.h"
#include "runtime/guided_controls.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *plainLabel(const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

constexpr double tileRadius = 14;

// The middle of the screen, as large as the frame lets it be.
QWidget *expandingContent()
{
    auto *content = new QWidget;
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return content;
}

// A turning arc: the screen is waiting for its first reading.
class BusySpinner final : public QWidget
{
public:
    explicit BusySpinner(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
    {
        setFixedSize(36, 36);
        m_timer->setInterval(40);
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 12) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent *) override { m_timer->start(); }
    void hideEvent(QHideEvent *) override { m_timer->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double line = 3.5;
        const QRectF ring = QRectF(rect()).adjusted(line, line, -line, -line);
        painter.setPen(QPen(benchLine(), line));
        painter.drawEllipse(ring);
        painter.setPen(QPen(benchInk(), line, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, -m_angle * 16, 100 * 16);
    }

private:
    QTimer *m_timer;
    int m_angle = 0;
};

// The mark of the port to try next: its text on an ink capsule.
class NextBadge final : public QLabel
{
public:
    explicit NextBadge(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("nextPortBadge"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFont(archivoFont(12, 700));
        setContentsMargins(10, 3, 10, 3);
        setText(localized("Prossima da provare"));
        setTextColour(this, QPalette::WindowText, benchOnInk());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
            painter.fillPath(capsule, benchInk());
        }
        QLabel::paintEvent(event);
    }
};

// A shown, enabled control that Tab can reach.
bool reachable(const QWidget *control, const QWidget *screen)
{
    return control && control->isVisibleTo(screen) && control->isEnabled();
}

} // namespace

// --- PortTile ---

PortTile::PortTile(const PortSlot &slot, QWidget *parent)
    : QWidget(parent), m_slot(slot), m_name(plainLabel(splineSansMonoFont(17, 600), this)),
      m_stateLabel(plainLabel(archivoFont(14, 600), this)), m_badge(new NextBadge(this)),
      m_broken(new QPushButton(localized("Non funziona"), this))
{
    setObjectName(QStringLiteral("portTile"));
    m_name->setText(slot.kind == PortKind::UsbA ? localizedFormat("USB-A %lld", {std::int64_t(slot.number)})
                                                 : localizedFormat("USB-C %lld", {std::int64_t(slot.number)}));
    setTextColour(m_name, QPalette::WindowText, benchInk());
    m_broken->setFlat(true);
    m_broken->setFont(archivoFont(13, 600));
    m_broken->setMinimumSize(m_broken->sizeHint() + QSize(16, 8)); // room around the text for the focus ring
    m_broken->setCursor(Qt::PointingHandCursor);
    setTextColour(m_broken, QPalette::ButtonText, benchDanger());
    connect(m_broken, &QPushButton::clicked, this, &PortTile::markFailed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 14);
    column->setSpacing(10);
    column->addStretch(1);
    // Every tile keeps the badge's room, so that no tile moves when the mark does.
    QSizePolicy badgePolicy = m_badge->sizePolicy();
    badgePolicy.setRetainSizeWhenHidden(true);
    m_badge->setSizePolicy(badgePolicy);
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
    column->addWidget(m_stateLabel, 0, Qt::AlignHCenter);
    column->addWidget(m_broken, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setMinimumHeight(minimumTileHeight);
    setState(PortTracker::SlotState::Pending, false);
}

void PortTile::setState(PortTracker::SlotState state, bool highlighted)
{
    m_state = state;
    m_highlighted = highlighted;
    m_stateLabel->setText(PortTracker::label(state));
    switch (state) {
    case PortTracker::SlotState::Pending:
        setTextColour(m_stateLabel, QPalette::WindowText, benchInkMuted());
        break;
    case PortTracker::SlotState::Ok:
    case PortTracker::SlotState::InUse:
        setTextColour(m_stateLabel, QPalette::WindowText, benchSuccess());
        break;
    case PortTracker::SlotState::Failed:
        setTextColour(m_stateLabel, QPalette::WindowText, benchDanger());
        break;
    }
    m_broken->setVisible(state == PortTracker::SlotState::Pending);
    m_badge->setVisible(highlighted);
    update();
}

void PortTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = benchSurface();
    if (m_state == PortTracker::SlotState::Ok || m_state == PortTracker::SlotState::InUse)
        background = benchSuccessWash();
    else if (m_state == PortTracker::SlotState::Failed)
        background = benchDangerWash();
    const double border = m_highlighted ? 2 : 1;
    // The border is drawn inside the tile, on the same rounded shape. The
    // port to try next has a dashed one in ink, unlike the focus ring.
    const QRectF shape = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath path;
    path.addRoundedRect(shape, tileRadius, tileRadius);
    painter.fillPath(path, background);
    QPen pen(m_highlighted ? benchInk() : benchLine(), border);
    if (m_highlighted)
        pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.drawPath(path);
}

// --- PortTileGrid ---

PortTileGrid::PortTileGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("portTileGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMaximumWidth(maximumGridWidth);
}

void PortTileGrid::setTiles(const QList<PortTile *> &tiles)
{
    qDeleteAll(m_tiles);
    m_tiles = tiles;
    for (PortTile *tile : m_tiles) {
        tile->setParent(this);
        tile->show();
    }
    updateGeometry();
    placeTiles();
}

int PortTileGrid::columnsFor(int width) const
{
    const int fit = std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
    return std::max(1, std::min(fit, int(m_tiles.size())));
}

int PortTileGrid::rowHeight() const
{
    int height = PortTile::minimumTileHeight;
    for (const PortTile *tile : m_tiles)
        height = std::max(height, tile->sizeHint().height());
    return height;
}

int PortTileGrid::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    const int rows = int((m_tiles.size() + columns - 1) / columns);
    return rows * rowHeight() + (rows - 1) * spacing;
}

QSize PortTileGrid::sizeHint() const
{
    const int columns = std::max(1, std::min(int(m_tiles.size()), 4));
    const int width = std::min(maximumGridWidth, columns * 190 + (columns - 1) * spacing);
    return {width, heightForWidth(width)};
}

QSize PortTileGrid::minimumSizeHint() const
{
    return {minimumColumnWidth, heightForWidth(minimumColumnWidth)};
}

void PortTileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void PortTileGrid::placeTiles()
{
    if (m_tiles.isEmpty())
        return;
    const int columns = columnsFor(width());
    const double columnWidth = double(width() - (columns - 1) * spacing) / columns;
    const int height = rowHeight();
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        const int left = int(std::lround(column * (columnWidth + spacing)));
        const int right = int(std::lround(column * (columnWidth + spacing) + columnWidth));
        m_tiles[i]->setGeometry(left, row * (height + spacing), right - left, height);
    }
}

// --- PortsTestView ---

PortsTestView::PortsTestView(GuidedContext context, PortsModel *model, QWidget *parent)
    : PortsTestView(std::move(context), model ? model : new PortsModel, expandingContent(), parent)
{
}

PortsTestView::PortsTestView(GuidedContext context, PortsModel *model, QWidget *content, QWidget *parent)
    : GuidedFrame(localized("Porte"),
                  localized("Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde "
                            "quando il Mac lo sente."),
                  true, content,
                  {new NoAccessoryButton(
                      context,
                      [model = QPointer(model)] {
                          if (model)
                              model->stop();
                      },
                      nullptr,
                      // A port already declared broken is not lost to the missing accessory.
                      [model = QPointer(model)] { return model ? model->declaredOutcome() : std::nullopt; })},
                  parent),
      m_context(std::move(context)), m_model(model), m_progress(new BusySpinner(content)),
      m_hint(plainLabel(archivoFont(14, 400), content)), m_grid(new PortTileGrid(content)),
      m_noAccessory(findChild<NoAccessoryButton *>())
{
    setObjectName(QStringLiteral("portsTestView"));
    m_model->setParent(this);

    m_progress->setObjectName(QStringLiteral("portsReading"));
    m_hint->setText(localized("Segui l'ordine: prima la porta evidenziata, poi la successiva."));
    m_hint->setWordWrap(true);
    setTextColour(m_hint, QPalette::WindowText, benchInkMuted());

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    // The hint and the grid take the width they may have (up to 760), centred.
    m_hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_hint->setMaximumWidth(PortTileGrid::maximumGridWidth);
    for (QWidget *widget : {static_cast<QWidget *>(m_hint), static_cast<QWidget *>(m_grid)}) {
        auto *centred = new QHBoxLayout;
        centred->addStretch(1);
        centred->addWidget(widget, 1000);
        centred->addStretch(1);
        column->addLayout(centred);
    }
    column->addStretch(1);

    connect(m_model, &PortsModel::trackerChanged, this, &PortsTestView::refresh);
    refresh();
}

PortsTestView::~PortsTestView()
{
    m_model->stop();
}

void PortsTestView::showEvent(QShowEvent *event)
{
    GuidedFrame::showEvent(event);
    if (!m_wired) {
        m_wired = true;
        m_model->setOnResolved([this](const PortTracker &tracker) { m_context.finish(portsOutcome(tracker)); });
        m_model->setOnEmpty([this] { m_context.finish(noPortsOutcome()); });
    }
    m_model->start();
}

void PortsTestView::hideEvent(QHideEvent *event)
{
    GuidedFrame::hideEvent(event);
    m_model->stop();
}

void PortsTestView::refresh()
{
    const std::optional<PortTracker> &tracker = m_model->tracker();
    m_progress->setVisible(!tracker);
    m_hint->setVisible(tracker && tracker->hasSlotWithoutBaseline());
    m_grid->setVisible(tracker.has_value());
    if (!tracker)
        return;

    QList<PortTile *> tiles = m_grid->tiles();
    bool sameSlots = tiles.size() == qsizetype(tracker->portSlots.size());
    for (qsizetype i = 0; sameSlots && i < tiles.size(); ++i)
        sameSlots = tiles[i]->slot() == tracker->portSlots[size_t(i)];
    if (!sameSlots) {
        tiles.clear();
        for (qsizetype i = 0; i < qsizetype(tracker->portSlots.size()); ++i) {
            auto *tile = new PortTile(tracker->portSlots[size_t(i)]);
            connect(tile, &PortTile::markFailed, this, [this, i] { m_model->markFailed(i); });
            tiles << tile;
        }
        m_grid->setTiles(tiles);
    }
    const std::optional<qsizetype> highlighted = tracker->highlightedIndex();
    for (qsizetype i = 0; i < tiles.size(); ++i)
        tiles[i]->setState(tracker->states[size_t(i)], highlighted == i);
}

QList<QWidget *> PortsTestView::focusStops() const
{
    QList<QWidget *> stops;
    const QList<PortTile *> &tiles = m_grid->tiles();
    const auto next = std::find_if(tiles.cbegin(), tiles.cend(), [](const PortTile *tile) { return tile->highlighted(); });
    if (next != tiles.cend() && reachable((*next)->brokenButton(), this))
        stops << (*next)->brokenButton();
    for (const PortTile *tile : tiles) {
        if (reachable(tile->brokenButton(), this) && !stops.contains(tile->brokenButton()))
            stops << tile->brokenButton();
    }
    for (QWidget *action : {static_cast<QWidget *>(m_noAccessory), static_cast<QWidget *>(skipButton())}) {
        if (reachable(action, this))
            stops << action;
    }
    return stops;
}

bool PortsTestView::focusNextPrevChild(bool next)
{
    // Qt asks a screen that hides with the focus inside to pass the focus on:
    // that goes as usual, out of the screen.
    const QList<QWidget *> stops = isVisible() ? focusStops() : QList<QWidget *>();
    if (stops.isEmpty())
        return GuidedFrame::focusNextPrevChild(next);
    // From a stop to the one after it (round); from anywhere else (the
    // screen, a tile whose button has gone) to the first or the last.
    const qsizetype at = stops.indexOf(window()->focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
