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

class QHttpServer;
class QWebSocket;
class QWebSocketServer;

// A real bench on 127.0.0.1 for tests: the claim endpoint over HTTP and the
// WebSocket "/v1/ws/mac", both on one port, scripted by the test frame by frame.
class TestBench final : public QObject
{
    Q_OBJECT

public:
    explicit TestBench(QObject *parent = nullptr);
    ~TestBench() override;

    // http://127.0.0.1:<port> (no trailing slash): the base URL to hand the app.
    QUrl baseUrl() const;

    // --- claim endpoint: POST /v1/mac-diagnosis/claim ---
    struct ClaimReply {
        int status = 200;
        QByteArray body;            // sent as application/json
        int delayMs = 0;            // wait before answering
        bool dropConnection = false; // close the socket without answering
    };
    void setClaimReply(ClaimReply reply);
    // Every claim body received, in order.
    QList<QByteArray> claimRequests() const;

    // --- WebSocket ---
    enum class HelloAnswer {
        AuthOk,     // {"type":"auth_ok"}
        Silent,     // answer nothing
        Custom,     // send helloReplyText
    };
    void setHelloAnswer(HelloAnswer answer, const QByteArray &customText = {});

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

signals:
    void frameReceived(const QByteArray &text);
    void connected();
    void disconnected();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
