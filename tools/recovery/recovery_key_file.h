#pragma once

#include "recovery/recovery_key_pair.h"

#include <QString>

// The file in which the maker keeps the secret key of recovery codes: one line
// with the key in standard base64, readable and writable by its owner only.
class RecoveryKeyFile {
public:
    // Creates `path` holding the pair's secret key. Never replaces a file:
    // a secret key lost is every code of its programs lost. Raises UserError.
    static void write(const QString& path, const RecoveryKeyPair& pair);
    // The pair kept in `path`; raises UserError when it cannot be read or
    // holds no whole secret key.
    static RecoveryKeyPair read(const QString& path);
};
