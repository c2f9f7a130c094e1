#pragma once

#include "support/test_bench.h"

#include <QWebSocket>

// The bare baseline of the link to the bench: a WebSocket that says hello to
// `bench` and then sends back every text it receives, with nothing of the
// application behind it. The bench answers the hello with nothing.
inline void openEchoSocket(QWebSocket &socket, TestBench &bench)
{
    QObject::connect(&socket, &QWebSocket::connected, &socket,
                     [&socket] { socket.sendTextMessage(QStringLiteral(R"({"type":"hello"})")); });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                     [&socket](const QString &text) { socket.sendTextMessage(text); });
    bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
    socket.open(bench.socketUrl());
}
