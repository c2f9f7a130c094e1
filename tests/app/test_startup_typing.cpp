// The start-up typing that lets a test drive the real executable: the code is
// typed into the window only while a recorded Mac stands in for the hardware,
// and then reaches the claim as a person's typing and Return would.
#include "app/app_model.h"
#include "app/app_window.h"
#include "app/code_view.h"
#include "app/recorded_mac_choice.h"
#include "app/root_view.h"
#include "app/startup_typing.h"
#include "runtime/guided_stage.h"
#include "support/app_services.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <qcorotimer.h>
#include <QTest>

class TestStartupTyping : public QObject
{
    Q_OBJECT

private slots:
    void typesOnlyForARecordedMac_data()
    {
        QTest::addColumn<QByteArray>("recordedMac");
        QTest::addColumn<QByteArray>("typeCode");
        QTest::addColumn<QString>("claimed");
        // A recorded Mac, once in use, stays in use for the process: it comes second.
        QTest::newRow("no recorded Mac") << QByteArray() << QByteArray("482913") << QString();
        QTest::newRow("recorded Mac") << QByteArray("m1-laptop") << QByteArray("482913") << QStringLiteral("482913");
        QTest::newRow("nothing to type") << QByteArray("m1-laptop") << QByteArray() << QString();
    }

    void typesOnlyForARecordedMac()
    {
        QFETCH(QByteArray, recordedMac);
        QFETCH(QByteArray, typeCode);
        QFETCH(QString, claimed);
        qputenv("VELMYR_RECORDED_MAC", recordedMac);
        qputenv("VELMYR_TYPE_CODE", typeCode);
        if (!recordedMac.isEmpty())
            useRecordedMacIfRequested();
        QCOMPARE(recordedMacInUse(), !recordedMac.isEmpty());

        QTemporaryDir dir;
        QStringList claims;
        AppModelServices services =
            macKnownBySerial(QStringLiteral("K7QF2VX9LM"), dir.filePath(QStringLiteral("diagnosi.json")));
        services.claim = [&claims](QString code, MacIdentity, std::stop_token) -> QCoro::Task<ClaimResult> {
            claims.append(code);
            QTimer answer; // answered later, as over the network
            answer.start(20);
            co_await answer;
            co_return ClaimError{ClaimError::Kind::CodeInvalid};
        };
        AppModel model(std::move(services));
        AppWindow window(model, GuidedStage::shared());
        typeStartupCodeIfAsked(model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(qobject_cast<CodeView *>(window.rootView()->current()));
        auto *code = qobject_cast<CodeView *>(window.rootView()->current());
        QTRY_VERIFY(code->field()->hasFocus());

        if (claimed.isEmpty()) {
            // Given the time to type, nothing comes.
            QTest::qWait(500);
            QCOMPARE(code->field()->text(), QString());
            QVERIFY(claims.isEmpty());
        } else {
            QTRY_COMPARE(claims, QStringList{claimed});
            // The claim failed: the code screen again, with the typed code kept.
            QTRY_VERIFY(qobject_cast<CodeView *>(window.rootView()->current()));
            QCOMPARE(qobject_cast<CodeView *>(window.rootView()->current())->field()->text(), claimed);
        }
    }
};

QTEST_MAIN(TestStartupTyping)
#include "test_startup_typing.moc"
