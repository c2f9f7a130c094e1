// The WebSocket transport against the real test bench on 127.0.0.1, and against a
// hand-written server for the frames an ordinary server never sends.
#include "bench/tcp_websocket_transport.h"
#include "support/task_runner.h"
#include "support/test_bench.h"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtEndian>

#include <sys/socket.h>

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

// One frame from a server: the first byte as given (FIN, reserved bits, opcode), the
// shortest length form, and a mask only when asked (servers must never mask).
QByteArray serverFrame(quint8 firstByte, const QByteArray &payload, bool masked = false)
{
    QByteArray frame(1, char(firstByte));
    const quint8 maskBit = masked ? 0x80 : 0;
    if (payload.size() < 126) {
        frame.append(char(maskBit | payload.size()));
    } else if (payload.size() <= 0xffff) {
        frame.append(char(maskBit | 126));
        char length[2];
        qToBigEndian(quint16(payload.size()), length);
        frame.append(length, 2);
    } else {
        frame.append(char(maskBit | 127));
        char length[8];
        qToBigEndian(quint64(payload.size()), length);
        frame.append(length, 8);
    }
    QByteArray body = payload;
    if (masked) {
        const char mask[4] = {1, 2, 3, 4};
        frame.append(mask, 4);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char(body[i] ^ mask[i % 4]);
    }
    return frame + body;
}

enum : quint8 { Fin = 0x80, Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

QByteArray closePayload(int code, const QByteArray &reason = {})
{
    char bytes[2];
    qToBigEndian(quint16(code), bytes);
    return QByteArray(bytes, 2) + reason;
}

// A WebSocket server written out by hand, so that a test can send any bytes at all,
// and that records every frame the client sends.
class RawPeer : public QObject
{
public:
    struct ClientFrame {
        quint8 opcode = 0;
        bool final = false;
        bool masked = false;
        QByteArray payload;
    };

    RawPeer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/ws/mac").arg(server.serverPort())); }
    void write(const QByteArray &bytes) { socket->write(bytes); }
    // Bytes written here that the client has not taken yet.
    qint64 unsent() const { return socket->bytesToWrite(); }
    // Ends the stream once everything written has left.
    void endStream() { socket->disconnectFromHost(); }
    // Hands what was written to the system now and ends this side's stream right
    // behind it, while the client may still send.
    void shutDownWriting()
    {
        socket->flush();
        ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    }
    // Bytes written right behind the handshake's answer, in the same go, and
    // whether this side's stream ends behind them.
    QByteArray withUpgrade;
    bool shutDownAfterUpgrade = false;
    // Bytes written as the answer to the client's first message, and then the end
    // of this side's stream, in the same go.
    QByteArray withFirstFrame;
    // From now on nothing more is read, here or by the system for this socket.
    void stopReading()
    {
        reading = false;
        socket->setReadBufferSize(4096);
    }
    void abort() { socket->abort(); }

    QList<ClientFrame> frames;

private:
    void read()
    {
        if (!reading)
            return;
        buffer += socket->readAll();
        if (!upgraded) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QByteArray key;
            for (const QByteArray &line : buffer.left(end).split('\n'))
                if (line.toLower().startsWith("sec-websocket-key:"))
                    key = line.mid(line.indexOf(':') + 1).trimmed();
            buffer.remove(0, end + 4);
            const QByteArray accept =
                QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
            socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Accept: " + accept + "\r\n\r\n" + withUpgrade);
            if (shutDownAfterUpgrade)
                shutDownWriting();
            upgraded = true;
        }
        // Client frames here are small: the 7-bit and 16-bit length forms are enough.
        while (buffer.size() >= 2) {
            const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData());
            qsizetype length = bytes[1] & 0x7f;
            qsizetype header = 2;
            if (length == 126) {
                if (buffer.size() < 4)
                    return;
                length = qFromBigEndian<quint16>(bytes + 2);
                header = 4;
            }
            const bool masked = bytes[1] & 0x80;
            const qsizetype maskAt = header;
            if (masked)
                header += 4;
            if (buffer.size() < header + length)
                return;
            ClientFrame frame{quint8(bytes[0] & 0x0f), bool(bytes[0] & 0x80), masked, buffer.mid(header, length)};
            for (qsizetype i = 0; masked && i < length; ++i)
                frame.payload[i] = char(frame.payload[i] ^ buffer.at(maskAt + i % 4));
            frames.append(frame);
            buffer.remove(0, header + length);
            if (frames.size() == 1 && !withFirstFrame.isEmpty()) {
                socket->write(withFirstFrame);
                shutDownWriting();
            }
        }
    }

    QTcpServer server;
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool upgraded = false;
    bool reading = true;
};

// Owns the transport alone: waits for what `wakeBy` names, then closes it and lets
// go of it at once.
QCoro::Task<> holdUntilWoken(std::shared_ptr<TcpWebSocketTransport> transport, QString wakeBy,
                             std::weak_ptr<TcpWebSocketTransport> &released, bool &woken)
{
    released = transport;
    try {
        if (wakeBy == QLatin1String("send"))
            co_await transport->send(R"({"type":"test_result"})");
        else
            co_await transport->receive();
    } catch (const TransportError &) {
    }
    woken = true;
    transport->close();
    transport.reset();
}

} // namespace

class TransportTest : public QObject
{
    Q_OBJECT

private slots:
    // A waiting coroutine goes on at the end of the socket's report that woke it, in
    // the same turn of the event loop. Even when it drops the last owner there, the
    // transport finishes that report untouched (the sanitizer build would see it),
    // and is gone once the report has been handled.
    void coroutineWokenByTheSocketMayLetGoOfIt_data()
    {
        QTest::addColumn<QString>("wakeBy");
        QTest::newRow("a message arrives") << "message";
        QTest::newRow("the bench drops the link") << "end";
        QTest::newRow("the handshake is answered to a waiting send") << "send";
    }

    void coroutineWokenByTheSocketMayLetGoOfIt()
    {
        QFETCH(QString, wakeBy);
        TestBench bench;
        bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        auto transport = TcpWebSocketTransport::open(bench.socketUrl());
        // A send that the socket takes leaves at once; one waits only for the
        // handshake (or for a socket that does not take it all).
        const bool sending = wakeBy == QLatin1String("send");
        if (!sending) {
            QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
            QTRY_COMPARE(bench.receivedFrames().size(), 1);
        }
        std::weak_ptr<TcpWebSocketTransport> released;
        bool woken = false;
        holdUntilWoken(std::exchange(transport, nullptr), wakeBy, released, woken);
        QVERIFY(!woken);
        if (wakeBy == QLatin1String("message"))
            bench.sendText(R"({"type":"run_test"})");
        else if (wakeBy == QLatin1String("end"))
            bench.drop();
        QTRY_VERIFY(woken);
        QVERIFY(released.expired());
        if (sending)
            QTRY_COMPARE(bench.receivedFrames().size(), 1);
    }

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

    // Messages that nobody takes stop the reading: the bench is held back by TCP, not
    // buffered here without limit. Whatever arrived before the end is still handed
    // out, in order, and then the close code that followed it.
    void readerThatFallsBehindHoldsTheBenchBack_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("endStream");
        QTest::newRow("more than the system buffers") << 128 << 512 * 1024 << false;
        QTest::newRow("stream ended while they wait") << 40 << 16 << true;
    }

    void readerThatFallsBehindHoldsTheBenchBack()
    {
        QFETCH(int, count);
        QFETCH(int, size);
        QFETCH(bool, endStream);
        RawPeer peer;
        auto transport = TcpWebSocketTransport::open(peer.url());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        QTRY_COMPARE(peer.frames.size(), 1);
        auto messageNumber = [size](int number) {
            const QByteArray head = QByteArray::number(number) + ':';
            return head + QByteArray(size - head.size(), char('a' + number % 26));
        };
        QByteArray bytes;
        for (int number = 0; number < count; ++number)
            bytes += serverFrame(Fin | Text, messageNumber(number));
        peer.write(bytes + serverFrame(Fin | Close, closePayload(4401)));
        if (endStream)
            peer.endStream();
        // The network moves what it can meanwhile, until nothing moves any more.
        for (qint64 before = -1; before != peer.unsent();) {
            before = peer.unsent();
            QTest::qWait(100);
        }
        if (!endStream)
            QVERIFY2(peer.unsent() > 16 * 1024 * 1024, qPrintable(QString::number(peer.unsent())));

        for (int number = 0; number < count; ++number) {
            auto next = runTask(transport->receive(), 20000);
            QVERIFY(next->value);
            QCOMPARE(next->value->toLatin1(), messageNumber(number));
        }
        QVERIFY(runTask(transport->receive())->threw());
        QCOMPARE(transport->closeCode(), std::optional<int>(4401));
        if (!endStream)
            QCOMPARE(peer.unsent(), 0);
    }

    // A batch leaves in one go, each message its own text frame, in order, over a
    // plain and over a secure socket that a real WebSocket server reads; a long answer
    // that waits while nothing reads is then read whole.
    void batchLeavesAsSeparateMessagesInOrder_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::newRow("ws") << false;
        QTest::newRow("wss") << true;
    }

    void batchLeavesAsSeparateMessagesInOrder()
    {
        QFETCH(bool, secure);
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
        QWebSocketServer server("bench", secure ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode);
        if (secure) {
            QFile certificateFile(VELMYR_FIXTURES_DIR "/tls/self-signed.crt");
            QFile keyFile(VELMYR_FIXTURES_DIR "/tls/self-signed.key");
            QVERIFY(certificateFile.open(QIODevice::ReadOnly));
            QVERIFY(keyFile.open(QIODevice::ReadOnly));
            const QSslCertificate certificate(&certificateFile, QSsl::Pem);
            QSslConfiguration serving = QSslConfiguration::defaultConfiguration();
            serving.setLocalCertificate(certificate);
            serving.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
            serving.setPeerVerifyMode(QSslSocket::VerifyNone);
            server.setSslConfiguration(serving);
            // This machine trusts the bench's certificate for the length of the test.
            QSslConfiguration trusting = original;
            trusting.addCaCertificate(certificate);
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const QList<QByteArray> batch{"{}", "", QByteArray(125, 'a'), QByteArray(126, 'b'), QByteArray(65535, 'c'),
                                      QByteArray(65536, 'd'), QString::fromUtf8("caffè 😀").toUtf8(),
                                      QByteArray(300000, 'e')};
        QList<QByteArray> received;
        std::unique_ptr<QWebSocket> peer;
        connect(&server, &QWebSocketServer::newConnection, this, [&] {
            peer.reset(server.nextPendingConnection());
            connect(peer.get(), &QWebSocket::textMessageReceived, this, [&](const QString &text) {
                received.append(text.toUtf8());
                if (received.size() != batch.size() + 1)
                    return;
                for (int number = 0; number < 40; ++number)
                    peer->sendTextMessage(QString(64 * 1024, QChar('a' + number % 26)));
                peer->sendTextMessage("done");
            });
        });

        auto transport = TcpWebSocketTransport::open(
            QUrl(QStringLiteral("%1://127.0.0.1:%2/v1/ws/mac").arg(secure ? "wss" : "ws").arg(server.serverPort())));
        auto hello = runTask(transport->send(R"({"type":"hello"})"), 20000);
        QVERIFY(hello->value);
        auto sent = runTask(transport->sendMessages(batch), 20000);
        QVERIFY(sent->value);
        QTRY_COMPARE(received, QList<QByteArray>{R"({"type":"hello"})"} + batch);
        QTest::qWait(100); // the answer arrives while nothing reads
        for (int number = 0; number < 40; ++number) {
            auto next = runTask(transport->receive(), 20000);
            QVERIFY(next->value);
            QCOMPARE(*next->value, QString(64 * 1024, QChar('a' + number % 26)));
        }
        QCOMPARE(*runTask(transport->receive(), 20000)->value, "done");
        transport->close();
    }

    // A send that fails tells how many of its messages had left before; never more
    // than the socket really wrote, so that the rest is sent again.
    void failedSendSaysHowManyLeft()
    {
        RawPeer peer;
        auto transport = TcpWebSocketTransport::open(peer.url());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        QTRY_COMPARE(peer.frames.size(), 1);
        peer.stopReading();
        const QList<QByteArray> batch(256, QByteArray(64 * 1024, 'x')); // more than the system buffers
        auto sending = startTask(transport->sendMessages(batch));
        QTest::qWait(300);
        QVERIFY(!sending->finished);
        peer.abort();
        QTRY_VERIFY(sending->finished);
        QVERIFY(sending->threw());
        try {
            std::rethrow_exception(sending->error);
        } catch (const TransportError &error) {
            QVERIFY2(error.messagesSent() > 0 && error.messagesSent() < batch.size(),
                     qPrintable(QString::number(error.messagesSent())));
        }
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

    // What a server writes after the client's first message, what the client reads
    // before the link ends, the close code it then reports, the close code it sent
    // (-1: no close frame, 0: a close frame without a code) and the pongs it sent.
    void framesFromTheServer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("closeCode");
        QTest::addColumn<int>("clientClose");
        QTest::addColumn<QList<QByteArray>>("pongs");
        const QByteArray bye = serverFrame(Fin | Close, closePayload(1000));
        QTest::newRow("control frames between fragments")
            << serverFrame(Text, "{\"a\":") + serverFrame(Fin | Ping, "p") + serverFrame(Continuation, "1")
                   + serverFrame(Fin | Pong, "") + serverFrame(Fin | Continuation, "}") + bye
            << QStringList{R"({"a":1})"} << 1000 << 1000 << QList<QByteArray>{"p"};
        QTest::newRow("character split between fragments")
            << serverFrame(Text, "caf\xc3") + serverFrame(Fin | Continuation, "\xa9") + bye
            << QStringList{QString::fromUtf8("caf\xc3\xa9")} << 1000 << 1000 << QList<QByteArray>{};
        QTest::newRow("16-bit and 64-bit lengths")
            << serverFrame(Fin | Text, QByteArray(200, 'x')) + serverFrame(Fin | Binary, QByteArray(70000, 'y')) + bye
            << QStringList{QString(200, 'x'), QString(70000, 'y')} << 1000 << 1000 << QList<QByteArray>{};
        QTest::newRow("byte order mark kept in both kinds")
            << serverFrame(Fin | Text, "\xef\xbb\xbf{}") + serverFrame(Fin | Binary, "\xef\xbb\xbf{}") + bye
            << QStringList{QChar(0xfeff) + QString("{}"), QChar(0xfeff) + QString("{}")} << 1000 << 1000
            << QList<QByteArray>{};
        QTest::newRow("ill-formed bytes in a binary message")
            << serverFrame(Fin | Binary, "a\xe2\x82z\xff") + bye
            << QStringList{QString::fromUtf8("a\xef\xbf\xbdz\xef\xbf\xbd")} << 1000 << 1000 << QList<QByteArray>{};
        QTest::newRow("close with a code and a reason")
            << serverFrame(Fin | Close, closePayload(4401, "token")) << QStringList{} << 4401 << 4401
            << QList<QByteArray>{};
        QTest::newRow("close without a code")
            << serverFrame(Fin | Close, "") << QStringList{} << 0 << 0 << QList<QByteArray>{};
        // Faults of the server: the client closes with the matching code and reports none.
        QTest::newRow("invalid UTF-8 in a text message")
            << serverFrame(Fin | Text, "ok") + serverFrame(Fin | Text, "\xed\xa0\x80") << QStringList{"ok"} << 0 << 1007
            << QList<QByteArray>{};
        QTest::newRow("masked frame") << serverFrame(Fin | Text, "{}", true) << QStringList{} << 0 << 1002
                                      << QList<QByteArray>{};
        QTest::newRow("reserved bit") << serverFrame(Fin | 0x40 | Text, "{}") << QStringList{} << 0 << 1002
                                      << QList<QByteArray>{};
        QTest::newRow("unknown opcode") << serverFrame(Fin | 0x3, "{}") << QStringList{} << 0 << 1002
                                        << QList<QByteArray>{};
        QTest::newRow("continuation without a start")
            << serverFrame(Fin | Continuation, "{}") << QStringList{} << 0 << 1002 << QList<QByteArray>{};
        QTest::newRow("new message inside a fragmented one")
            << serverFrame(Text, "{") + serverFrame(Fin | Text, "{}") << QStringList{} << 0 << 1002
            << QList<QByteArray>{};
        QTest::newRow("fragmented ping") << serverFrame(Ping, "p") << QStringList{} << 0 << 1002
                                         << QList<QByteArray>{};
        QTest::newRow("ping longer than 125 bytes")
            << serverFrame(Fin | Ping, QByteArray(126, 'p')) << QStringList{} << 0 << 1002 << QList<QByteArray>{};
        QTest::newRow("fragments over 4 MiB")
            << serverFrame(Text, QByteArray(TcpWebSocketTransport::maxMessageSize, 'a'))
                   + serverFrame(Fin | Continuation, "b")
            << QStringList{} << 0 << 1009 << QList<QByteArray>{};
    }

    void framesFromTheServer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QFETCH(int, closeCode);
        QFETCH(int, clientClose);
        QFETCH(QList<QByteArray>, pongs);
        RawPeer peer;
        auto transport = TcpWebSocketTransport::open(peer.url());
        QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
        QTRY_COMPARE(peer.frames.size(), 1);
        // Every frame from the client is masked; the peer has unmasked it.
        QVERIFY(peer.frames.first().masked);
        QCOMPARE(peer.frames.first().opcode, quint8(Text));
        QCOMPARE(peer.frames.first().payload, R"({"type":"hello"})");

        peer.write(bytes);
        QStringList received;
        for (;;) {
            auto next = runTask(transport->receive(), 20000);
            QVERIFY(next->finished);
            if (next->threw())
                break;
            received.append(*next->value);
        }
        QCOMPARE(received, messages);
        QCOMPARE(transport->closeCode(), std::optional<int>(closeCode));

        auto clientCloseCode = [&peer]() -> int {
            for (const RawPeer::ClientFrame &frame : peer.frames) {
                if (frame.opcode == Close)
                    return frame.payload.size() >= 2 ? qFromBigEndian<quint16>(frame.payload.constData()) : 0;
            }
            return -1;
        };
        QTRY_COMPARE(clientCloseCode(), clientClose);
        QList<QByteArray> sentPongs;
        for (const RawPeer::ClientFrame &frame : peer.frames) {
            QVERIFY(frame.masked && frame.final);
            if (frame.opcode == Pong)
                sentPongs.append(frame.payload);
        }
        QCOMPARE(sentPongs, pongs);
    }

    // A server that sends its last messages, a close frame and the end of its stream
    // in one go, right behind the handshake's answer or after the client's first
    // message: every message that came before the close is handed out, and then the
    // server's close code, however the bytes and the end of the stream meet the
    // client. The order in which the socket reports them varies from run to run,
    // hence the many rounds.
    void messagesBeforeACloseThatEndsTheStreamAtOnce()
    {
        const QByteArray ending = serverFrame(Fin | Text, R"({"n":1})") + serverFrame(Fin | Text, R"({"n":2})")
            + serverFrame(Fin | Close, closePayload(1001));
        for (int round = 0; round < 100; ++round) {
            const int way = round % 3;
            RawPeer peer;
            if (way == 0) {
                peer.withUpgrade = ending;
                peer.shutDownAfterUpgrade = true;
            } else if (way == 1) {
                peer.withFirstFrame = ending;
            }
            auto transport = TcpWebSocketTransport::open(peer.url());
            // In the second way the client waits for the answer while its hello leaves.
            std::shared_ptr<TaskOutcome<void>> hello;
            std::shared_ptr<TaskOutcome<QString>> first;
            if (way == 1) {
                hello = startTask(transport->send(R"({"type":"hello"})"));
                first = startTask(transport->receive());
            } else if (way == 2) {
                QVERIFY(!runTask(transport->send(R"({"type":"hello"})"))->threw());
                QTRY_COMPARE(peer.frames.size(), 1);
                peer.write(ending);
                peer.shutDownWriting();
            }
            QStringList received;
            for (;;) {
                auto next = first ? std::exchange(first, nullptr) : startTask(transport->receive());
                (void)QTest::qWaitFor([&] { return next->finished; }, 5000);
                QVERIFY2(next->finished, qPrintable(QStringLiteral("round %1").arg(round)));
                if (next->threw())
                    break;
                received.append(*next->value);
            }
            QVERIFY2(received == (QStringList{R"({"n":1})", R"({"n":2})"}),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(received.join(u' '))));
            QVERIFY2(transport->closeCode() == std::optional<int>(1001),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(transport->closeCode().value_or(-1))));
            // The server answered the hello: it left, whatever came after.
            if (hello)
                QVERIFY2(hello->finished && !hello->threw(), qPrintable(QStringLiteral("round %1").arg(round)));
            transport->close();
        }
    }

    // The system's proxy settings are asked as for a web request of the same kind,
    // so that a proxy configured for https (or http) carries the link too.
    void proxyIsAskedAsForTheWeb_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("tag");
        QTest::newRow("ws") << "ws" << "http";
        QTest::newRow("wss") << "wss" << "https";
    }

    void proxyIsAskedAsForTheWeb()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, tag);
        struct Recorder : QNetworkProxyFactory {
            QList<QNetworkProxyQuery> queries;
            QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
            {
                queries.append(query);
                return {QNetworkProxy::NoProxy};
            }
        };
        auto *recorder = new Recorder; // owned by Qt from here on
        QNetworkProxyFactory::setApplicationProxyFactory(recorder);
        // Qt never asks about this machine's own addresses: a documentation address
        // stands for the bench, and the socket is closed once the question is seen.
        auto transport = TcpWebSocketTransport::open(QUrl(scheme + "://192.0.2.1:8443/v1/ws/mac"));
        auto askedForTheBench = [recorder] {
            for (const QNetworkProxyQuery &query : recorder->queries)
                if (query.peerHostName() == "192.0.2.1")
                    return true;
            return false;
        };
        QTRY_VERIFY(askedForTheBench());
        const QList<QNetworkProxyQuery> queries = recorder->queries;
        QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
        transport->close();
        for (const QNetworkProxyQuery &query : queries) {
            if (query.peerHostName() != "192.0.2.1")
                continue;
            QCOMPARE(query.protocolTag(), tag);
            QCOMPARE(query.peerPort(), 8443);
        }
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
