#pragma once

#include "bench/websocket_transport.h"
#include "core/async_wait.h"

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
    // How many received messages may wait for receive(). While that many wait, the
    // socket is not read: its own buffer fills up to socketReadBufferSize, and then
    // TCP holds the bench back until the messages are taken.
    static constexpr qsizetype maxWaitingMessages = 16;
    static constexpr qint64 socketReadBufferSize = 256 * 1024;
    // How long the opening handshake may take, as the platform's request time-out.
    static constexpr std::chrono::milliseconds defaultHandshakeTimeout{60000};

    // Starts connecting at once; never fails itself (a failure shows in the first call).
    static std::shared_ptr<TcpWebSocketTransport> open(
        const QUrl &socketURL, std::chrono::milliseconds handshakeTimeout = defaultHandshakeTimeout);
    ~TcpWebSocketTransport() override;

    // The frames of all the messages go to the socket in one write, handed to the
    // system at once; a message has left once the socket has written its last byte
    // (and, over TLS, encrypted it and written that too). When the system takes them
    // all, the send completes without waiting for the event loop.
    QCoro::Task<> sendMessages(QList<QByteArray> messages) override;
    // Text messages come unchanged; binary ones are read as UTF-8, every ill-formed
    // sequence becoming U+FFFD. Messages that arrived before the socket ended are
    // all handed out before the end is.
    QCoro::Task<QString> receive() override;
    void close() override;
    void abandon() override;
    std::optional<int> closeCode() const override;

private:
    TcpWebSocketTransport();
    void start(const QUrl &socketURL, std::chrono::milliseconds handshakeTimeout);
    void sendHandshake();
    // Takes in what the socket has received, frame by frame, until the bytes run out
    // or maxWaitingMessages wait.
    void readIncoming();
    bool readHandshake();
    // Takes one whole frame from the buffer; false when more bytes are needed or
    // nothing more may be read.
    bool readFrame();
    void deliver();
    // Appends one masked client frame to `out`.
    static void appendFrame(QByteArray &out, quint8 opcode, QByteArrayView payload, quint32 mask);
    void writeFrame(quint8 opcode, const QByteArray &payload);
    void write(const QByteArray &bytes);
    void noteBytesWritten();
    // Runs one report of the socket (or of the handshake timer); the coroutines it
    // woke go on at its end, inside the same turn of the event loop.
    template<typename Handle>
    void handleSocket(Handle handle);
    // Wakes the coroutines waiting on `wakeUp`: at the end of the socket report
    // being handled, or from the event loop outside one.
    void wake(WakeUp &wakeUp);
    // Breaks the stream for a fault of the peer's data, with that close code; what
    // was received and not yet read is dropped.
    void fail(int closeCode);
    // Nothing more will come from the socket.
    void finish();
    bool failed() const { return m_ended || m_closedByUs; }
    bool readingStopped() const { return m_broken || m_closedByUs || m_peerCloseCode.has_value(); }

    std::unique_ptr<QObject> m_context; // receiver of every connection made here
    QPointer<QTcpSocket> m_socket;
    QUrl m_url;
    QByteArray m_key;
    // Received bytes not yet read into frames start at m_readAt.
    QByteArray m_buffer;
    qsizetype m_readAt = 0;
    bool m_inMessage = false;
    bool m_messageIsText = false;
    QByteArray m_message;
    std::deque<QString> m_messages;
    // Bytes handed to the socket, and of those the ones it has written out.
    qint64 m_bytesQueued = 0;
    qint64 m_bytesSent = 0;
    bool m_open = false;
    bool m_ended = false;
    bool m_broken = false;
    bool m_closedByUs = false;
    bool m_closeSent = false;
    std::optional<int> m_peerCloseCode;
    WakeUp m_readable; // a message arrived, or the socket ended
    WakeUp m_writable; // the socket opened, wrote bytes, or ended
    int m_handlingSocket = 0; // nested socket reports being handled now
    bool m_wakeReadable = false; // woken by the report being handled
    bool m_wakeWritable = false;
    std::stop_source m_abandoned; // ends both waits at once
};
