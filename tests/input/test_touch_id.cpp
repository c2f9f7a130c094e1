#include "input/touch_id_probe.h"
#include "input/touch_id_test_view.h"
#include "runtime/guided_controls.h"
#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/screenshots.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <optional>

using TouchIDTest::Probe;

Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(TestStatus)
Q_DECLARE_METATYPE(BiometryEvaluation)

namespace {

// A Touch ID screen on a described Mac, with the outcomes it finished with.
struct Rig {
    InstalledFakeMac mac;
    std::shared_ptr<QList<MacTestOutcome>> outcomes = std::make_shared<QList<MacTestOutcome>>();
    std::unique_ptr<TouchIDTestView> view;

    Rig(bool touchID, std::optional<int> error, const QString &model = QStringLiteral("MacBookPro18,3"))
    {
        mac->biometryAnswer = {touchID, error};
        mac->setSysctlText(QStringLiteral("hw.model"), model);
    }

    void show()
    {
        view = std::make_unique<TouchIDTestView>(
            GuidedContext{QStringLiteral("touch_id"),
                          [outcomes = outcomes](const MacTestOutcome &outcome) { outcomes->append(outcome); }});
        view->resize(900, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
};

} // namespace

class TestTouchID : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void decide_data()
    {
        QTest::addColumn<bool>("touchID");
        QTest::addColumn<std::optional<int>>("error");
        QTest::addColumn<bool>("modelHasTouchID");
        QTest::addColumn<Probe>("probe");
        const std::optional<int> none;
        for (bool model : {true, false}) {
            const char *m = model ? "model with" : "model without";
            QTest::addRow("touchID, no error, %s", m) << true << none << model << Probe::Ready;
            QTest::addRow("touchID, -7, %s", m) << true << std::optional<int>(-7) << model << Probe::NotEnrolled;
            QTest::addRow("touchID, -5, %s", m) << true << std::optional<int>(-5) << model << Probe::NotEnrolled;
            QTest::addRow("touchID, -8, %s", m) << true << std::optional<int>(-8) << model << Probe::Lockout;
            QTest::addRow("touchID, -6, %s", m) << true << std::optional<int>(-6) << model << Probe::NotResponding;
            QTest::addRow("touchID, -1, %s", m) << true << std::optional<int>(-1) << model << Probe::NotResponding;
            QTest::addRow("other, -8, %s", m) << false << std::optional<int>(-8) << model << Probe::Lockout;
            QTest::addRow("other, -7, %s", m) << false << std::optional<int>(-7) << model << Probe::NotEnrolled;
        }
        QTest::newRow("other, no error, model with") << false << none << true << Probe::Missing;
        QTest::newRow("other, no error, model without") << false << none << false << Probe::NotVerifiable;
        QTest::newRow("other, -5, model with") << false << std::optional<int>(-5) << true << Probe::NotEnrolled;
        QTest::newRow("other, -5, model without") << false << std::optional<int>(-5) << false << Probe::NotVerifiable;
        QTest::newRow("other, -6, model with") << false << std::optional<int>(-6) << true << Probe::Missing;
        QTest::newRow("other, -6, model without") << false << std::optional<int>(-6) << false << Probe::NotVerifiable;
        QTest::newRow("other, -1000, model with") << false << std::optional<int>(-1000) << true << Probe::Missing;
        QTest::newRow("other, -1000, model without")
            << false << std::optional<int>(-1000) << false << Probe::NotVerifiable;
    }
    void decide()
    {
        QFETCH(bool, touchID);
        QFETCH(std::optional<int>, error);
        QFETCH(bool, modelHasTouchID);
        QFETCH(Probe, probe);
        QCOMPARE(TouchIDTest::decide(touchID, error, modelHasTouchID), probe);
    }

    // The screen ends at once unless the sensor is ready.
    void probeEndsTheScreen_data()
    {
        QTest::addColumn<bool>("touchID");
        QTest::addColumn<std::optional<int>>("error");
        QTest::addColumn<QString>("model");
        QTest::addColumn<TestStatus>("status");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<JSONObject>("raw");
        QTest::newRow("no fingerprint") << true << std::optional<int>(-7) << "MacBookPro18,3" << TestStatus::Pass
                                        << "Sensore presente (nessuna impronta registrata)"
                                        << JSONObject{{"verifica", "presenza"},
                                                      {"impronte_registrate", false},
                                                      {"esito", "*.superato"},
                                                      {"metodo", "misurata"}};
        QTest::newRow("locked when the screen came up")
            << false << std::optional<int>(-8) << "MacBookPro18,3" << TestStatus::Pass
            << "Sensore presente (bloccato dopo troppi tentativi)"
            << JSONObject{{"verifica", "presenza"},
                          {"impronte_registrate", true},
                          {"bloccato", true},
                          {"esito", "*.superato"},
                          {"metodo", "misurata"}};
        QTest::newRow("Touch ID that fails otherwise")
            << true << std::optional<int>(-1) << "MacBookPro18,3" << TestStatus::Skip
            << "Touch ID presente ma non risponde"
            << JSONObject{{"reason", "sensore_non_risponde"}, {"esito", "*.sensore_non_risponde"}, {"metodo", "misurata"}};
        QTest::newRow("listed with Touch ID, system sees none")
            << false << std::optional<int>(-6) << "MacBookPro18,3" << TestStatus::Fail << "Touch ID non disponibile"
            << JSONObject{{"verifica", "presenza"}, {"esito", "touch_id.non_disponibile"}, {"metodo", "misurata"}};
        QTest::newRow("model without Touch ID")
            << false << std::optional<int>(-6) << "Macmini9,1" << TestStatus::Skip
            << "Touch ID non verificabile su questo modello"
            << JSONObject{{"reason", "touch_id_non_rilevato"},
                          {"esito", "*.non_verificabile_modello"},
                          {"metodo", "misurata"}};
        QTest::newRow("unknown model") << false << std::optional<int>() << "Mac99,9" << TestStatus::Skip
                                       << "Touch ID non verificabile su questo modello"
                                       << JSONObject{{"reason", "touch_id_non_rilevato"},
                                                     {"esito", "*.non_verificabile_modello"},
                                                     {"metodo", "misurata"}};
    }
    void probeEndsTheScreen()
    {
        QFETCH(bool, touchID);
        QFETCH(std::optional<int>, error);
        QFETCH(QString, model);
        QFETCH(TestStatus, status);
        QFETCH(QString, measured);
        QFETCH(JSONObject, raw);
        Rig rig(touchID, error, model);
        rig.show();
        QCOMPARE(rig.outcomes->size(), 1);
        QCOMPARE(rig.outcomes->first(), (MacTestOutcome{status, measured, raw}));
        QVERIFY(!rig.view->tryButton()->isEnabled());
        QVERIFY(rig.mac->biometryRequests().empty());
    }

    void readySensorWaitsForTheUser()
    {
        Rig rig(true, std::nullopt);
        rig.show();
        QCOMPARE(rig.view->probe(), std::optional<Probe>(Probe::Ready));
        QVERIFY(rig.outcomes->isEmpty());
        QVERIFY(rig.view->tryButton()->isEnabled());
        rig.view->tryButton()->setFocus(); // as Tab leaves it: the picture shows the focus
        saveScreenshot(rig.view.get(), QStringLiteral("touch_id"));
    }

    // Each reply of the system, after "Prova Touch ID".
    void replies_data()
    {
        QTest::addColumn<BiometryEvaluation>("reply");
        QTest::addColumn<bool>("retryBefore");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<std::optional<MacTestOutcome>>("outcome");
        QTest::newRow("recognised") << BiometryEvaluation{true, std::nullopt} << false << false
                                    << std::optional<MacTestOutcome>(TouchIDTest::recognitionOutcome(true));
        QTest::newRow("failure without error") << BiometryEvaluation{false, std::nullopt} << false << true
                                               << std::optional<MacTestOutcome>();
        QTest::newRow("wrong finger") << BiometryEvaluation{false, -1} << false << true
                                      << std::optional<MacTestOutcome>();
        QTest::newRow("cancelled by the user clears the retry")
            << BiometryEvaluation{false, -2} << true << false << std::optional<MacTestOutcome>();
        QTest::newRow("cancelled by the system") << BiometryEvaluation{false, -4} << true << false
                                                 << std::optional<MacTestOutcome>();
        QTest::newRow("another error") << BiometryEvaluation{false, -6} << false << true
                                       << std::optional<MacTestOutcome>();
        // The sensor locked itself after this screen's failed attempts: the
        // finger was not recognised, which is a fault, not a presence pass.
        QTest::newRow("locked by the attempts")
            << BiometryEvaluation{false, -8} << true << true
            << std::optional<MacTestOutcome>(MacTestOutcome{TestStatus::Fail,
                                                            QString("Il sensore non riconosce l'impronta"),
                                                            {{"verifica", "impronta"},
                                                             {"impronte_registrate", true},
                                                             {"bloccato", true},
                                                             {"esito", "*.guasto"},
                                                             {"metodo", "misurata"}}});
    }
    void replies()
    {
        QFETCH(BiometryEvaluation, reply);
        QFETCH(bool, retryBefore);
        QFETCH(bool, retry);
        QFETCH(std::optional<MacTestOutcome>, outcome);
        Rig rig(true, std::nullopt);
        rig.show();
        if (retryBefore) { // an earlier attempt was not recognised
            QTest::mouseClick(rig.view->tryButton(), Qt::LeftButton);
            QVERIFY(rig.mac->answerBiometry({false, -1}));
            QTRY_VERIFY(rig.view->retry());
        }
        QTest::mouseClick(rig.view->tryButton(), Qt::LeftButton);
        QVERIFY(rig.view->evaluating());
        QVERIFY(!rig.view->tryButton()->isEnabled());
        const auto request = rig.mac->biometryRequests().back();
        QCOMPARE(request.reason, QString("verificare il sensore Touch ID per la diagnosi"));
        QCOMPARE(request.cancelTitle, QString("Annulla"));

        QVERIFY(rig.mac->answerBiometry(reply));
        QTRY_VERIFY(!rig.view->evaluating());
        if (outcome) {
            QCOMPARE(rig.outcomes->size(), 1);
            QCOMPARE(rig.outcomes->first(), *outcome);
            return;
        }
        QVERIFY(rig.outcomes->isEmpty());
        QCOMPARE(rig.view->retry(), retry);
        QCOMPARE(rig.view->retryPill()->isVisible(), retry);
        QVERIFY(rig.view->tryButton()->isEnabled()); // attempts are unlimited
        if (retry && QTest::currentDataTag() == QByteArray("wrong finger"))
            saveScreenshot(rig.view.get(), QStringLiteral("touch_id-retry"));
    }

    void operatorDeclaresTheFault()
    {
        Rig rig(true, std::nullopt);
        rig.show();
        QTest::mouseClick(rig.view->faultButton(), Qt::LeftButton);
        QCOMPARE(rig.outcomes->size(), 1);
        QCOMPARE(rig.outcomes->first(),
                 (MacTestOutcome{TestStatus::Fail,
                                 QString("Il sensore non riconosce l'impronta"),
                                 {{"verifica", "impronta"},
                                  {"impronte_registrate", true},
                                  {"esito", "*.guasto"},
                                  {"metodo", "dichiarata"}}}));
    }

    // A recorded Mac answers every attempt by itself, a moment later: with the
    // reply it recorded, or as a Mac without a sensor when it recorded none.
    void recordedMacAnswersTheAttempt_data()
    {
        QTest::addColumn<QByteArray>("biometry"); // the recording's "biometry" object
        QTest::addColumn<bool>("recognised");
        QTest::newRow("recognition recorded") << QByteArray(R"({"touch_id": true, "reply": {"success": true}})") << true;
        QTest::newRow("wrong finger recorded")
            << QByteArray(R"({"touch_id": true, "reply": {"success": false, "error": -1}})") << false;
        QTest::newRow("no reply recorded") << QByteArray(R"({"touch_id": true, "error": null})") << false;
    }
    void recordedMacAnswersTheAttempt()
    {
        QFETCH(QByteArray, biometry);
        QFETCH(bool, recognised);
        Rig rig(true, std::nullopt);
        rig.mac->readDescription({{"biometry", QJsonDocument::fromJson(biometry).object()}});
        rig.mac->biometryReplyDelay = std::chrono::milliseconds(10);
        rig.show();
        QCOMPARE(rig.view->probe(), std::optional<Probe>(Probe::Ready));
        QTest::mouseClick(rig.view->tryButton(), Qt::LeftButton);
        QVERIFY(rig.view->evaluating());
        QTRY_VERIFY(!rig.view->evaluating());
        QVERIFY(rig.mac->biometryRequests().empty());
        if (recognised) {
            QCOMPARE(*rig.outcomes, QList<MacTestOutcome>{TouchIDTest::recognitionOutcome(true)});
            return;
        }
        QVERIFY(rig.outcomes->isEmpty());
        QVERIFY(rig.view->retry());
        QVERIFY(rig.view->tryButton()->isEnabled());
    }

    // A reply for a screen that is gone is dropped.
    void replyAfterTheScreenIsGone()
    {
        Rig rig(true, std::nullopt);
        rig.show();
        QTest::mouseClick(rig.view->tryButton(), Qt::LeftButton);
        rig.view.reset();
        QVERIFY(rig.mac->answerBiometry({true, std::nullopt}));
        QTest::qWait(20);
        QVERIFY(rig.outcomes->isEmpty());
    }
};

QTEST_MAIN(TestTouchID)
#include "test_touch_id.moc"
