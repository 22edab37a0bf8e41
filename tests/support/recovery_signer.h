#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// A key pair of the tests' own standing in for the maker's support: signs
// PIN recovery codes the way its tool does.
class RecoverySigner {
public:
    RecoverySigner();
    ~RecoverySigner();

    // The public half in standard base64, as the build setting holds it.
    QByteArray publicKeyBase64() const;
    QByteArray publicKey() const;
    // The raw 64-byte signature of a text.
    QByteArray sign(const QString& message) const;
    // The code for an installation and a date, in base64url with its "==".
    QString code(const QString& installationId, const QDate& date) const;

private:
    unsigned char publicKey_[32];
    unsigned char secretKey_[64];
};
