#pragma once

#include "bench/websocket_transport.h"

#include <memory>
#include <utility>

// Hands everything on to a real transport; the ones made from it change how
// they send.
class ForwardingTransport : public WebSocketTransport
{
public:
    explicit ForwardingTransport(std::shared_ptr<WebSocketTransport> inner) : inner(std::move(inner)) {}

    QCoro::Task<> sendMessages(QList<QByteArray> messages) override { return inner->sendMessages(std::move(messages)); }
    QCoro::Task<QString> receive() override { return inner->receive(); }
    void close() override { inner->close(); }
    std::optional<int> closeCode() const override { return inner->closeCode(); }

protected:
    std::shared_ptr<WebSocketTransport> inner;
};

// A real transport where message number `failAt` breaks the link instead of being
// sent, as a network failure in the middle of a send would; the ones before it leave.
// Unless `closes` is false, the socket is closed then; otherwise it is left to the
// bench to end it, and what it received meanwhile can still be read.
class FlakyTransport final : public ForwardingTransport
{
public:
    FlakyTransport(std::shared_ptr<WebSocketTransport> inner, int &failAt, bool closes = true)
        : ForwardingTransport(std::move(inner)), failAt(failAt), closes(closes)
    {
    }

    QCoro::Task<> sendMessages(QList<QByteArray> messages) override
    {
        for (qsizetype i = 0; i < messages.size(); ++i) {
            if (--failAt == 0) {
                co_await inner->sendMessages(messages.first(i));
                if (closes)
                    inner->close();
                throw TransportError("network failure", i);
            }
        }
        co_await inner->sendMessages(std::move(messages));
    }

private:
    int &failAt;
    bool closes;
};
