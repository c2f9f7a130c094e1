#pragma once

#include "input/ports_model.h"
#include "runtime/guided_frame.h"
#include "runtime/guided_stage.h"

#include <QWidget>

#include <functional>

class NoAccessoryButton;
class QLabel;
class QPushButton;

// One connector of the ports screen: its name, its state and, while it waits,
// the button that declares it broken. The port to try next carries a badge
// above its name and a dashed border in ink: a mark of another shape and
// colour than the keyboard focus ring.
class PortTile final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumTileHeight = 110;

    PortTile(const PortSlot &slot, QWidget *parent = nullptr);

    void setState(PortTracker::SlotState state, bool highlighted);

    PortSlot slot() const { return m_slot; }
    PortTracker::SlotState state() const { return m_state; }
    bool highlighted() const { return m_highlighted; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *stateLabel() const { return m_stateLabel; }
    QPushButton *brokenButton() const { return m_broken; }
    // "Prossima da provare", shown on the port to try next.
    QLabel *nextBadge() const { return m_badge; }

signals:
    // "Non funziona" was pressed.
    void markFailed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PortSlot m_slot;
    PortTracker::SlotState m_state = PortTracker::SlotState::Pending;
    bool m_highlighted = false;
    QLabel *m_name;
    QLabel *m_stateLabel;
    QLabel *m_badge;
    QPushButton *m_broken;
};

// The tiles in slot order, in as many columns of at least 170 points as fit
// (never more than there are tiles), 14 points apart, at most 760 wide.
class PortTileGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumColumnWidth = 170;
    static constexpr int spacing = 14;
    static constexpr int maximumGridWidth = 760;

    explicit PortTileGrid(QWidget *parent = nullptr);

    void setTiles(const QList<PortTile *> &tiles);
    const QList<PortTile *> &tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int columnsFor(int width) const;
    int rowHeight() const;
    void placeTiles();

    QList<PortTile *> m_tiles;
};

// The ports test: a tile per USB connector of the Mac; each turns green when
// the Mac notices what was plugged into it. The test ends by itself once no
// tile waits any more, or at once on a Mac without a connector to test.
// The screen opens with the focus on itself, on no button: a stray space bar
// or Return declares nothing. By keyboard Tab goes first to the "Non
// funziona" of the port to try next, then to those of the other ports in
// their order, then to "Non ho l'accessorio" and "Salta"; the tiles' arrival
// leaves the focus where the person put it.
class PortsTestView final : public GuidedFrame
{
    Q_OBJECT

public:
    // `model` null: a model of this Mac's real snapshots. The view owns it.
    explicit PortsTestView(GuidedContext context, PortsModel *model = nullptr, QWidget *parent = nullptr);
    ~PortsTestView() override;

    PortsModel &model() const { return *m_model; }
    // Turns while the first snapshot is being read.
    QWidget *progress() const { return m_progress; }
    QLabel *hint() const { return m_hint; }
    PortTileGrid *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    PortsTestView(GuidedContext context, PortsModel *model, QWidget *content, QWidget *parent);
    void refresh();
    // The controls Tab reaches, in its order.
    QList<QWidget *> focusStops() const;

    GuidedContext m_context;
    PortsModel *m_model;
    QWidget *m_progress;
    QLabel *m_hint;
    PortTileGrid *m_grid;
    NoAccessoryButton *m_noAccessory;
    bool m_wired = false;
};
