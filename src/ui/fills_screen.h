#pragma once

class QWidget;

// A page that must fill the whole screen, edge to edge: a colour of the
// screen test, the white of the brightness test, the touch surface of the
// trackpad tests. While such a page shows, nothing the window lays out around
// its screens (a notice across the top, say) covers it or takes room from it;
// the other pages of the same screen keep the window's notices.
void markFillsScreen(QWidget *page);
bool fillsScreen(const QWidget *page);
