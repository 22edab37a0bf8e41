#pragma once

#include <QString>

#include <chrono>
#include <string>

// The maker's service on the internet, which answers the update check and
// takes the support reports: its address when the machine settings name
// none, the support chat number, and one request to it. A request runs on the
// calling thread and waits for the network: callers on the UI thread hand it
// to a worker.
class MakerService {
public:
    static QString defaultEndpoint();
    // Replaces the built-in address (tests keep everything on loopback).
    static void useDefaultEndpoint(const QString& endpoint);
    // The support WhatsApp number: the machine setting `soporte_whatsapp`,
    // or the one the build fixed.
    static QString supportWhatsApp();
    // The platform named in requests, so the service offers this system's
    // download.
    static QString platformName();

    struct Limits {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds response;
    };

    enum class Failure { none, unreachable, secureConnection, other };

    struct Reply {
        int status = 0;
        std::string body;
        Failure failure = Failure::none;
        // Why it failed, in Spanish, for the end of a sentence.
        QString error;
    };

    static Reply get(const QString& url, const Limits& limits);
    static Reply postJson(const QString& url, const std::string& body, const Limits& limits);
};
