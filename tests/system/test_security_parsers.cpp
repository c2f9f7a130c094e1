#include "system/security_parsers.h"

#include "support/fixture_file.h"
#include "support/optional_variant.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<AuthComponent>)

class TestSecurityParsers : public QObject
{
    Q_OBJECT

private slots:
    void readsSystemIntegrityProtection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("enabled") << fixtureText(QStringLiteral("csrutil/status-enabled.txt")) << QVariant(true);
        QTest::newRow("disabled") << fixtureText(QStringLiteral("csrutil/status-disabled.txt")) << QVariant(false);
        QTest::newRow("custom configuration counts as not enabled")
            << fixtureText(QStringLiteral("csrutil/status-custom.txt")) << QVariant(false);
        QTest::newRow("enabled with a custom configuration")
            << QStringLiteral("System Integrity Protection status: enabled (Custom Configuration).\n")
            << QVariant(false);
        QTest::newRow("enabled followed by more words")
            << QStringLiteral("System Integrity Protection status: enabled (Apple Internal).\n") << QVariant(true);
        QTest::newRow("another status")
            << QStringLiteral("System Integrity Protection status: unknown.\n") << QVariant();
        QTest::newRow("no status line")
            << QStringLiteral("csrutil: failed to read the current configuration\n") << QVariant();
        QTest::newRow("status line is case-sensitive")
            << QStringLiteral("system integrity protection status: enabled.\n") << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }

    void readsSystemIntegrityProtection()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(sipEnabled(text)), expected);
    }

    void readsFileVault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("on") << fixtureText(QStringLiteral("fdesetup/status-on.txt")) << QVariant(true);
        QTest::newRow("off") << fixtureText(QStringLiteral("fdesetup/status-off.txt")) << QVariant(false);
        QTest::newRow("on while decrypting")
            << fixtureText(QStringLiteral("fdesetup/status-on-decrypting.txt")) << QVariant(true);
        QTest::newRow("off with deferred enablement")
            << fixtureText(QStringLiteral("fdesetup/status-off-deferred.txt")) << QVariant(false);
        QTest::newRow("encryption alone") << QStringLiteral("Encryption in progress: Percent completed = 37.21\n")
                                          << QVariant(true);
        QTest::newRow("decryption alone") << QStringLiteral("Decryption in progress: Percent completed = 12.50\n")
                                          << QVariant(false);
        QTest::newRow("unrelated") << QStringLiteral("fdesetup: command not permitted\n") << QVariant();
    }

    void readsFileVault()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(fileVaultOn(text)), expected);
    }

    void countsConfigurationProfiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        const auto count = [](qint64 n) { return QVariant::fromValue(n); };
        QTest::newRow("none installed")
            << fixtureText(QStringLiteral("profiles/show-configuration-none.txt")) << count(0);
        QTest::newRow("two listed") << fixtureText(QStringLiteral("profiles/show-configuration-two.txt"))
                                    << count(2);
        QTest::newRow("identifier lines win over the summary")
            << QStringLiteral("There are 5 configuration profiles installed\n"
                              "_computerlevel[1] attribute: profileIdentifier: it.esempio.uno\n")
            << count(1);
        QTest::newRow("summary line alone")
            << QStringLiteral("There are 3 configuration profiles installed in the system domain\n") << count(3);
        QTest::newRow("summary line without a number")
            << QStringLiteral("Some configuration profiles installed\n") << QVariant();
        QTest::newRow("identifier key is case-sensitive")
            << QStringLiteral("_computerlevel[1] attribute: profileidentifier: it.esempio.uno\n") << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }

    void countsConfigurationProfiles()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<std::int64_t> result = configurationProfileCount(text);
        QCOMPARE(result ? QVariant::fromValue(qint64(*result)) : QVariant(), expected);
    }

    void countsUserAccounts_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("expected");

        QTest::newRow("empty folder") << QStringList{} << 0;
        QTest::newRow("system entries do not count")
            << QStringList{".localized", "Shared", "Guest", "Deleted Users", "mario", "laboratorio"} << 2;
        QTest::newRow("names are case-sensitive") << QStringList{"shared", "guest"} << 2;
        QTest::newRow("hidden entries") << QStringList{".DS_Store", ".hidden-user"} << 0;
    }

    void countsUserAccounts()
    {
        QFETCH(QStringList, names);
        QFETCH(int, expected);
        QCOMPARE(userAccountCount(names), expected);
    }

    void readsAuthenticatedParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<AuthComponent>>("expected");

        QTest::newRow("registry entries")
            << fixtureText(QStringLiteral("ioreg/AppleAuthCPRelay-m1-laptop.plist"))
            << QList<AuthComponent>{
                   {QStringLiteral("battery-auth"), true, true},
                   {QStringLiteral("display-auth"), true, false},
                   // No name: the class name; a number counts as a yes/no.
                   {QStringLiteral("AppleAuthCPAID"), true, std::nullopt},
                   // Neither name nor class; strings are not yes/no values.
                   {QStringLiteral("?"), false, std::nullopt},
               };
        QTest::newRow("no output") << QString() << QList<AuthComponent>{};
        QTest::newRow("unreadable output")
            << fixtureText(QStringLiteral("ioreg/AppleSmartBattery-truncated.plist")) << QList<AuthComponent>{};
    }

    void readsAuthenticatedParts()
    {
        QFETCH(QString, text);
        QFETCH(QList<AuthComponent>, expected);
        QCOMPARE(parseAuthComponents(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestSecurityParsers)
#include "test_security_parsers.moc"
