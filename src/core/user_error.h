#pragma once

#include <QString>

#include <stdexcept>

// A failure of something the user asked for, carrying the complete Spanish
// sentence to show. Pages show `message()` unchanged.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};
