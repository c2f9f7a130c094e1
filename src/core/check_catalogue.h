#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The test codes the application knows, and how each one measures. Static
// tables, usable from any thread.
namespace CheckCatalogue {

// The 13 automatic checks, in catalogue order.
const QStringList &automaticCodes();
// The 19 guided tests, in catalogue order.
const QStringList &guidedCodes();
const QSet<QString> &guidedCodeSet();

// "automatica", "dichiarata" or "misurata"; any text is accepted.
QString methodLabel(const QString &code);

} // namespace CheckCatalogue
