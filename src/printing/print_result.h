#pragma once

#include <QString>

#include <optional>

// The answer of every print operation, in exactly one of three shapes:
// printed; not printed with the plain-text twin (no printer set up); not
// printed with the message to show.
struct PrintResult {
    bool printed = false;
    std::optional<QString> preview;
    std::optional<QString> error;

    static PrintResult done() { return {true, std::nullopt, std::nullopt}; }
    static PrintResult previewOf(const QString& text) { return {false, text, std::nullopt}; }
    static PrintResult failure(const QString& message) { return {false, std::nullopt, message}; }
};
