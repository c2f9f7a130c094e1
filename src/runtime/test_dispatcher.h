#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Runs the bench's test requests one at a time. The catalogue of codes and the
// method label are static and usable from any thread.
class TestDispatcher final : public QObject
{
    Q_OBJECT

public:
    // The 13 automatic checks, in catalogue order.
    static const QStringList &automaticCodes();
    // The 19 guided tests, in catalogue order.
    static const QStringList &guidedCodes();
    static const QSet<QString> &guidedCodeSet();

    // "automatica", "dichiarata" or "misurata"; any text is accepted.
    static QString methodLabel(const QString &code);
};
