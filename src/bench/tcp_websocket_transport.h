#pragma once

#include "bench/async_wait.h"
#include "bench/websocket_transport.h"

#include <QByteArray>
#include <QPointer>

#include <chrono>
#include <deque>
#include <memory>

class QObject;
class QTcpSocket;

// The transport: a WebSocket client (RFC 6455) over a QTcpSocket, or a QSslSocket for
// "wss" with the system's trust and TLS errors never ignored, through the proxy the
// system names for web requests of the same kind. The handshake starts as
// soon as the transport is made; the authentication travels in the first message, not
// in the handshake.
//
// QWebSocket is not used because it cannot say which close code the bench sent: it
// reports 1000 when no close frame arrived at all, and turns every code from 1012 to
// 2999 into 1002, so that a bench restarting (1012) would look like a rejection.
class TcpWebSocketTransport final : public WebSocketTransport,
                                    public std::enable_shared_from_this<TcpWebSocketTransport>
{
public:
    // The largest message accepted from the bench: 4 MiB. A larger one breaks the link.
    static constexpr qint64 maxMessageSize = 4 * 1024 * 1024;
    // How long the opening handshake may take, as the platform's request time-out.
    static constexpr std::chrono::milliseconds defaultHandshakeTimeout{60000};

    // Starts connecting at once; never fails itself (a failure shows in the first call).
    static std::shared_ptr<TcpWebSocketTransport> open(
        const QUrl &socketURL, std::chrono::milliseconds handshakeTimeout = defaultHandshakeTimeout);
    ~TcpWebSocketTransport() override;

    QCoro::Task<> send(QString text) override;
    // Text messages come unchanged; binary ones are read as UTF-8, every ill-formed
    // sequence becoming U+FFFD.
    QCoro::Task<QString> receive() override;
    void close() override;
    std::optional<int> closeCode() const override;

private:
    TcpWebSocketTransport();
    void start(const QUrl &socketURL, std::chrono::milliseconds handshakeTimeout);
    void sendHandshake();
    void readIncoming();
    bool readHandshake();
    // Reads one whole frame from the buffer; false when more bytes are needed or the
    // stream has ended.
    bool readFrame();
    void deliver();
    void writeFrame(quint8 opcode, const QByteArray &payload);
    // Breaks the stream for a fault of the peer's data, with that close code.
    void fail(int closeCode);
    void end();
    bool failed() const { return m_ended || m_closedByUs; }
    bool hasUnsentBytes() const;

    std::unique_ptr<QObject> m_context; // receiver of every connection made here
    QPointer<QTcpSocket> m_socket;
    QUrl m_url;
    QByteArray m_key;
    QByteArray m_buffer;
    bool m_inMessage = false;
    bool m_messageIsText = false;
    QByteArray m_message;
    std::deque<QString> m_messages;
    bool m_open = false;
    bool m_ended = false;
    bool m_closedByUs = false;
    bool m_closeSent = false;
    std::optional<int> m_peerCloseCode;
    WakeUp m_changed;
};
