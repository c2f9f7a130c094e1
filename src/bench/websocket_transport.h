#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// A failure of the socket, thrown by sendMessages() and receive(). It carries no
// meaning of its own: the connection decides from its state and from closeCode().
class TransportError : public std::runtime_error
{
public:
    explicit TransportError(const std::string &what, qsizetype messagesSent = 0)
        : std::runtime_error(what), m_messagesSent(messagesSent)
    {
    }

    // Of the messages handed to the failed sendMessages(), how many had left
    // completely, from the first; 0 for every other failure.
    qsizetype messagesSent() const { return m_messagesSent; }

private:
    qsizetype m_messagesSent;
};

// One WebSocket of one connection attempt, used on the GUI thread only. It is never
// reopened; the connection makes a new one for every attempt. Shared by the tasks of
// an attempt (receive loop, flush, timers), any of which may close it.
class WebSocketTransport
{
public:
    virtual ~WebSocketTransport() = default;

    // Sends each message, in order, as one text message made of those UTF-8 bytes, all
    // in one go; completes once every one has left. Throws TransportError when the
    // socket fails or closes first, saying how many had left by then.
    virtual QCoro::Task<> sendMessages(QList<QByteArray> messages) = 0;
    // One message, as above.
    QCoro::Task<> send(QByteArray message) { return sendMessages({std::move(message)}); }
    // The next message as text; throws TransportError when the socket ended.
    virtual QCoro::Task<QString> receive() = 0;
    // Closes from this side with 1000 and no reason; a waiting send or receive()
    // fails at once. Calling it again does nothing more.
    virtual void close() = 0;
    // Closes as close() does, for an owner that is going away: a waiting send or
    // receive() fails inside this call rather than from the event loop. The default
    // only closes, for transports that have nothing more to end.
    virtual void abandon() { close(); }
    // The close code the peer sent; nothing after close() from this side; 0 while no
    // close frame arrived (for example when the network dropped).
    virtual std::optional<int> closeCode() const = 0;
};

// Makes the transport of one attempt for a socket URL.
using TransportFactory = std::function<std::shared_ptr<WebSocketTransport>(const QUrl &socketURL)>;
