#include "system/bluetooth_controller.h"

#include "support/fixture_file.h"

#include <QTest>

Q_DECLARE_METATYPE(BluetoothController)

class TestBluetoothController : public QObject
{
    Q_OBJECT

private slots:
    void readsTheController_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<BluetoothController>("expected");

        QTest::newRow("controller section")
            << fixtureText(QStringLiteral("system_profiler/SPBluetoothDataType-m1-laptop.txt"))
            << BluetoothController{true, true, QStringLiteral("BCM_4387"), QStringLiteral("20.1.521.1924")};
        QTest::newRow("older settings section with its power line")
            << fixtureText(QStringLiteral("system_profiler/SPBluetoothDataType-intel-laptop.txt"))
            << BluetoothController{true, true, QStringLiteral("4364B0"), QStringLiteral("v37 c4285")};
        QTest::newRow("controller switched off")
            << fixtureText(QStringLiteral("system_profiler/SPBluetoothDataType-desktop.txt"))
            << BluetoothController{true, false, QStringLiteral("BCM_4350C2"), QStringLiteral("v104 c4075")};
        QTest::newRow("state that is no yes/no word hides the power line")
            << QStringLiteral("Bluetooth:\n\n      Bluetooth Controller:\n          State: Resetting\n"
                              "          Bluetooth Power: On\n")
            << BluetoothController{true, std::nullopt, std::nullopt, std::nullopt};
        QTest::newRow("header without fields")
            << QStringLiteral("Bluetooth:\n\n      Bluetooth Controller:\n")
            << BluetoothController{true, std::nullopt, std::nullopt, std::nullopt};
        QTest::newRow("no controller section")
            << QStringLiteral("Bluetooth:\n\n      Apple Bluetooth Software Version: 8.0.5d7\n"
                              "      Chipset: BCM_4387\n      State: On\n")
            << BluetoothController{};
        QTest::newRow("empty") << QString() << BluetoothController{};
    }

    void readsTheController()
    {
        QFETCH(QString, text);
        QFETCH(BluetoothController, expected);
        QCOMPARE(bluetoothController(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestBluetoothController)
#include "test_bluetooth_controller.moc"
