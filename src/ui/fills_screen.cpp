#include "ui/fills_screen.h"

#include <QVariant>
#include <QWidget>

namespace {

const char *const fillsScreenProperty = "fillsScreen";

} // namespace

void markFillsScreen(QWidget *page)
{
    page->setProperty(fillsScreenProperty, true);
}

bool fillsScreen(const QWidget *page)
{
    return page->property(fillsScreenProperty).toBool();
}
