#include "parts/admin_result_json.h"

#include <QJsonDocument>
#include <QTest>

Q_DECLARE_METATYPE(AdminResult)

namespace {

// A report with every fact the script can give, none of them at a default.
AdminReport fullReport()
{
    AdminReport report;
    report.arch = QStringLiteral("x86_64");
    report.thermalRest = {ThermalPressure::Nominal, 41.5, 1200, 0, 100.0, 3200, 4500};
    report.thermalLoad = {ThermalPressure::Heavy, 97.25, 6100, 3, 62.5, 2400, 38000};
    report.firmwarePassword = false;
    report.enrollment = {true, QStringLiteral("Officina Rossi S.r.l."), false};
    report.repairLog = RepairLogCounts{812, 2, 1, 3};
    report.complete = true;
    return report;
}

QJsonObject object(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

// What the session file carries of the advanced checks' answer reads back as
// the same answer, and what does not read as one gives nothing.
class TestAdminResultJson : public QObject
{
    Q_OBJECT

private slots:
    void answersReadBackTheSame_data()
    {
        QTest::addColumn<AdminResult>("answer");
        QTest::newRow("every fact of a report") << AdminResult(fullReport());
        QTest::newRow("a report that read nothing") << AdminResult(AdminReport{});
        QTest::newRow("a decline") << AdminResult(AdminDeclined{AdminDeclined::passwordNotEntered});
    }
    void answersReadBackTheSame()
    {
        QFETCH(AdminResult, answer);
        const QJsonObject json = adminResultToJson(answer);
        // Through the file's text, as the next instance reads it.
        const QJsonObject read = QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact)).object();
        QCOMPARE(adminResultFromJson(read), std::optional<AdminResult>(answer));
    }

    void whatIsNoAnswerGivesNothing_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::newRow("not an object") << QJsonValue(QStringLiteral("report"));
        QTest::newRow("neither a report nor a decline") << QJsonValue(object(R"({"other":1})"));
        QTest::newRow("a reason that is no text") << QJsonValue(object(R"({"declined":5})"));
        QTest::newRow("a fact of another type") << QJsonValue(object(R"({"report":{"arch":64}})"));
        QTest::newRow("a pressure out of range")
            << QJsonValue(object(R"({"report":{"thermal_load":{"pressure":7}}})"));
        QTest::newRow("a count with a fraction")
            << QJsonValue(object(R"({"report":{"repair_log":{"lines":2.5}}})"));
        QTest::newRow("a repair log without its lines")
            << QJsonValue(object(R"({"report":{"repair_log":{"non_authentic":1}}})"));
    }
    void whatIsNoAnswerGivesNothing()
    {
        QFETCH(QJsonValue, json);
        QCOMPARE(adminResultFromJson(json), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAdminResultJson)
#include "test_admin_result_json.moc"
