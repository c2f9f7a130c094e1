#include "bench/tcp_websocket_transport.h"

#include "core/tool_text.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

enum Opcode : quint8 {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

enum CloseCode : int {
    NormalClosure = 1000,
    ProtocolError = 1002,
    InvalidPayload = 1007,
    MessageTooBig = 1009,
};

// The largest handshake answer read before giving up on it.
constexpr qsizetype maxHandshakeSize = 16 * 1024;

QByteArray closePayload(int code)
{
    QByteArray payload(2, Qt::Uninitialized);
    qToBigEndian(quint16(code), payload.data());
    return payload;
}

QByteArray acceptKey(const QByteArray &key)
{
    return QCryptographicHash::hash(key + QByteArrayLiteral("258EAFA5-E914-47DA-95CA-C5AB0DC85B11"),
                                    QCryptographicHash::Sha1)
        .toBase64();
}

bool hasToken(const QByteArray &list, const QByteArray &token)
{
    for (const QByteArray &item : list.split(','))
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TcpWebSocketTransport::TcpWebSocketTransport() : m_context(std::make_unique<QObject>()) {}

TcpWebSocketTransport::~TcpWebSocketTransport()
{
    // Destroying the context drops every connection and timer made here.
    m_context.reset();
    if (m_socket)
        m_socket->deleteLater();
}

std::shared_ptr<TcpWebSocketTransport> TcpWebSocketTransport::open(const QUrl &socketURL,
                                                                   std::chrono::milliseconds handshakeTimeout)
{
    std::shared_ptr<TcpWebSocketTransport> transport(new TcpWebSocketTransport());
    transport->start(socketURL, handshakeTimeout);
    return transport;
}

void TcpWebSocketTransport::start(const QUrl &socketURL, std::chrono::milliseconds handshakeTimeout)
{
    m_url = socketURL;
    const bool secure = socketURL.scheme() == QLatin1String("wss");
    if (!socketURL.isValid() || socketURL.host().isEmpty()
        || (!secure && socketURL.scheme() != QLatin1String("ws"))) {
        finish();
        return;
    }

    QObject *context = m_context.get();
    QSslSocket *sslSocket = secure ? new QSslSocket() : nullptr;
    m_socket = sslSocket ? sslSocket : new QTcpSocket();

    // Reading stops while maxWaitingMessages wait; the socket then buffers this much.
    m_socket->setReadBufferSize(socketReadBufferSize);
    QObject::connect(m_socket, &QIODevice::readyRead, context, [this] { handleSocket([this] { readIncoming(); }); });
    QObject::connect(m_socket, &QIODevice::bytesWritten, context,
                     [this] { handleSocket([this] { noteBytesWritten(); }); });
    // What arrived before the end is still read (a close frame among it included).
    QObject::connect(m_socket, &QAbstractSocket::disconnected, context, [this] {
        handleSocket([this] {
            readIncoming();
            finish();
        });
    });
    // What arrived before the failure is read first: a handshake's answer, messages
    // and a close frame that came with the end of the stream are not lost.
    QObject::connect(m_socket, &QAbstractSocket::errorOccurred, context, [this](QAbstractSocket::SocketError) {
        handleSocket([this] {
            readIncoming();
            if (!m_open && m_socket)
                m_socket->abort();
            finish();
        });
    });
    if (sslSocket) {
        // TLS errors are never ignored: the handshake fails and so does the link.
        QObject::connect(sslSocket, &QSslSocket::encrypted, context, [this] { sendHandshake(); });
        QObject::connect(sslSocket, &QSslSocket::encryptedBytesWritten, context,
                         [this] { handleSocket([this] { noteBytesWritten(); }); });
    } else {
        QObject::connect(m_socket, &QAbstractSocket::connected, context, [this] { sendHandshake(); });
    }
    QTimer::singleShot(handshakeTimeout, context, [this] {
        handleSocket([this] {
            if (!m_open && !failed())
                fail(0);
        });
    });

    // The proxy of the system is asked as for a web request of the same kind: an https
    // or http proxy configured for the web then carries the link as well.
    m_socket->setProtocolTag(secure ? QStringLiteral("https") : QStringLiteral("http"));
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    if (sslSocket)
        sslSocket->connectToHostEncrypted(socketURL.host(), quint16(socketURL.port(443)));
    else
        m_socket->connectToHost(socketURL.host(), quint16(socketURL.port(80)));
}

void TcpWebSocketTransport::sendHandshake()
{
    if (!m_socket || failed())
        return;
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    m_key = nonce.toBase64();

    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());

    write("GET " + target + " HTTP/1.1\r\n"
                    "Host: " + host + "\r\n"
                    "Upgrade: websocket\r\n"
                    "Connection: Upgrade\r\n"
                    "Sec-WebSocket-Key: " + m_key + "\r\n"
                    "Sec-WebSocket-Version: 13\r\n"
                    "\r\n");
}

void TcpWebSocketTransport::readIncoming()
{
    while (m_socket && !readingStopped() && qsizetype(m_messages.size()) < maxWaitingMessages) {
        if (m_open ? readFrame() : readHandshake())
            continue;
        if (readingStopped() || m_socket->bytesAvailable() <= 0)
            return;
        m_buffer.remove(0, std::exchange(m_readAt, 0));
        m_buffer += m_socket->readAll();
    }
}

bool TcpWebSocketTransport::readHandshake()
{
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n", m_readAt);
    if (headerEnd < 0) {
        if (m_buffer.size() - m_readAt > maxHandshakeSize)
            fail(0);
        return false;
    }
    const QList<QByteArray> lines = m_buffer.sliced(m_readAt, headerEnd - m_readAt).split('\n');
    m_readAt = headerEnd + 4;

    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    bool ok = status.size() >= 2 && status.at(0).startsWith("HTTP/1.") && status.at(1) == "101";
    QByteArray upgrade, connection, accept, extensions, protocol;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "upgrade")
            upgrade = value;
        else if (name == "connection")
            connection += (connection.isEmpty() ? "" : ",") + value;
        else if (name == "sec-websocket-accept")
            accept = value;
        else if (name == "sec-websocket-extensions")
            extensions = value;
        else if (name == "sec-websocket-protocol")
            protocol = value;
    }
    ok = ok && upgrade.compare("websocket", Qt::CaseInsensitive) == 0 && hasToken(connection, "upgrade")
        && accept == acceptKey(m_key) && extensions.isEmpty() && protocol.isEmpty();
    if (!ok) {
        fail(0);
        return false;
    }
    m_open = true;
    wake(m_writable);
    return true;
}

bool TcpWebSocketTransport::readFrame()
{
    const qsizetype available = m_buffer.size() - m_readAt;
    if (readingStopped() || available < 2)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData() + m_readAt);
    const bool final = bytes[0] & 0x80;
    const quint8 opcode = bytes[0] & 0x0f;
    quint64 length = bytes[1] & 0x7f;
    qsizetype headerSize = 2;
    if (length == 126) {
        if (available < 4)
            return false;
        length = qFromBigEndian<quint16>(bytes + 2);
        headerSize = 4;
    } else if (length == 127) {
        if (available < 10)
            return false;
        length = qFromBigEndian<quint64>(bytes + 2);
        headerSize = 10;
    }

    // Reserved bits without an extension, a masked frame from a server, and control
    // frames that are split or long all break the protocol.
    const bool control = opcode & 0x8;
    bool valid = !(bytes[0] & 0x70) && !(bytes[1] & 0x80) && (length >> 63) == 0;
    if (control)
        valid = valid && final && length <= 125 && (opcode == Close || opcode == Ping || opcode == Pong);
    else if (opcode == Continuation)
        valid = valid && m_inMessage;
    else
        valid = valid && !m_inMessage && (opcode == Text || opcode == Binary);
    if (!valid) {
        fail(ProtocolError);
        return false;
    }
    if (!control && quint64(m_message.size()) + length > quint64(maxMessageSize)) {
        fail(MessageTooBig);
        return false;
    }
    if (quint64(available - headerSize) < length)
        return false;

    const QByteArray payload = m_buffer.sliced(m_readAt + headerSize, qsizetype(length));
    m_readAt += headerSize + qsizetype(length);

    switch (opcode) {
    case Text:
    case Binary:
        m_inMessage = true;
        m_messageIsText = opcode == Text;
        m_message = payload;
        break;
    case Continuation:
        m_message += payload;
        break;
    case Ping:
        if (!m_closeSent)
            writeFrame(Pong, payload);
        return true;
    case Pong:
        return true;
    case Close:
        // The code the bench sent; a close frame without one counts as no code.
        m_peerCloseCode = payload.size() >= 2 ? int(qFromBigEndian<quint16>(payload.constData())) : 0;
        if (!m_closeSent) {
            writeFrame(Close, payload.left(2));
            m_closeSent = true;
        }
        if (m_socket)
            m_socket->disconnectFromHost();
        finish();
        return false;
    }
    if (final)
        deliver();
    return !readingStopped();
}

void TcpWebSocketTransport::deliver()
{
    m_inMessage = false;
    const QByteArray message = std::exchange(m_message, {});
    // A text message must be valid UTF-8; a binary one is read as the same text
    // would be, with every ill-formed sequence as U+FFFD.
    if (m_messageIsText && !message.isValidUtf8()) {
        fail(InvalidPayload);
        return;
    }
    m_messages.push_back(decodeUtf8Lossy(message));
    wake(m_readable);
}

void TcpWebSocketTransport::appendFrame(QByteArray &out, quint8 opcode, QByteArrayView payload, quint32 mask)
{
    const qsizetype size = payload.size();
    out.append(char(0x80 | opcode));
    if (size < 126) {
        out.append(char(0x80 | size));
    } else if (size <= 0xffff) {
        out.append(char(0x80 | 126));
        char length[2];
        qToBigEndian(quint16(size), length);
        out.append(length, 2);
    } else {
        out.append(char(0x80 | 127));
        char length[8];
        qToBigEndian(quint64(size), length);
        out.append(length, 8);
    }
    char key[4];
    qToBigEndian(mask, key);
    out.append(key, 4);
    const qsizetype start = out.size();
    out.resize(start + size);
    char *masked = out.data() + start;
    const char *in = payload.data();
    for (qsizetype i = 0; i < size; ++i)
        masked[i] = char(in[i] ^ key[i & 3]);
}

void TcpWebSocketTransport::writeFrame(quint8 opcode, const QByteArray &payload)
{
    // Every frame from a client is masked with an unpredictable key.
    QByteArray frame;
    frame.reserve(14 + payload.size());
    appendFrame(frame, opcode, payload, QRandomGenerator::system()->generate());
    write(frame);
}

void TcpWebSocketTransport::write(const QByteArray &bytes)
{
    // Frames read after the socket has ended (a ping, a close) get no answer.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(bytes);
    m_bytesQueued += bytes.size();
}

void TcpWebSocketTransport::noteBytesWritten()
{
    if (!m_socket || failed())
        return;
    // Over TLS a byte has left once it is encrypted and no encrypted byte waits.
    const auto *sslSocket = qobject_cast<const QSslSocket *>(m_socket.data());
    if (sslSocket && sslSocket->encryptedBytesToWrite() > 0)
        return;
    m_bytesSent = m_bytesQueued - m_socket->bytesToWrite();
    wake(m_writable);
}

void TcpWebSocketTransport::fail(int closeCode)
{
    // Stop reading before the socket is touched: aborting it reports the end at once.
    m_broken = true;
    m_buffer.clear();
    m_readAt = 0;
    if (m_socket) {
        if (closeCode != 0 && m_open && !m_closeSent && m_socket->state() == QAbstractSocket::ConnectedState) {
            writeFrame(Close, closePayload(closeCode));
            m_closeSent = true;
            m_socket->disconnectFromHost();
        } else {
            m_socket->abort();
        }
    }
    finish();
}

void TcpWebSocketTransport::finish()
{
    m_ended = true;
    wake(m_readable);
    wake(m_writable);
}

template<typename Handle>
void TcpWebSocketTransport::handleSocket(Handle handle)
{
    // A woken coroutine may drop the last owner of the transport: it stays until
    // this report has been handled.
    const auto self = shared_from_this();
    ++m_handlingSocket;
    handle();
    if (--m_handlingSocket > 0)
        return;
    // The transport has taken in all the socket reported: what waits for it goes on
    // now. A coroutine woken here may use the transport again (send, close), which is
    // what a socket's own signal handlers may do.
    if (std::exchange(m_wakeReadable, false))
        m_readable.notifyNow();
    if (std::exchange(m_wakeWritable, false))
        m_writable.notifyNow();
}

void TcpWebSocketTransport::wake(WakeUp &wakeUp)
{
    if (m_handlingSocket == 0) {
        wakeUp.notify();
        return;
    }
    (&wakeUp == &m_readable ? m_wakeReadable : m_wakeWritable) = true;
}

QCoro::Task<> TcpWebSocketTransport::sendMessages(QList<QByteArray> messages)
{
    const auto self = shared_from_this();
    while (!m_open && !failed())
        co_await m_writable.wait(m_abandoned.get_token());
    if (failed() || m_closeSent)
        throw TransportError("the socket is closed");

    // Every frame from a client is masked with an unpredictable key: one draw of the
    // system's generator gives the keys of all of them.
    std::vector<quint32> masks(size_t(messages.size()));
    QRandomGenerator::system()->generate(masks.begin(), masks.end());
    qsizetype frameBytes = 0;
    for (const QByteArray &message : messages)
        frameBytes += 14 + message.size();
    QByteArray frames;
    frames.reserve(frameBytes);
    // Where each message ends in the stream of bytes handed to the socket.
    std::vector<qint64> ends;
    ends.reserve(size_t(messages.size()));
    for (qsizetype i = 0; i < messages.size(); ++i) {
        appendFrame(frames, Text, messages.at(i), masks[size_t(i)]);
        ends.push_back(m_bytesQueued + frames.size());
    }
    write(frames);
    // Handed to the system now rather than at the next turn of the event loop: what
    // it takes has left this process, whatever becomes of the process next. What the
    // socket reports meanwhile wakes the other waiting coroutines from the event
    // loop, never inside this send.
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        ++m_handlingSocket;
        m_socket->flush();
        noteBytesWritten();
        --m_handlingSocket;
        if (std::exchange(m_wakeReadable, false))
            m_readable.notify();
        if (std::exchange(m_wakeWritable, false))
            m_writable.notify();
    }

    for (;;) {
        const auto sent = qsizetype(std::upper_bound(ends.begin(), ends.end(), m_bytesSent) - ends.begin());
        if (sent == messages.size())
            co_return;
        if (failed())
            throw TransportError("the socket closed before every message left", sent);
        co_await m_writable.wait(m_abandoned.get_token());
    }
}

QCoro::Task<QString> TcpWebSocketTransport::receive()
{
    const auto self = shared_from_this();
    for (;;) {
        if (m_closedByUs)
            throw TransportError("the socket was closed");
        if (!m_messages.empty()) {
            const bool wasFull = qsizetype(m_messages.size()) >= maxWaitingMessages;
            QString message = std::move(m_messages.front());
            m_messages.pop_front();
            // Room again: go on with what the socket holds.
            if (wasFull)
                readIncoming();
            co_return message;
        }
        if (m_ended)
            throw TransportError("the socket ended");
        co_await m_readable.wait(m_abandoned.get_token());
    }
}

void TcpWebSocketTransport::close()
{
    if (!m_closedByUs && m_socket) {
        if (m_open && !m_closeSent && !m_ended && m_socket->state() == QAbstractSocket::ConnectedState) {
            writeFrame(Close, closePayload(NormalClosure));
            m_closeSent = true;
            m_socket->disconnectFromHost();
        } else {
            m_socket->abort();
        }
    }
    m_closedByUs = true;
    m_readable.notify();
    m_writable.notify();
}

void TcpWebSocketTransport::abandon()
{
    close();
    m_abandoned.request_stop();
}

std::optional<int> TcpWebSocketTransport::closeCode() const
{
    if (m_closedByUs)
        return std::nullopt;
    return m_peerCloseCode.value_or(0);
}
