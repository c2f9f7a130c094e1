// The test bench itself: the claim endpoint and the socket share one port and
// do what a test scripts.
#include "support/test_bench.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

class TestBenchTest : public QObject
{
    Q_OBJECT

    static QNetworkReply *postClaim(QNetworkAccessManager &manager, const QUrl &base,
                                    const QByteArray &body, const QString &path = "/v1/mac-diagnosis/claim")
    {
        QNetworkRequest request(base.resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return manager.post(request, body);
    }

private slots:
    void claimAnswersAsScripted()
    {
        TestBench bench;
        bench.setClaimReply({409, R"({"error":"code_used"})", 150, false});
        QNetworkAccessManager manager;
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = postClaim(manager, bench.baseUrl(), R"({"code":"123456"})");
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        QVERIFY(clock.elapsed() >= 140);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 409);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "application/json");
        QCOMPARE(reply->readAll(), QByteArray(R"({"error":"code_used"})"));
        QCOMPARE(bench.claimRequests(), QList<QByteArray>{R"({"code":"123456"})"});
        reply->deleteLater();
    }

    void claimCanDropOrMiss()
    {
        TestBench bench;
        bench.setClaimReply({200, "{}", 0, true});
        QNetworkAccessManager manager;
        QNetworkReply *dropped = postClaim(manager, bench.baseUrl(), "{}");
        QSignalSpy droppedDone(dropped, &QNetworkReply::finished);
        QVERIFY(droppedDone.wait(5000));
        QVERIFY(dropped->error() != QNetworkReply::NoError);
        QCOMPARE(dropped->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 0);

        const qsizetype recorded = bench.claimRequests().size();
        QVERIFY(recorded >= 1); // the network stack may send a dropped request twice
        QNetworkReply *missing = postClaim(manager, bench.baseUrl(), "{}", "/v1/other");
        QSignalSpy missingDone(missing, &QNetworkReply::finished);
        QVERIFY(missingDone.wait(5000));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QCOMPARE(bench.claimRequests().size(), recorded);
        dropped->deleteLater();
        missing->deleteLater();
    }

    void socketSharesThePortAndFollowsItsScript()
    {
        TestBench bench;
        QCOMPARE(bench.socketUrl().port(), bench.baseUrl().port());
        bench.queueHelloReply({TestBench::Step::authOk(R"("store_name":"Negozio")"),
                               TestBench::Step::text(R"({"type":"ping"})"),
                               TestBench::Step::close(4401, "gone")});
        QWebSocket socket;
        QStringList messages;
        connect(&socket, &QWebSocket::textMessageReceived, this,
                [&](const QString &text) { messages.append(text); });
        connect(&socket, &QWebSocket::connected, this,
                [&] { socket.sendTextMessage(R"({"type":"hello"})"); });
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        QUrl url = bench.socketUrl();
        url.setQuery("k=v");
        socket.open(url);
        QVERIFY(disconnected.wait(5000));
        QCOMPARE(messages, (QStringList{R"({"type":"auth_ok","store_name":"Negozio"})", R"({"type":"ping"})"}));
        QCOMPARE(int(socket.closeCode()), 4401);
        QCOMPARE(bench.receivedTypes(), QStringList{"hello"});
        QCOMPARE(bench.requestUrl(0).query(), "k=v");
        QCOMPARE(bench.connectionCount(), 1);
    }

    void recordsTheAppsCloseCode()
    {
        TestBench bench;
        bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        QWebSocket socket;
        connect(&socket, &QWebSocket::connected, this, [&] {
            socket.sendTextMessage(R"({"type":"hello"})");
            socket.close();
        });
        socket.open(bench.socketUrl());
        QTRY_COMPARE_WITH_TIMEOUT(bench.appCloseCode(0), std::optional<int>(1000), 5000);
        QTRY_VERIFY(!bench.isConnected());
    }

    void wrongPathIsRefused()
    {
        TestBench bench;
        QWebSocket socket;
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        QUrl url = bench.socketUrl();
        url.setPath("/v1/ws/other");
        socket.open(url);
        QVERIFY(disconnected.wait(5000));
        QCOMPARE(bench.receivedFrames().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBenchTest)
#include "test_test_bench.moc"
