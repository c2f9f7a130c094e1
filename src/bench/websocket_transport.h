#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// A failure of the socket, thrown by send() and receive(). It carries no meaning of
// its own: the connection decides from its state and from closeCode().
class TransportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One WebSocket of one connection attempt, used on the GUI thread only. It is never
// reopened; the connection makes a new one for every attempt. Shared by the tasks of
// an attempt (receive loop, flush, timers), any of which may close it.
class WebSocketTransport
{
public:
    virtual ~WebSocketTransport() = default;

    // Sends the text as one text message; completes once the message has left, and
    // throws TransportError when the socket fails or closes first.
    virtual QCoro::Task<> send(QString text) = 0;
    // The next message as text; throws TransportError when the socket ended.
    virtual QCoro::Task<QString> receive() = 0;
    // Closes from this side with 1000 and no reason; a waiting send() or receive()
    // fails at once. Calling it again does nothing more.
    virtual void close() = 0;
    // The close code the peer sent; nothing after close() from this side; 0 while no
    // close frame arrived (for example when the network dropped).
    virtual std::optional<int> closeCode() const = 0;
};

// Makes the transport of one attempt for a socket URL.
using TransportFactory = std::function<std::shared_ptr<WebSocketTransport>(const QUrl &socketURL)>;
