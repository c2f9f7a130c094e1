#include "input/click_target.h"

#include "core/localization.h"
#include "ui/theme.h"

#include <QPainter>

ClickTarget::ClickTarget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("clickTarget"));
    setMaximumSize(maximumWidth, maximumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ClickTarget::sizeHint() const
{
    return {maximumWidth, maximumHeight};
}

void ClickTarget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(benchInk(), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({8.0 / 2, 6.0 / 2}); // in units of the pen's width
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    painter.setFont(archivoFont(20, 600));
    painter.setPen(benchInkMuted());
    painter.drawText(rect(), Qt::AlignCenter, localized("Fai clic qui"));
}
