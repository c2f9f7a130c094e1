#include "bench/tcp_websocket_transport.h"

#include "system/tool_text.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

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
        end();
        return;
    }

    QObject *context = m_context.get();
    QSslSocket *sslSocket = secure ? new QSslSocket() : nullptr;
    m_socket = sslSocket ? sslSocket : new QTcpSocket();

    QObject::connect(m_socket, &QIODevice::readyRead, context, [this] { readIncoming(); });
    QObject::connect(m_socket, &QIODevice::bytesWritten, context, [this] { m_changed.notify(); });
    QObject::connect(m_socket, &QAbstractSocket::disconnected, context, [this] { end(); });
    QObject::connect(m_socket, &QAbstractSocket::errorOccurred, context, [this](QAbstractSocket::SocketError) {
        if (!m_open && m_socket)
            m_socket->abort();
        end();
    });
    if (sslSocket) {
        // TLS errors are never ignored: the handshake fails and so does the link.
        QObject::connect(sslSocket, &QSslSocket::encrypted, context, [this] { sendHandshake(); });
        QObject::connect(sslSocket, &QSslSocket::encryptedBytesWritten, context, [this] { m_changed.notify(); });
    } else {
        QObject::connect(m_socket, &QAbstractSocket::connected, context, [this] { sendHandshake(); });
    }
    QTimer::singleShot(handshakeTimeout, context, [this] {
        if (!m_open && !failed()) {
            if (m_socket)
                m_socket->abort();
            end();
        }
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

    m_socket->write("GET " + target + " HTTP/1.1\r\n"
                    "Host: " + host + "\r\n"
                    "Upgrade: websocket\r\n"
                    "Connection: Upgrade\r\n"
                    "Sec-WebSocket-Key: " + m_key + "\r\n"
                    "Sec-WebSocket-Version: 13\r\n"
                    "\r\n");
}

void TcpWebSocketTransport::readIncoming()
{
    if (!m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (failed() || m_peerCloseCode)
        return;
    m_buffer += bytes;
    if (!m_open && !readHandshake())
        return;
    while (readFrame()) {
    }
}

bool TcpWebSocketTransport::readHandshake()
{
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (m_buffer.size() > maxHandshakeSize)
            fail(0);
        return false;
    }
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    m_buffer.remove(0, headerEnd + 4);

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
    m_changed.notify();
    return true;
}

bool TcpWebSocketTransport::readFrame()
{
    if (failed() || m_peerCloseCode || m_buffer.size() < 2)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData());
    const bool final = bytes[0] & 0x80;
    const quint8 opcode = bytes[0] & 0x0f;
    quint64 length = bytes[1] & 0x7f;
    qsizetype headerSize = 2;
    if (length == 126) {
        if (m_buffer.size() < 4)
            return false;
        length = qFromBigEndian<quint16>(bytes + 2);
        headerSize = 4;
    } else if (length == 127) {
        if (m_buffer.size() < 10)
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
    if (quint64(m_buffer.size() - headerSize) < length)
        return false;

    const QByteArray payload = m_buffer.mid(headerSize, qsizetype(length));
    m_buffer.remove(0, headerSize + qsizetype(length));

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
        end();
        return false;
    }
    if (final)
        deliver();
    return !failed();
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
    QString text = decodeUtf8Lossy(message);
    m_messages.push_back(std::move(text));
    m_changed.notify();
}

void TcpWebSocketTransport::writeFrame(quint8 opcode, const QByteArray &payload)
{
    if (!m_socket)
        return;
    const qsizetype size = payload.size();
    QByteArray frame;
    frame.reserve(14 + size);
    frame.append(char(0x80 | opcode));
    if (size < 126) {
        frame.append(char(0x80 | size));
    } else if (size <= 0xffff) {
        frame.append(char(0x80 | 126));
        char length[2];
        qToBigEndian(quint16(size), length);
        frame.append(length, 2);
    } else {
        frame.append(char(0x80 | 127));
        char length[8];
        qToBigEndian(quint64(size), length);
        frame.append(length, 8);
    }
    // Every frame from a client is masked with an unpredictable key.
    char mask[4];
    qToBigEndian(QRandomGenerator::system()->generate(), mask);
    frame.append(mask, 4);
    const qsizetype start = frame.size();
    frame.resize(start + size);
    char *out = frame.data() + start;
    const char *in = payload.constData();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(in[i] ^ mask[i % 4]);
    m_socket->write(frame);
}

void TcpWebSocketTransport::fail(int closeCode)
{
    if (m_socket) {
        if (closeCode != 0 && m_open && !m_closeSent && m_socket->state() == QAbstractSocket::ConnectedState) {
            writeFrame(Close, closePayload(closeCode));
            m_closeSent = true;
            m_socket->disconnectFromHost();
        } else {
            m_socket->abort();
        }
    }
    end();
}

void TcpWebSocketTransport::end()
{
    m_ended = true;
    m_buffer.clear();
    m_changed.notify();
}

bool TcpWebSocketTransport::hasUnsentBytes() const
{
    if (!m_socket)
        return false;
    if (m_socket->bytesToWrite() > 0)
        return true;
    const auto *sslSocket = qobject_cast<const QSslSocket *>(m_socket.data());
    return sslSocket && sslSocket->encryptedBytesToWrite() > 0;
}

QCoro::Task<> TcpWebSocketTransport::send(QString text)
{
    const auto self = shared_from_this();
    while (!m_open && !failed())
        co_await m_changed.wait();
    if (failed() || m_closeSent)
        throw TransportError("the socket is closed");
    writeFrame(Text, text.toUtf8());
    for (;;) {
        if (failed())
            throw TransportError("the socket closed before the message left");
        if (!hasUnsentBytes())
            co_return;
        co_await m_changed.wait();
    }
}

QCoro::Task<QString> TcpWebSocketTransport::receive()
{
    const auto self = shared_from_this();
    for (;;) {
        if (m_closedByUs)
            throw TransportError("the socket was closed");
        if (!m_messages.empty()) {
            QString message = std::move(m_messages.front());
            m_messages.pop_front();
            co_return message;
        }
        if (m_ended)
            throw TransportError("the socket ended");
        co_await m_changed.wait();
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
    m_changed.notify();
}

std::optional<int> TcpWebSocketTransport::closeCode() const
{
    if (m_closedByUs)
        return std::nullopt;
    return m_peerCloseCode.value_or(0);
}
