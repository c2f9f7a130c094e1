#pragma once

#include <QByteArray>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QHttpServer;
class QWebSocket;
class QWebSocketServer;

// A real bench on 127.0.0.1: the claim endpoint over HTTP and the WebSocket
// "/v1/ws/mac", both on one port, scripted frame by frame by a test or by the
// local bench tool (tools/local-bench).
class TestBench final : public QObject
{
    Q_OBJECT

public:
    // Listens on a free port of 127.0.0.1.
    explicit TestBench(QObject *parent = nullptr);
    // Listens on `port` of 127.0.0.1 (0: a free one); see isListening.
    explicit TestBench(quint16 port, QObject *parent = nullptr);
    ~TestBench() override;

    // False when the port could not be had (taken, or not ours to use).
    bool isListening() const;

    // http://127.0.0.1:<port> (no trailing slash): the base URL to hand the app.
    QUrl baseUrl() const;
    // ws://127.0.0.1:<port>/v1/ws/mac
    QUrl socketUrl() const;

    // --- claim endpoint: POST /v1/mac-diagnosis/claim ---
    struct ClaimReply {
        int status = 200;
        QByteArray body;            // sent as application/json
        int delayMs = 0;            // wait before answering
        bool dropConnection = false; // close the socket without answering
    };
    void setClaimReply(ClaimReply reply);
    // Decides the answer from the claim body instead; an empty function goes
    // back to the fixed reply.
    void setClaimReplier(std::function<ClaimReply(const QByteArray &body)> replier);
    // Every claim body received, in order.
    QList<QByteArray> claimRequests() const;

    // --- WebSocket ---
    enum class HelloAnswer {
        AuthOk,     // {"type":"auth_ok"}
        Silent,     // answer nothing
        Custom,     // send helloReplyText
    };
    // What the bench answers to the first frame of every socket that has no
    // scripted answer (see queueHelloReply).
    void setHelloAnswer(HelloAnswer answer, const QByteArray &customText = {});

    // One thing the bench does on a socket.
    struct Step {
        enum class Kind { Text, Binary, Close, Drop, Ping };
        Kind kind = Kind::Text;
        QByteArray data;   // Text, Binary
        int code = 1000;   // Close
        QString reason;    // Close

        static Step text(const QByteArray &text) { return {Kind::Text, text, 1000, {}}; }
        static Step binary(const QByteArray &bytes) { return {Kind::Binary, bytes, 1000, {}}; }
        static Step authOk(const QByteArray &extraMembers = {});
        // A close frame with this code (any number the wire can carry).
        static Step close(int code, const QString &reason = {}) { return {Kind::Close, {}, code, reason}; }
        // Abort the TCP connection: no close frame.
        static Step drop() { return {Kind::Drop, {}, 0, {}}; }
        // A WebSocket ping (the control frame, not a "ping" message).
        static Step ping(const QByteArray &payload = {}) { return {Kind::Ping, payload, 0, {}}; }
    };
    // The answer to the first frame of the next socket that sends one; each call
    // scripts one more socket, in order. An empty list stays silent.
    void queueHelloReply(const QList<Step> &steps);
    // Decides the answer from the first frame instead (a scripted answer still
    // comes first); an empty function goes back to the HelloAnswer.
    void setHelloReplier(std::function<QList<Step>(const QByteArray &firstFrame)> replier);
    // Runs the steps on the newest socket now.
    void perform(const QList<Step> &steps);

    // Number of sockets accepted so far.
    int connectionCount() const;
    bool isConnected() const; // a socket is open now
    void sendText(const QByteArray &text);    // to the newest socket
    void sendBinary(const QByteArray &bytes); // to the newest socket
    void close(int code, const QString &reason = {}); // close frame on the newest socket
    void drop();                                      // abort the TCP connection, no close frame
    // Refuse further connections by closing each right after accepting it with `code`
    // (0: abort without a close frame); -1 accepts again.
    void setRejectWith(int code);

    // Every text frame received from the app, in order, over all sockets.
    QList<QByteArray> receivedFrames() const;
    // The ones of a given "type".
    QList<QJsonObject> received(const QString &type) const;
    // The text frames received on one socket (0 is the first accepted).
    QList<QByteArray> framesOf(int connection) const;
    // The "type" of every frame received, in order, over all sockets.
    QStringList receivedTypes() const;
    // The close code the app sent on a socket; nothing while it sent no close frame.
    std::optional<int> appCloseCode(int connection) const;
    // WebSocket pongs received, over all sockets.
    int pongCount() const;
    // The URL the app asked for when it opened a socket.
    QUrl requestUrl(int connection) const;
    // Forgets every recorded frame (the sockets stay).
    void clearReceived();

signals:
    void frameReceived(const QByteArray &text);
    void connected();
    void disconnected();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The run_id of every test_result the bench received, in order.
inline QList<int> resultNumbers(const TestBench &bench)
{
    QList<int> numbers;
    for (const QJsonObject &frame : bench.received(QStringLiteral("test_result")))
        numbers.append(frame.value(QStringLiteral("run_id")).toInt());
    return numbers;
}
