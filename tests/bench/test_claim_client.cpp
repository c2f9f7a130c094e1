/*
 * Checks the claim of a diagnosis over real local sockets: what the client sends, how it turns
 * each answer or failure into a ClaimResult, and when it gives up. Most tests load a reply into
 * the bench, run one claim to its end and compare the result; those that need odd traffic start
 * their own server and point VELMYR_BASE_URL at it before claiming. That variable, the application
 * version and the default TLS configuration are shared by the whole process, so a test that
 * changes one relies on init(), cleanup() or its own restoring step. The remaining tests call the
 * plain helpers for messages, shop codes and dates directly, without a request.
 */
#include "bench/claim_client.h"

#include "support/test_bench.h"

#include "build_config.h"

#include <QCoreApplication>
#include <QTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;

// Registered so that QVariant, and with it the columns of the data tables, can hold these types.
// It has to stand at global scope and before the first addColumn or QFETCH that names them.
Q_DECLARE_METATYPE(ClaimResult)
Q_DECLARE_METATYPE(ClaimError)

namespace {

// `expiresAtJson` goes in as raw JSON, so a string needs its own quotes and a bare 1740823200
// becomes a number. `extra` lands right after it and must begin with a comma. The three fixed
// values are the ones claimedSession() expects back.
QByteArray answer(const QByteArray &expiresAtJson, const QByteArray &extra = {})
{
    return "{\"diagnosis_id\":\"d-9\",\"token\":\"tok-9\",\"store_name\":\"Officina Bianchi\",\"expires_at\":"
        + expiresAtJson + extra + '}';
}

// `json` followed by blanks up to `size` bytes.
QByteArray padded(const QByteArray &json, qsizetype size)
{
    // JSON allows blanks after the value, so the padding changes the size and not the meaning.
    // `size` should be at least the length of `json`: a smaller one adds nothing and cuts nothing.
    return json + QByteArray(size - json.size(), ' ');
}

// An HTTP server on 127.0.0.1 that answers every request with `head` and then
// `body`, one `chunk` of bytes every `interval`, and closes the connection; an
// endless one follows `body` with blanks for as long as the client listens.
class TricklingServer : public QObject
{
public:
    // Listening starts here, so baseUrl() has its port as soon as the object exists. The replies
    // are driven by timers on the caller's event loop, which must therefore keep turning while a
    // claim runs.
    TricklingServer(QByteArray head, QByteArray body, qsizetype chunk, std::chrono::milliseconds interval,
                    bool endless = false)
        : m_head(std::move(head)), m_body(std::move(body)), m_chunk(chunk), m_interval(interval),
          m_endless(endless)
    {
        // With no port given the system picks a free one, so tests running side by side don't
        // collide.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                // The head may arrive in pieces, so the bytes are gathered until its closing blank
                // line shows up. The request's body can still trigger readyRead after that; the
                // property keeps those later signals from starting a second answer on the same
                // socket.
                if (!m_request.contains("\r\n\r\n") || socket->property("answering").toBool())
                    return;
                socket->setProperty("answering", true);
                socket->write(m_head);
                // The socket owns the timer, so the two are destroyed together and no tick can
                // reach a deleted socket.
                auto *timer = new QTimer(socket);
                connect(socket, &QTcpSocket::disconnected, timer, &QTimer::stop);
                // `sent` lives inside the mutable lambda and keeps its value from one tick to the
                // next, separately for each connection.
                connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent = qsizetype(0)]() mutable {
                    // The closing comes one tick after the last chunk: with 106 bytes sent one at
                    // a time, ticks 1 to 106 write and tick 107 disconnects.
                    if (sent >= m_body.size() && !m_endless) {
                        timer->stop();
                        socket->disconnectFromHost();
                        return;
                    }
                    // No more than a chunk waits in our buffer, however slowly the client reads.
                    if (socket->bytesToWrite() > m_chunk)
                        return;
                    // mid() past the end gives an empty array, which is how the endless server
                    // moves on to blanks. With a 106-byte body and chunks of 262144, the first
                    // tick sends the 106 bytes, `sent` jumps to 262144, and each later write is a
                    // full chunk of blanks.
                    const QByteArray next = m_body.mid(sent, m_chunk);
                    socket->write(next.isEmpty() ? QByteArray(m_chunk, ' ') : next);
                    sent += m_chunk;
                });
                timer->start(m_interval);
            });
        });
    }

    QByteArray baseUrl() const { return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QByteArray m_request;
    const QByteArray m_head;
    const QByteArray m_body;
    const qsizetype m_chunk;
    const std::chrono::milliseconds m_interval;
    const bool m_endless;
};

// The session that answer() describes. The two must change together, or the rows that expect a
// session fail.
StoredSession claimedSession(const QDateTime &expiresAt)
{
    StoredSession session;
    session.diagnosisId = QStringLiteral("d-9");
    session.token = QStringLiteral("tok-9");
    session.storeName = QStringLiteral("Officina Bianchi");
    session.expiresAt = expiresAt;
    return session;
}

// Only some fields are filled in. The rest stay unset on purpose for
// requestCarriesCodeVersionAndIdentity(), which checks that an unset one such as `chip` is still
// sent, as null.
MacIdentity sampleIdentity()
{
    MacIdentity identity;
    identity.serial = QStringLiteral("C02XY1ABCD12");
    identity.ramGB = 16;
    identity.arch = QStringLiteral("arm64");
    identity.capabilities = QStringList{QStringLiteral("microphone"), QStringLiteral("wifi")};
    return identity;
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    // The system hands out a free port, which is released again before returning. 0 means that
    // none could be had, and the caller has to check for it.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Text for failure messages. A session is named without its fields, so two sessions that differ
// both read "session".
QString describe(const ClaimResult &result)
{
    if (const auto *error = std::get_if<ClaimError>(&result))
        return QStringLiteral("error kind %1 status %2").arg(int(error->kind)).arg(error->status);
    return QStringLiteral("session");
}

} // namespace

// QtTest calls init() and cleanup() around every data row, not just once per function, so no row
// sees the requests or the reply of the one before.
class TestClaimClient : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestBench> m_bench;

    ClaimResult claim(const QString &code = QStringLiteral("123456"), ClaimClient::Options options = {})
    {
        // waitFor() turns an event loop until the task ends. This lets servers living on this same
        // thread accept and answer while the test appears to block here.
        return QCoro::waitFor(ClaimClient::claim(code, sampleIdentity(), options));
    }

private slots:
    // The last column tells whether the error also offers the download page, which is so just for
    // the two errors a newer version could cure.
    void messagesForEachError_data()
    {
        QTest::addColumn<ClaimError>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("download");
        QTest::newRow("code") << ClaimError::codeInvalid()
                              << "Codice non valido o scaduto. Chiedi un nuovo codice al banco." << false;
        QTest::newRow("data") << ClaimError::dataRejected()
                              << "Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova." << true;
        QTest::newRow("outdated") << ClaimError::appOutdated()
                                  << "Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da " + downloadPageAddress() + "." << true;
        QTest::newRow("attempts") << ClaimError::tooManyAttempts() << "Troppi tentativi. Aspetta un minuto e riprova." << false;
        QTest::newRow("network") << ClaimError::network() << "Nessuna connessione a internet. Controlla la rete e riprova." << false;
        // The status makes no difference to the text: 500 and 0, the value used for an unusable
        // answer, read the same to the user.
        QTest::newRow("server 500") << ClaimError::server(500) << "Velmyr non risponde. Riprova tra poco." << false;
        QTest::newRow("server 0") << ClaimError::server(0) << "Velmyr non risponde. Riprova tra poco." << false;
    }

    void messagesForEachError()
    {
        QFETCH(ClaimError, error);
        QFETCH(QString, message);
        QFETCH(bool, download);
        QCOMPARE(claimErrorMessage(error), message);
        QCOMPARE(claimErrorOffersDownload(error), download);
    }

    void downloadPage()
    {
        // The address is text to be read inside a message, so it carries no scheme; the URL is the
        // form to open, and it must be https.
        QVERIFY(!downloadPageAddress().contains("://"));
        QVERIFY(downloadPageAddress().endsWith("/mac"));
        QVERIFY(downloadPageURL().isValid());
        QCOMPARE(downloadPageURL().scheme(), QString("https"));
    }

    void init()
    {
        // The bench comes first because its address is known only once it exists. A test with its
        // own server overwrites the variable afterwards.
        m_bench = std::make_unique<TestBench>();
        qputenv("VELMYR_BASE_URL", m_bench->baseUrl().toEncoded());
        // Set again for every row, since missingVersionIsSentAsOnePointZero() empties it for the
        // whole process.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.4"));
    }
    void cleanup()
    {
        m_bench.reset();
        // Also removes an address that a test put in place of the bench's, so it doesn't outlive
        // its server.
        qunsetenv("VELMYR_BASE_URL");
    }

    void answerBecomesResult_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ClaimResult>("expected");

        const QByteArray valid = answer("\"2025-03-01T10:00:00Z\"");
        const ClaimResult session = claimedSession(QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
        QTest::newRow("200") << 200 << valid << session;
        QTest::newRow("201") << 201 << valid << session;
        QTest::newRow("200 with other keys") << 200 << answer("\"2025-03-01T10:00:00Z\"", ",\"extra\":1") << session;
        // Digits past the third are cut, not rounded: .1234567 becomes 123 ms.
        QTest::newRow("200 seven fraction digits")
            << 200 << answer("\"2025-03-01T10:00:00.1234567Z\"")
            << ClaimResult(claimedSession(QDateTime(QDate(2025, 3, 1), QTime(10, 0, 0, 123), Qt::UTC)));

        // 400 and 404 both mean a bad code, whatever the body holds. From here to the 301 row the
        // status alone decides the result.
        QTest::newRow("400") << 400 << QByteArray("{}") << ClaimResult(ClaimError::codeInvalid());
        QTest::newRow("404") << 404 << QByteArray() << ClaimResult(ClaimError::codeInvalid());
        QTest::newRow("422") << 422 << QByteArray() << ClaimResult(ClaimError::dataRejected());
        QTest::newRow("426") << 426 << QByteArray() << ClaimResult(ClaimError::appOutdated());
        QTest::newRow("429") << 429 << QByteArray() << ClaimResult(ClaimError::tooManyAttempts());
        // Refusals without a meaning of their own, such as 401, 403 and 410, become a server error
        // that keeps the status.
        QTest::newRow("401") << 401 << QByteArray() << ClaimResult(ClaimError::server(401));
        QTest::newRow("403") << 403 << QByteArray() << ClaimResult(ClaimError::server(403));
        QTest::newRow("410") << 410 << QByteArray() << ClaimResult(ClaimError::server(410));
        // The body is a perfectly good session, to show that it isn't looked at when the status is
        // an error.
        QTest::newRow("500") << 500 << valid << ClaimResult(ClaimError::server(500));
        QTest::newRow("503") << 503 << QByteArray() << ClaimResult(ClaimError::server(503));
        QTest::newRow("301 not followed") << 301 << QByteArray() << ClaimResult(ClaimError::server(301));

        // Status 0 marks a 200 whose body can't be used: not JSON, not an object, or a key that is
        // missing or of the wrong type.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << ClaimResult(ClaimError::server(0));
        QTest::newRow("empty body") << 200 << QByteArray() << ClaimResult(ClaimError::server(0));
        QTest::newRow("array") << 200 << QByteArray("[]") << ClaimResult(ClaimError::server(0));
        QTest::newRow("missing token")
            << 200 << QByteArray("{\"diagnosis_id\":\"d\",\"store_name\":\"s\",\"expires_at\":\"2025-03-01T10:00:00Z\"}")
            << ClaimResult(ClaimError::server(0));
        QTest::newRow("token null")
            << 200
            << QByteArray("{\"diagnosis_id\":\"d\",\"token\":null,\"store_name\":\"s\",\"expires_at\":\"2025-03-01T10:00:00Z\"}")
            << ClaimResult(ClaimError::server(0));
        QTest::newRow("expires_at number") << 200 << answer("1740823200") << ClaimResult(ClaimError::server(0));
        // Here the key is a string as required but its text is no acceptable instant, and the
        // error carries 200 instead of 0. The number in the row above fails earlier, on its type.
        QTest::newRow("expires_at date only") << 200 << answer("\"2025-03-01\"") << ClaimResult(ClaimError::server(200));
        QTest::newRow("expires_at without zone")
            << 200 << answer("\"2025-03-01T10:00:00.123\"") << ClaimResult(ClaimError::server(200));
        // 23:30 at one hour behind UTC is 00:30 on 1 January 10000 in UTC, so the year is judged
        // after conversion.
        QTest::newRow("expires_at in year 10000")
            << 200 << answer("\"9999-12-31T23:30:00-01:00\"") << ClaimResult(ClaimError::server(200));

        const qsizetype mebibyte = 1024 * 1024;
        // The cap is inclusive: 1048576 bytes still give the session, and one more byte, though
        // only a blank, turns the answer into an error.
        QTest::newRow("answer of exactly 1 MiB") << 200 << padded(valid, mebibyte) << session;
        QTest::newRow("answer over 1 MiB") << 200 << padded(valid, mebibyte + 1) << ClaimResult(ClaimError::server(0));
        // The size cap must not hide a refusal: at 3 MiB a 404 still says that the code is
        // invalid.
        QTest::newRow("refusal over 1 MiB keeps its meaning")
            << 404 << padded("{}", 3 * mebibyte) << ClaimResult(ClaimError::codeInvalid());
    }
    void answerBecomesResult()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ClaimResult, expected);
        m_bench->setClaimReply({status, body});
        const ClaimResult result = claim();
        QVERIFY2(result == expected, qPrintable(describe(result) + " instead of " + describe(expected)));
        // Exactly one request per claim: an error answer must not lead to a silent retry.
        QCOMPARE(m_bench->claimRequests().size(), 1);
    }

    void requestCarriesCodeVersionAndIdentity()
    {
        m_bench->setClaimReply({200, answer("\"2030-01-01T00:00:00Z\"")});
        // Non-ASCII digits show that the code travels as typed, without being turned into 0 to 9.
        const QString arabicIndic = QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666");
        QVERIFY(std::holds_alternative<StoredSession>(claim(arabicIndic)));

        const QList<QByteArray> requests = m_bench->claimRequests();
        QCOMPARE(requests.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(requests.front()).object();
        // keys() returns the names sorted, so the expected list must be in alphabetical order.
        // Comparing the full list also catches an added key.
        QCOMPARE(body.keys(), (QStringList{"app_version", "code", "identity"}));
        QCOMPARE(body.value("code").toString(), arabicIndic);
        QCOMPARE(body.value("app_version").toString(), QStringLiteral("2.4"));
        const QJsonObject identity = body.value("identity").toObject();
        // sampleIdentity() fills four fields, yet twelve are sent: the unset ones go out too.
        // isNull() is true for a JSON null and false for a missing key, so the next check fails if
        // `chip` is left out.
        QCOMPARE(identity.size(), 12);
        QVERIFY(identity.value("chip").isNull());
        QCOMPARE(JSONValue::fromJson(identity), JSONValue(sampleIdentity().jsonObject()));
    }

    // The request as it leaves the application: a POST under the base URL's own
    // path, declared as JSON.
    void requestLineAndContentType()
    {
        // A bare socket server in place of the bench, because the test reads the raw request line
        // and headers.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray received;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] {
                received += socket->readAll();
                const qsizetype headEnd = received.indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return;
                // Header names are case-insensitive, hence the search in a lowercased copy of the
                // head. The leading line break ties the match to the start of a line.
                const QByteArray lengthHeader = "\r\ncontent-length:";
                const qsizetype lengthAt = received.left(headEnd).toLower().indexOf(lengthHeader);
                const qsizetype lengthEnd = received.indexOf("\r\n", lengthAt + lengthHeader.size());
                const int length = received.mid(lengthAt + lengthHeader.size(), lengthEnd - lengthAt - lengthHeader.size())
                                       .trimmed()
                                       .toInt();
                // The answer waits for the whole body, so that closing doesn't cut the request
                // short. With the head ending at 200 and a length of 300, that is 200 + 4 + 300 =
                // 504 bytes. A head without the length header is never answered.
                if (lengthAt < 0 || received.size() < headEnd + 4 + length)
                    return;
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        // The base has a path and a trailing slash: the client must keep the first and not double
        // the second, giving /banco/v1/ and not /banco//v1/.
        qputenv("VELMYR_BASE_URL", "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/banco/");

        const ClaimResult result = claim();
        QVERIFY2(result == ClaimResult(ClaimError::codeInvalid()), qPrintable(describe(result)));
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes below.
        const QList<QByteArray> lines = received.left(received.indexOf("\r\n\r\n")).split('\n');
        QCOMPARE(lines.value(0).trimmed(), QByteArray("POST /banco/v1/mac-diagnosis/claim HTTP/1.1"));
        QByteArrayList contentTypes;
        // Every matching header is collected, so a repeated Content-Type fails as surely as a
        // wrong one.
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("content-type:"))
                contentTypes << line.mid(line.indexOf(':') + 1).trimmed();
        }
        QCOMPARE(contentTypes, QByteArrayList{"application/json"});
    }

    // The application announces the whole version of its build (1.0.0), not
    // only its major and minor numbers.
    void buildVersionIsTheWholeVersion()
    {
        QCOMPARE(QString::fromLatin1(BuildConfig::version), QStringLiteral(VELMYR_PROJECT_VERSION));
        // Two dots mean three parts, which catches a version cut to its first two even if both
        // constants were cut alike.
        QCOMPARE(QString::fromLatin1(BuildConfig::version).count(u'.'), 2);
    }

    void missingVersionIsSentAsOnePointZero()
    {
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(appVersion(), QStringLiteral("1.0"));
        // What the claim returns is of no interest here, just the request it leaves behind.
        // value(0) gives an empty array if there is none, so the comparison fails instead of
        // reading out of range.
        m_bench->setClaimReply({404, {}});
        claim();
        QCOMPARE(QJsonDocument::fromJson(m_bench->claimRequests().value(0)).object().value("app_version").toString(),
                 QStringLiteral("1.0"));
    }

    void transportFailureIsNetwork_data()
    {
        // The text selects the branch in the test below; "slow" has no branch of its own and falls
        // into the last else, as a misspelt name would.
        QTest::addColumn<QString>("failure");
        QTest::newRow("connection refused") << QStringLiteral("refused");
        QTest::newRow("connection dropped without an answer") << QStringLiteral("dropped");
        QTest::newRow("no answer within the time limit") << QStringLiteral("slow");
        QTest::newRow("certificate nobody trusts") << QStringLiteral("untrusted");
    }
    void transportFailureIsNetwork()
    {
        QFETCH(QString, failure);
        ClaimClient::Options options;
        // Declared outside the branch so that it is still listening when the claim runs at the
        // end.
        QSslServer tlsServer;
        if (failure == u"untrusted") {
            QFile certificate(VELMYR_FIXTURES_DIR "/tls/self-signed.crt");
            QFile key(VELMYR_FIXTURES_DIR "/tls/self-signed.key");
            QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
            configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
            tlsServer.setSslConfiguration(configuration);
            QVERIFY(tlsServer.listen(QHostAddress::LocalHost));
            // The handshake fails because the certificate is self-signed and this test adds it to
            // no trusted list. That must look like a network failure, not like an answer from the
            // server.
            qputenv("VELMYR_BASE_URL", QByteArray("https://127.0.0.1:") + QByteArray::number(tlsServer.serverPort()));
        } else if (failure == u"refused") {
            const quint16 port = closedPort();
            QVERIFY(port != 0);
            qputenv("VELMYR_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
        } else if (failure == u"dropped") {
            TestBench::ClaimReply reply;
            reply.dropConnection = true;
            m_bench->setClaimReply(reply);
        } else {
            TestBench::ClaimReply reply{200, answer("\"2030-01-01T00:00:00Z\"")};
            // An answer that comes long after the limit, however late the limit's timer runs.
            reply.delayMs = 60000;
            m_bench->setClaimReply(reply);
            // Just this row shortens the limit; the others fail by themselves and keep the default
            // of 30 seconds.
            options.timeout = 200ms;
        }
        const ClaimResult result = claim(QStringLiteral("123456"), options);
        QVERIFY2(result == ClaimResult(ClaimError::network()), qPrintable(describe(result)));
    }

    // An owner going away abandons its claim: the request is aborted and the claim
    // has answered before request_stop() returns, with no event loop turning.
    void abandonedClaimEndsAtOnce()
    {
        TestBench::ClaimReply reply{200, answer("\"2030-01-01T00:00:00Z\"")};
        reply.delayMs = 60000;
        m_bench->setClaimReply(reply);
        std::stop_source owner;
        ClaimClient::Options options;
        options.stop = owner.get_token();
        std::optional<ClaimResult> result;
        // The lambda takes the task and the result as parameters because a coroutine keeps its
        // parameters in its own frame, while captures would vanish with the temporary lambda. A
        // QCoro task starts at once and goes on after its handle is dropped, so the test continues
        // while the claim is pending.
        [](QCoro::Task<ClaimResult> claim, std::optional<ClaimResult> &result) -> QCoro::Task<> {
            result = co_await claim;
        }(ClaimClient::claim(QStringLiteral("123456"), sampleIdentity(), options), result);
        // Waits until the request has reached the bench, so that the stop hits a claim in flight
        // and not one that hasn't begun.
        QTRY_COMPARE(m_bench->claimRequests().size(), 1);
        QVERIFY(!result);
        owner.request_stop();
        // A plain check on purpose: QTRY_VERIFY would turn the event loop and hide a claim that
        // ends only later.
        QVERIFY(result);
        QCOMPARE(*result, ClaimResult(ClaimError::network()));
    }

    // Pins the defaults, which the other tests partly replace with shorter or longer limits.
    void limitsAreTheDocumentedOnes()
    {
        const ClaimClient::Options options;
        QCOMPARE(options.timeout, 30000ms);
        QCOMPARE(options.deadline, 60000ms);
        QCOMPARE(options.maximumAnswerBytes, qint64(1024 * 1024));
    }

    // A server that keeps sending a little never trips the silence limit; the
    // overall deadline and the size cap end the claim all the same. Each row
    // has one way out: without it the answer would arrive whole (a session),
    // or never end before a deadline far beyond the time the cap needs.
    void tricklingServerIsCutOff_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("chunk");
        QTest::addColumn<bool>("endless");
        QTest::addColumn<std::chrono::milliseconds>("deadline");
        QTest::addColumn<ClaimResult>("expected");

        // This answer is 106 bytes long. At one byte every 20 ms it needs over 2 seconds, against
        // a deadline of 500 ms. In the endless row, 106 bytes and four chunks of 256 KiB pass 1
        // MiB at the fifth tick, far sooner than its 60 seconds.
        const QByteArray valid = answer("\"2030-01-01T00:00:00Z\"");
        // A byte every 20 ms: the whole answer takes seconds, the deadline ends it first.
        QTest::newRow("slow answer past the deadline")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(valid.size()) + "\r\n\r\n")
            << valid << qsizetype(1) << false << std::chrono::milliseconds(500ms) << ClaimResult(ClaimError::network());
        // A valid answer followed by blanks without end: only the size cap ends it.
        QTest::newRow("endless answer without a length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n")
            << valid << qsizetype(256 * 1024) << true << std::chrono::milliseconds(60s)
            << ClaimResult(ClaimError::server(0));
    }
    void tricklingServerIsCutOff()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, chunk);
        QFETCH(bool, endless);
        QFETCH(std::chrono::milliseconds, deadline);
        QFETCH(ClaimResult, expected);
        TricklingServer server(head, body, chunk, 20ms, endless);
        qputenv("VELMYR_BASE_URL", server.baseUrl());
        ClaimClient::Options options;
        // Far beyond the server's 20 ms between chunks, starved or not: silence never ends these.
        options.timeout = 120s;
        options.deadline = deadline;
        const ClaimResult result = claim(QStringLiteral("123456"), options);
        QVERIFY2(result == expected, qPrintable(describe(result)));
    }

    // A redirect from the https bench to an http address is not followed: the
    // code and the identity never travel in the clear.
    void redirectFromHttpsToHttpIsRefused()
    {
        QFile certificateFile(VELMYR_FIXTURES_DIR "/tls/self-signed.crt");
        QFile keyFile(VELMYR_FIXTURES_DIR "/tls/self-signed.key");
        QVERIFY(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certificateFile, QSsl::Pem);
        QSslConfiguration serverConfiguration = QSslConfiguration::defaultConfiguration();
        serverConfiguration.setLocalCertificate(certificate);
        serverConfiguration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        QSslServer server;
        server.setSslConfiguration(serverConfiguration);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The bench speaks plain http, so a followed redirect would arrive there and be recorded.
        const QByteArray plainClaim = m_bench->baseUrl().toEncoded() + "/v1/mac-diagnosis/claim";
        int redirected = 0;
        // QSslServer queues a socket once its TLS handshake is done, and this signal tells that
        // nextPendingConnection() has one to give.
        connect(&server, &QSslServer::pendingConnectionAvailable, this, [&] {
            QTcpSocket *socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&redirected, socket, plainClaim] {
                // The count goes up for each request head seen, but only the first gets the
                // redirect. A repeated request would leave it at 2 and fail the check below.
                if (!socket->readAll().contains("\r\n\r\n") || redirected++ > 0)
                    return;
                // 307 keeps the method and the body, so following it would send the complete claim
                // again, code and identity included.
                socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + plainClaim
                              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        // The client trusts the test certificate, so only the redirect is at stake.
        const QSslConfiguration previous = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = previous;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        m_bench->setClaimReply({200, answer("\"2030-01-01T00:00:00Z\"")});
        qputenv("VELMYR_BASE_URL", "https://127.0.0.1:" + QByteArray::number(server.serverPort()));

        const ClaimResult result = claim();
        // The default configuration is process-wide. It is put back before the checks because a
        // failing QCOMPARE or QVERIFY returns from the function at once, which would leave the
        // test certificate trusted for the tests that follow.
        QSslConfiguration::setDefaultConfiguration(previous);
        QCOMPARE(redirected, 1);
        QVERIFY2(result == ClaimResult(ClaimError::network()), qPrintable(describe(result)));
        // The bench was ready to answer with a valid session, so an empty list shows that the
        // redirect was refused and didn't merely fail on arrival.
        QVERIFY(m_bench->claimRequests().isEmpty());
    }

    void shopCodeIsSanitized_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("digits") << "123456" << "123456";
        QTest::newRow("blanks and dash") << " 12 34-56 " << "123456";
        // Only the first six digits count; the seventh is dropped and the code is not rejected.
        QTest::newRow("seven digits") << "1234567" << "123456";
        QTest::newRow("letters only") << "abcdef" << "";
        QTest::newRow("letters between") << "a1b2c3" << "123";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Arabic-Indic") << QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666")
                                      << QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666");
        QTest::newRow("Thai") << QStringLiteral("\u0E51\u0E52x") << QStringLiteral("\u0E51\u0E52");
        // Any character Unicode counts as a number passes, not just decimal digits: the one-half
        // sign and the superscript two stay and the dash goes.
        QTest::newRow("vulgar fraction and superscript") << QStringLiteral("\u00BD-\u00B2") << QStringLiteral("\u00BD\u00B2");
        // The text is judged by whole visible characters: a 1 with an accent on it is one
        // character and no digit, so it goes together with its mark. The keycap row below works
        // the same way.
        QTest::newRow("digit with combining mark") << QStringLiteral("1\u0301 23") << "23";
        QTest::newRow("keycap") << QStringLiteral("1\uFE0F\u20E3 4") << "4";
        // Mathematical bold digits lie outside the first plane: one character, two UTF-16 units each.
        QTest::newRow("outside the first plane")
            << QStringLiteral("\U0001D7CE\U0001D7CF\U0001D7D0\U0001D7D1\U0001D7D2\U0001D7D3\U0001D7D4")
            << QStringLiteral("\U0001D7CE\U0001D7CF\U0001D7D0\U0001D7D1\U0001D7D2\U0001D7D3");
        // Half of a surrogate pair is no character at all; it is dropped and the digits after it
        // survive.
        QTest::newRow("lone surrogate") << QString(QChar(0xD835)) + "12" << "12";
    }
    void shopCodeIsSanitized()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QCOMPARE(sanitizeShopCode(typed), code);
    }

    void claimDateIsStrict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("instant"); // invalid: rejected
        const auto utc = [](int h, int m, int s, int ms = 0) {
            return QDateTime(QDate(2025, 3, 1), QTime(h, m, s, ms), Qt::UTC);
        };
        QTest::newRow("whole seconds") << "2025-03-01T10:00:00Z" << utc(10, 0, 0);
        // Each offset is converted to UTC: 12:00 at +02:00 and, in the next row, 04:30 at -05:30
        // are both 10:00.
        QTest::newRow("offset") << "2025-03-01T12:00:00+02:00" << utc(10, 0, 0);
        QTest::newRow("negative offset") << "2025-03-01T04:30:00-05:30" << utc(10, 0, 0);
        QTest::newRow("one fraction digit") << "2025-03-01T10:00:00.5Z" << utc(10, 0, 0, 500);
        QTest::newRow("three fraction digits") << "2025-03-01T10:00:00.123Z" << utc(10, 0, 0, 123);
        // .1239 must give 123 ms; rounding would give 124.
        QTest::newRow("four fraction digits") << "2025-03-01T10:00:00.1239Z" << utc(10, 0, 0, 123);
        QTest::newRow("seven fraction digits") << "2025-03-01T10:00:00.1234567Z" << utc(10, 0, 0, 123);
        QTest::newRow("six digits and offset") << "2025-03-01T10:00:00.123456+01:00" << utc(9, 0, 0, 123);
        // From here on an invalid QDateTime stands for "must be rejected", apart from the two
        // boundary rows that carry a real instant.
        QTest::newRow("date only") << "2025-03-01" << QDateTime();
        QTest::newRow("no zone") << "2025-03-01T10:00:00" << QDateTime();
        QTest::newRow("fraction without zone") << "2025-03-01T10:00:00.123456" << QDateTime();
        QTest::newRow("no seconds") << "2025-03-01T10:00Z" << QDateTime();
        QTest::newRow("blank for T") << "2025-03-01 10:00:00Z" << QDateTime();
        QTest::newRow("empty fraction") << "2025-03-01T10:00:00.Z" << QDateTime();
        QTest::newRow("letter in fraction") << "2025-03-01T10:00:00.12aZ" << QDateTime();
        QTest::newRow("month 13") << "2025-13-01T10:00:00Z" << QDateTime();
        QTest::newRow("trailing text") << "2025-03-01T10:00:00Zx" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("last instant of year 9999")
            << "9999-12-31T23:59:59Z" << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("year 10000 in UTC") << "9999-12-31T23:30:00-01:00" << QDateTime();
        QTest::newRow("first instant of year 1")
            << "0001-01-01T00:00:00Z" << QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
        // 00:30 at one hour ahead of UTC is 23:30 of the day before, which falls ahead of year 1.
        // The text itself names a valid date, so the range has to be checked after conversion.
        QTest::newRow("before year 1 in UTC") << "0001-01-01T00:30:00+01:00" << QDateTime();
        QTest::newRow("year 0") << "0000-06-01T00:00:00Z" << QDateTime();
    }
    void claimDateIsStrict()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, instant);
        const std::optional<QDateTime> parsed = parseClaimDate(text);
        // A rejected date must give an empty optional, not one holding an invalid QDateTime. The
        // message shows what was wrongly accepted.
        if (!instant.isValid()) {
            QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString(Qt::ISODateWithMs) : QString()));
            return;
        }
        QVERIFY(parsed);
        // QDateTime equality compares the instant, so a result kept with another offset would also
        // match.
        QCOMPARE(*parsed, instant);
    }
};

// The guiless main still provides a QCoreApplication, which the sockets, timers and coroutines
// need for their event loop, and requires no display.
QTEST_GUILESS_MAIN(TestClaimClient)
#include "test_claim_client.moc"
