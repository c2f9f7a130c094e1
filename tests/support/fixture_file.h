#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// The bytes of a recorded tool output under tests/fixtures/, such as
// "system_profiler/SPPowerDataType-m1-laptop.txt". A missing fixture fails the
// running test.
inline QByteArray fixtureBytes(const QString &relativePath)
{
    QFile file(QStringLiteral(VELMYR_FIXTURES_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("missing fixture ") + relativePath), __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

// The same output as text, decoded as UTF-8 as the command runner decodes it.
inline QString fixtureText(const QString &relativePath)
{
    return QString::fromUtf8(fixtureBytes(relativePath));
}
