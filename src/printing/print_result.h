#pragma once

#include <QString>

#include <optional>

// The answer of every print operation, in exactly one of four shapes:
// printed and confirmed; printed without the printer confirming it (a
// network printer that took every byte but never answered its status); not
// printed with the plain-text twin (no printer set up); not printed with the
// message to show.
struct PrintResult {
    bool printed = false;
    std::optional<QString> preview;
    std::optional<QString> error;
    // The printer said it had the whole ticket; the spooler's acceptance counts.
    bool confirmed = false;

    static PrintResult done() { return {true, std::nullopt, std::nullopt, true}; }
    static PrintResult unconfirmed() { return {true, std::nullopt, std::nullopt, false}; }
    static PrintResult previewOf(const QString& text) { return {false, text, std::nullopt}; }
    static PrintResult failure(const QString& message) { return {false, std::nullopt, message}; }
};
