#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

// Where the bench server is. The base URL serves the claim request and the socket.

// The built-in address (https, no path) used when "VELMYR_BASE_URL" is absent or unusable.
QUrl defaultBenchBaseURL();

// The base URL from "VELMYR_BASE_URL": spaces and tabs trimmed at both ends, every
// trailing "/" removed. An empty or unparsable value gives the built-in address,
// and so does plain http to any host but this machine's own (127.0.0.0/8, ::1,
// "localhost"), so that the token never crosses a network in clear. Read anew at
// every call.
QUrl benchBaseURL(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The socket URL: the base URL with scheme "ws" for "http" and "wss" otherwise, and
// the path "/v1/ws/mac"; host, port, user information, query and fragment stay. A
// base URL that yields no usable socket URL (invalid, without a host, or plain http
// to another machine) gives the socket URL of the built-in address.
QUrl benchSocketURL(const QUrl &baseURL);

// "localhost" or a loopback address (127.0.0.0/8, ::1).
bool isLoopbackHost(const QString &host);
