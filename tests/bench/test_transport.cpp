// The QWebSocket transport against the real test bench on 127.0.0.1.
#include "bench/tcp_websocket_transport.h"
#include "support/task_runner.h"
#include "support/test_bench.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using Step = TestBench::Step;

namespace {

// A port on this machine where nobody listens.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QUrl unreachableURL()
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/ws/mac").arg(closedPort()));
}

} // namespace

class TransportTest : public QObject
{
    Q_OBJECT

private slots:
    void textAndBinaryMessagesArriveAsText()
    {
        TestBench bench;
        bench.queueHelloReply({Step::authOk(), Step::binary(R"({"type":"ping"})"),
                               Step::binary(QByteArray("caf\xc3\xa9 \xff!", 8))});
        auto transport = TcpWebSocketTransport::open(bench.socketUrl());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        QCOMPARE(*runTask(transport->receive())->value, R"({"type":"auth_ok"})");
        QCOMPARE(*runTask(transport->receive())->value, R"({"type":"ping"})");
        QCOMPARE(*runTask(transport->receive())->value, QString::fromUtf8("café \xEF\xBF\xBD!"));
        QCOMPARE(bench.receivedFrames(), QList<QByteArray>{R"({"type":"hello"})"});
        transport->close();
    }

    // What the peer does after its last message, and the close code that follows.
    void closeCodeIsWhatThePeerSent_data()
    {
        QTest::addColumn<Step>("ending");
        QTest::addColumn<int>("expectedCode");
        QTest::newRow("normal closure") << Step::close(1000) << 1000;
        QTest::newRow("going away") << Step::close(1001) << 1001;
        QTest::newRow("internal error") << Step::close(1011) << 1011;
        QTest::newRow("service restart") << Step::close(1012) << 1012;
        QTest::newRow("try again later") << Step::close(1013, "busy") << 1013;
        QTest::newRow("token rejected") << Step::close(4401, "token") << 4401;
        QTest::newRow("drop without close frame") << Step::drop() << 0;
    }

    void closeCodeIsWhatThePeerSent()
    {
        QFETCH(Step, ending);
        QFETCH(int, expectedCode);
        TestBench bench;
        bench.queueHelloReply({Step::text(R"({"type":"last"})"), ending});
        auto transport = TcpWebSocketTransport::open(bench.socketUrl());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        // Messages that came before the end are received first.
        QCOMPARE(*runTask(transport->receive())->value, R"({"type":"last"})");
        auto failed = runTask(transport->receive());
        QVERIFY(failed->finished);
        QVERIFY(failed->threw());
        QCOMPARE(transport->closeCode(), std::optional<int>(expectedCode));
        // A send after the end fails too.
        QVERIFY(runTask(transport->send("{}"))->threw());
        transport->close();
        QCOMPARE(transport->closeCode(), std::nullopt);
    }

    void closingFromThisSideFailsWaitingCallsAndSends1000()
    {
        TestBench bench;
        bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        auto transport = TcpWebSocketTransport::open(bench.socketUrl());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        auto waiting = startTask(transport->receive());
        QTest::qWait(20);
        QVERIFY(!waiting->finished);
        transport->close();
        QTRY_VERIFY(waiting->finished);
        QVERIFY(waiting->threw());
        QCOMPARE(transport->closeCode(), std::nullopt);
        QTRY_COMPARE(bench.appCloseCode(0), std::optional<int>(1000));
        transport->close(); // a second close changes nothing
        QCOMPARE(transport->closeCode(), std::nullopt);
    }

    void unreachableServerFailsTheFirstCall()
    {
        auto transport = TcpWebSocketTransport::open(unreachableURL());
        QVERIFY(transport);
        auto sent = runTask(transport->send(R"({"type":"hello"})"));
        QVERIFY(sent->finished);
        QVERIFY(sent->threw());
        QCOMPARE(transport->closeCode(), std::optional<int>(0));
        QVERIFY(runTask(transport->receive())->threw());
    }

    // A send that waits (here for a handshake that never comes) must fail when its
    // socket goes away, or whoever awaits it is stuck for good.
    void waitingSendFailsWhenTheSocketCloses_data()
    {
        QTest::addColumn<bool>("closedHere");
        QTest::newRow("closed by this side") << true;
        QTest::newRow("dropped by the server") << false;
    }

    void waitingSendFailsWhenTheSocketCloses()
    {
        QFETCH(bool, closedHere);
        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
        auto transport = TcpWebSocketTransport::open(
            QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/ws/mac").arg(mute.serverPort())));
        auto sending = startTask(transport->send(R"({"type":"hello"})"));
        QVERIFY(mute.waitForNewConnection(5000));
        QTcpSocket *accepted = mute.nextPendingConnection();
        QTest::qWait(50);
        QVERIFY(!sending->finished);
        if (closedHere)
            transport->close();
        else
            accepted->abort();
        QTRY_VERIFY(sending->finished);
        QVERIFY(sending->threw());
    }

    void messagesUpToFourMebibytes()
    {
        TestBench bench;
        const QByteArray largest = QByteArray(TcpWebSocketTransport::maxMessageSize, 'a');
        bench.queueHelloReply({Step::text(largest), Step::text(largest + 'b')});
        auto transport = TcpWebSocketTransport::open(bench.socketUrl());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        auto first = runTask(transport->receive(), 20000);
        QVERIFY(first->value);
        QCOMPARE(first->value->size(), TcpWebSocketTransport::maxMessageSize);
        auto second = runTask(transport->receive(), 20000);
        QVERIFY(second->threw());
        // The bench sent no close frame: this side broke the link.
        QCOMPARE(transport->closeCode(), std::optional<int>(0));
    }

    void pingsAreAnsweredWhileTheLinkIsRead()
    {
        TestBench bench;
        bench.queueHelloReply({Step::ping("k"), Step::text(R"({"type":"after"})")});
        auto transport = TcpWebSocketTransport::open(bench.socketUrl());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        QCOMPARE(*runTask(transport->receive())->value, R"({"type":"after"})");
        QTRY_COMPARE(bench.pongCount(), 1);
        transport->close();
    }

    void refusedHandshakeFailsTheFirstCall()
    {
        TestBench bench;
        QUrl url = bench.socketUrl();
        url.setPath("/v1/ws/elsewhere"); // answered 404
        auto transport = TcpWebSocketTransport::open(url);
        QVERIFY(runTask(transport->send(R"({"type":"hello"})"))->threw());
        QCOMPARE(transport->closeCode(), std::optional<int>(0));
    }

    void handshakeThatNeverEndsTimesOut()
    {
        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
        auto transport = TcpWebSocketTransport::open(
            QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/ws/mac").arg(mute.serverPort())),
            std::chrono::milliseconds(200));
        auto sent = runTask(transport->send(R"({"type":"hello"})"));
        QVERIFY(sent->finished);
        QVERIFY(sent->threw());
    }

    void certificateNobodyTrustsStopsTheLink()
    {
        QFile certificateFile(VELMYR_FIXTURES_DIR "/tls/self-signed.crt");
        QFile keyFile(VELMYR_FIXTURES_DIR "/tls/self-signed.key");
        QVERIFY(certificateFile.open(QIODevice::ReadOnly));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        QWebSocketServer server("bench", QWebSocketServer::SecureMode);
        server.setSslConfiguration(configuration);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        int accepted = 0;
        connect(&server, &QWebSocketServer::newConnection, this, [&] {
            delete server.nextPendingConnection();
            ++accepted;
        });

        auto transport = TcpWebSocketTransport::open(
            QUrl(QStringLiteral("wss://127.0.0.1:%1/v1/ws/mac").arg(server.serverPort())));
        auto sent = runTask(transport->send(R"({"type":"hello","token":"secret"})"));
        QVERIFY(sent->finished);
        QVERIFY(sent->threw());
        QCOMPARE(accepted, 0);
    }
};

QTEST_GUILESS_MAIN(TransportTest)
#include "test_transport.moc"
