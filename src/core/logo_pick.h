#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

// A logo image picked from a file, checked before it may replace the stored
// one: no heavier than kMaxBytes (measured before a byte is read), readable,
// not empty, and a picture that decodes. Every place that lets the user pick
// the business logo asks here first.
class LogoPick {
public:
    static constexpr qint64 kMaxBytes = 3 * 1024 * 1024;

    // Reads and decodes the file on the calling thread.
    static LogoPick of(const QString& path);
    // The same on a worker.
    static QFuture<LogoPick> check(const QString& path);

    // The sentence for a file that is no picture, also for an image the
    // storing could not use after all.
    static QString unreadable();

    bool accepted() const { return refusal.isEmpty(); }

    QByteArray bytes;  // the file as read, when accepted
    QString refusal;   // the sentence that refuses it, empty when accepted
};
