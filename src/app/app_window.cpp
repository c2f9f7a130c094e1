#include "app/app_window.h"

#include "app/app_model.h"
#include "app/root_view.h"
#include "app/shown_report.h"
#include "ui/theme.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QStyleFactory>
#include <QVBoxLayout>

AppWindow::AppWindow(AppModel &model, GuidedStage &stage, QWidget *parent)
    : QWidget(parent), m_model(model), m_root(new RootView(model, stage))
{
    setWindowTitle(QStringLiteral("Velmyr per Mac"));
    setMinimumSize(minimumSize);
    resize(idealSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_root);
    // The root view, connected first, has already put the new screen in place.
    connect(&m_model, &AppModel::screenChanged, this, [this] {
        ShownReport::whenFirstPainted(m_root->current(), [model = QPointer<AppModel>(&m_model)] {
            if (model)
                model->screenShown();
        });
    });
}

void AppWindow::setVisible(bool visible)
{
    if (visible && !m_fitted) {
        m_fitted = true;
        create(); // so that the frame is known where the platform knows it before the window is shown
        fitToScreen();
        m_frameAwaited = windowHandle()->frameMargins().isNull();
    }
    QWidget::setVisible(visible);
}

void AppWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_frameAwaited && !windowHandle()->frameMargins().isNull()) {
        m_frameAwaited = false;
        fitToScreen();
    }
}

void AppWindow::fitToScreen()
{
    const QSize room = screen()->availableGeometry().size().shrunkBy(windowHandle()->frameMargins());
    setMinimumSize(minimumSize.boundedTo(room));
    resize(idealSize.boundedTo(room));
}

void AppWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_model.start(); // only the first call does anything
}

void applyLightAppearance()
{
    // A style that draws from the palette alone, so the system's dark
    // appearance cannot reach the standard controls.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QPalette palette;
    palette.setColor(QPalette::Window, benchPaper());
    palette.setColor(QPalette::WindowText, benchInk());
    palette.setColor(QPalette::Base, benchSurface());
    palette.setColor(QPalette::AlternateBase, benchPaper());
    palette.setColor(QPalette::Text, benchInk());
    palette.setColor(QPalette::PlaceholderText, benchInkMuted());
    palette.setColor(QPalette::Button, benchSurface());
    palette.setColor(QPalette::ButtonText, benchInk());
    palette.setColor(QPalette::Highlight, benchInk());
    palette.setColor(QPalette::HighlightedText, benchOnInk());
    palette.setColor(QPalette::ToolTipBase, benchSurface());
    palette.setColor(QPalette::ToolTipText, benchInk());
    palette.setColor(QPalette::Link, benchInk());
    palette.setColor(QPalette::Light, benchSurface());
    palette.setColor(QPalette::Mid, benchLine());
    palette.setColor(QPalette::Dark, benchInkMuted());
    palette.setColor(QPalette::Disabled, QPalette::Text, benchInkMuted());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, benchInkMuted());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, benchInkMuted());
    QApplication::setPalette(palette);
    // Every screen names its own fonts; the default is the body text's, so
    // that a control drawn before it is given its font (a line edit lays out
    // its text as it is made) does not load a system family nobody sees.
    QApplication::setFont(archivoFont(15, 400));
}
