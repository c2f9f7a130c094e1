#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class BusyIndicator;
class Dot;
class QLabel;
#include <QMessageBox>
class QPushButton;
class QVBoxLayout;
#include "runtime/dispatcher.h"

// The running test as the dispatcher publishes it: an idle line while none
// runs, else "Prova n di m" (when both are known), whether it is guided or
// automatic, and the operator's "Salta prova". Never the code or the run.
class CurrentTestRow final : public QWidget
{
    Q_OBJECT

public:
    explicit CurrentTestRow(TestDispatcher &dispatcher, QWidget *parent = nullptr);

    QLabel *idleLabel() const { return m_idle; }
    QLabel *positionLabel() const { return m_position; }
    QLabel *kindLabel() const { return m_kind; }
    QPushButton *skipButton() const { return m_skip; }
    Dot *runningDot() const { return m_runningDot; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<TestDispatcher> m_dispatcher;
    QLabel *m_idle;
    QLabel *m_position;
    QWidget *m_running;
    QLabel *m_kind;
    Dot *m_runningDot;
    QPushButton *m_skip;
};

// The screen of a running diagnosis, for the connected and the reconnecting
// state alike (one instance, so an open stop confirmation survives the link
// dropping or coming back).
class ConnectedView final : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectedView(AppModel &model, QWidget *parent = nullptr);

    QLabel *statusLabel() const { return m_status; }
    QWidget *connectedDot() const;
    BusyIndicator *reconnectingIndicator() const { return m_busy; }
    QLabel *storeLabel() const { return m_store; }
    CurrentTestRow *testRow() const { return m_row; }
    QPushButton *stopButton() const { return m_stop; }
    QMessageBox *confirmation() const { return m_confirmation; }

private:
    void refresh();
    void followDispatcher();

    AppModel &m_model;
    QVBoxLayout *m_card;
    Dot *m_dot;
    BusyIndicator *m_busy;
    QLabel *m_status;
    QLabel *m_store;
    QPointer<CurrentTestRow> m_row;
    QPointer<TestDispatcher> m_rowDispatcher;
    QPushButton *m_stop;
    QPointer<QMessageBox> m_confirmation;
};
