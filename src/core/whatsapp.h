#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Honduran WhatsApp numbers and the click-to-chat link that opens a chat with
// a prepared text. Nothing is ever sent from here: the user sends it in
// WhatsApp.
class WhatsApp {
public:
    // Hands a link to the system; true when the system took it.
    using Opener = std::function<bool(const QUrl&)>;

    // "504" and the eight digits of a Honduran number, or none.
    static std::optional<QString> normalizar(const QString& phone);
    static bool sePuede(const QString& phone);
    static std::optional<QUrl> enlace(const QString& phone, const QString& message);
    // False, with nothing opened, for a number that is not usable.
    static bool open(const QString& phone, const QString& message);

    // Replaces the system's handler of web links (tests capture the link).
    static void setOpener(Opener opener);
};
