#pragma once

#include "ui/bench_background.h"

#include <QPointer>
#include <QUuid>

class AppModel;
class GuidedStage;
class QLabel;
class QVBoxLayout;

// The content of the application's window. An active presentation on the
// guided stage fills it; otherwise the screen of the model's current state
// does. Code and claiming share one screen, as do connected and reconnecting;
// every other change builds the new screen afresh. Above whatever fills it, a
// notice tells while results that have not reached the bench cannot be saved on
// this Mac, and why; it stands aside while a page that must fill the screen
// shows (a colour of the screen test), and comes back with the next page.
// Never changes the model or the stage.
class RootView final : public BenchBackground
{
    Q_OBJECT

public:
    RootView(AppModel &model, GuidedStage &stage, QWidget *parent = nullptr);

    // What fills the window now.
    QWidget *current() const { return m_current; }
    // The notice that results cannot be saved; hidden while they can, and
    // while a page that fills the screen shows.
    QLabel *unsavedNotice() const { return m_unsaved; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Which screen a state needs; equal keys share one screen instance.
    struct Key {
        int branch = -1;
        QString store; // the resume screen is built for one shop
        QUuid token;   // a guided presentation

        bool operator==(const Key &) const = default;
    };

    Key wantedKey() const;
    QWidget *buildScreen(const Key &key);
    void update();
    void showUnsaved();
    // Watches the pages of the guided screen now shown that must fill the
    // screen, and no others.
    void watchFillingPages();
    bool fillingPageShown() const;
    // Gives the focus to a guided screen that has not put it on a control.
    static void focusGuidedScreen(QWidget *screen);
    // Gives the focus to the first control of a session screen that has none.
    static void focusFirstControl(QWidget *screen);

    AppModel &m_model;
    GuidedStage &m_stage;
    QVBoxLayout *m_layout;
    QLabel *m_unsaved;
    Key m_key;
    QPointer<QWidget> m_current;
    bool m_currentIsGuided = false;
    QList<QPointer<QWidget>> m_fillingPages;
};
