/*
 * Reduces a typed phone to digits, settles it as 504 plus eight digits, and builds and opens the
 * wa.me link for it. open goes through enlace, and both enlace and sePuede go through normalizar,
 * so they agree on which numbers are usable.
 */
#include "core/whatsapp.h"

#include <QDesktopServices>

namespace {

const QString kCountryCode = QStringLiteral("504");
constexpr qsizetype kLocalDigits = 8;

// Besides letters, digits and "-._~", which are never escaped.
const QByteArray kKeptMarks = QByteArrayLiteral("!*'()");

WhatsApp::Opener& opener() {
    static WhatsApp::Opener open = [](const QUrl& link) { return QDesktopServices::openUrl(link); };
    return open;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

}  // namespace

std::optional<QString> WhatsApp::normalizar(const QString& phone) {
    QString digits = digitsOf(phone);
    if (digits.isEmpty())
        return std::nullopt;
    // "00504 2222-3333" becomes 50422223333 here, which the next test takes as complete with its 3
    // + 8 digits.
    if (digits.startsWith(QStringLiteral("00")))
        digits.remove(0, 2);
    // The length matters too: 50412345 starts with 504 but has eight digits, so it counts as local
    // and becomes 50450412345.
    if (digits.startsWith(kCountryCode) && digits.size() == kCountryCode.size() + kLocalDigits)
        return digits;
    if (digits.size() == kLocalDigits + 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() == kLocalDigits)
        return kCountryCode + digits;
    return std::nullopt;
}

bool WhatsApp::sePuede(const QString& phone) {
    return normalizar(phone).has_value();
}

std::optional<QUrl> WhatsApp::enlace(const QString& phone, const QString& message) {
    const std::optional<QString> number = normalizar(phone);
    if (!number)
        return std::nullopt;
    // Escaping "&" and "#" keeps them from ending the text parameter early.
    const QByteArray text = QUrl::toPercentEncoding(message, kKeptMarks);
    return QUrl::fromEncoded("https://wa.me/" + number->toLatin1() + "?text=" + text,
                             QUrl::StrictMode);
}

bool WhatsApp::open(const QString& phone, const QString& message) {
    const std::optional<QUrl> link = enlace(phone, message);
    if (!link)
        return false;
    // An opener that throws, an empty std::function included, counts as a link that was not taken.
    try {
        return opener()(*link);
    } catch (const std::exception&) {
        return false;
    }
}

void WhatsApp::setOpener(Opener open) {
    opener() = std::move(open);
}
