#include "app/root_view.h"

#include "app/app_model.h"
#include "app/code_view.h"
#include "app/connected_view.h"
#include "app/preparing_view.h"
#include "app/resume_view.h"
#include "core/localization.h"
#include "runtime/guided_stage.h"
#include "ui/fills_screen.h"
#include "ui/plain_label.h"
#include "ui/theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The screen branches; code and claiming, connected and reconnecting share one.
enum Branch { Guided, Loading, Code, Resume, Connected, Preparing, Relaunching };

Branch branchOf(AppScreen::Kind kind)
{
    switch (kind) {
    case AppScreen::Kind::Loading: return Loading;
    case AppScreen::Kind::Code:
    case AppScreen::Kind::Claiming: return Code;
    case AppScreen::Kind::Resume: return Resume;
    case AppScreen::Kind::Connected:
    case AppScreen::Kind::Reconnecting: return Connected;
    case AppScreen::Kind::Preparing: return Preparing;
    case AppScreen::Kind::Relaunching: return Relaunching;
    }
    return Loading;
}

} // namespace

RootView::RootView(AppModel &model, GuidedStage &stage, QWidget *parent)
    : BenchBackground(parent), m_model(model), m_stage(stage), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // One strip across the top of every screen, guided ones included, so that
    // the person sees it wherever the diagnosis is; but never over a page that
    // must fill the screen: it would hide, or move, what the person judges there.
    m_unsaved = plainLabel({}, archivoFont(15, 600), benchWarning(), true);
    m_unsaved->setAlignment(Qt::AlignCenter);
    m_unsaved->setContentsMargins(16, 10, 16, 10);
    m_unsaved->setAutoFillBackground(true);
    QPalette palette = m_unsaved->palette();
    palette.setColor(QPalette::Window, benchWarningWash());
    m_unsaved->setPalette(palette);
    m_layout->addWidget(m_unsaved);
    connect(&m_model, &AppModel::screenChanged, this, &RootView::update);
    connect(&m_stage, &GuidedStage::activeChanged, this, &RootView::update);
    connect(&m_model, &AppModel::resultsUnsavedChanged, this, &RootView::showUnsaved);
    showUnsaved();
    update();
}

void RootView::showUnsaved()
{
    if (m_model.unsavedProblem() == SessionStore::SaveProblem::NoSpace)
        m_unsaved->setText(localized("I risultati non si possono salvare su questo Mac finché non si libera spazio."));
    else
        m_unsaved->setText(localized("I risultati non si possono salvare su questo Mac: la cartella dei dati di "
                                     "Velmyr non è scrivibile."));
    const bool shown = m_model.resultsUnsaved() && !fillingPageShown();
    if (shown == m_unsaved->isVisibleTo(this))
        return;
    m_unsaved->setVisible(shown);
    // The screen takes its new room now, before it is drawn again.
    m_layout->activate();
}

bool RootView::fillingPageShown() const
{
    return std::any_of(m_fillingPages.cbegin(), m_fillingPages.cend(),
                       [this](const QPointer<QWidget> &page) { return page && page->isVisibleTo(this); });
}

void RootView::watchFillingPages()
{
    for (const QPointer<QWidget> &page : std::as_const(m_fillingPages)) {
        if (page)
            page->removeEventFilter(this);
    }
    m_fillingPages.clear();
    if (!m_currentIsGuided || !m_current)
        return;
    QList<QWidget *> pages = m_current->findChildren<QWidget *>();
    pages.prepend(m_current);
    for (QWidget *page : std::as_const(pages)) {
        if (fillsScreen(page)) {
            page->installEventFilter(this);
            m_fillingPages << page;
        }
    }
}

bool RootView::eventFilter(QObject *watched, QEvent *event)
{
    // A page that fills the screen comes or goes (the screen turned a page).
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        showUnsaved();
    return BenchBackground::eventFilter(watched, event);
}

RootView::Key RootView::wantedKey() const
{
    if (const auto &active = m_stage.active(); active && active->view)
        return {Guided, {}, active->token};
    const AppScreen &screen = m_model.screen();
    const Branch branch = branchOf(screen.kind);
    return {branch, branch == Resume ? screen.store : QString(), {}};
}

QWidget *RootView::buildScreen(const Key &key)
{
    switch (Branch(key.branch)) {
    case Guided: return m_stage.active()->view;
    case Loading: return new LoadingView;
    case Code: return new CodeView(m_model);
    case Resume: return new ResumeView(m_model, key.store);
    case Connected: return new ConnectedView(m_model);
    case Preparing:
        return new PreparingView(localized("Preparo le prove"),
                                 localized("Velmyr chiede il permesso del microfono per misurare altoparlanti e "
                                           "microfono. A fine diagnosi lo revoca."));
    case Relaunching: return new PreparingView(localized("Riavvio Velmyr per Mac…"), std::nullopt);
    }
    return nullptr;
}

void RootView::update()
{
    const Key key = wantedKey();
    if (key == m_key && m_current)
        return;
    if (m_current) {
        m_layout->removeWidget(m_current);
        if (m_currentIsGuided)
            m_current->hide(); // the stage owns it and deletes it when the presentation ends
        else
            delete m_current;
    }
    m_key = key;
    m_currentIsGuided = key.branch == Guided;
    m_current = buildScreen(key);
    watchFillingPages();
    if (m_current) {
        m_layout->addWidget(m_current);
        m_current->show();
        if (m_currentIsGuided)
            focusGuidedScreen(m_current);
        else
            focusFirstControl(m_current);
    }
    showUnsaved();
}

void RootView::focusGuidedScreen(QWidget *screen)
{
    // The screen takes the focus, unless it has put it on a control of its
    // own as it appeared. The window's focus is asked, not the application's:
    // the window may not be active yet (a window made anew for the whole
    // screen), and the keys go where its focus is all the same.
    if (const QWidget *focused = screen->window()->focusWidget(); focused && screen->isAncestorOf(focused))
        return;
    screen->setFocus();
}

void RootView::focusFirstControl(QWidget *screen)
{
    // The focus goes to a control that assistive technology can name (after a
    // guided presentation too, whose view has gone), unless the screen has
    // already put it somewhere of its own.
    if (const QWidget *focused = QApplication::focusWidget(); focused && screen->isAncestorOf(focused))
        return;
    for (QWidget *widget = screen->nextInFocusChain(); widget && widget != screen;
         widget = widget->nextInFocusChain()) {
        if (screen->isAncestorOf(widget) && widget->isVisibleTo(screen) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
