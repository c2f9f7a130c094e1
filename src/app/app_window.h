#pragma once

#include <QWidget>

class AppModel;
class GuidedStage;
class RootView;

// The application's one window: the root view, at least 560 by 600 points and
// 600 by 660 when it opens, but never larger than the screen's available area
// with the window's frame: on a smaller screen it opens as large as fits there,
// and the minimum gives way where it does not fit. Its first show starts the
// model, and it tells the model when a new screen has been drawn.
class AppWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize minimumSize{560, 600};
    static constexpr QSize idealSize{600, 660};

    AppWindow(AppModel &model, GuidedStage &stage, QWidget *parent = nullptr);

    RootView *rootView() const { return m_root; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The opening size and the minimum, within the available area of the
    // window's screen less the frame the window has now.
    void fitToScreen();

    AppModel &m_model;
    RootView *m_root;
    bool m_fitted = false;
    // The frame was not known yet when the window was fitted (a window
    // manager adds it once the window is on screen): fit again once it is.
    bool m_frameAwaited = false;
};

// The light bench palette for the whole application, whatever the system's
// appearance.
void applyLightAppearance();
