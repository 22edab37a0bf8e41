#pragma once

#include <QObject>

#include <utility>

// Untemplated base so the signal can live in a QObject.
class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

// A process-wide observable value: listeners connect to `changed`, which fires
// only when the value really changes.
template <typename T>
class Notifier : public NotifierBase {
public:
    explicit Notifier(T initial = T{}) : value_(std::move(initial)) {}

    const T& value() const { return value_; }

    void set(T value) {
        if (value_ == value)
            return;
        value_ = std::move(value);
        Q_EMIT changed();
    }

private:
    T value_;
};
