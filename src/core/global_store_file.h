#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The text of `global.json`: one JSON object of keys and texts. The real
// file is a few KB and one level deep, so reading refuses anything far
// larger or deeper before it costs time or stack; it never builds a tree.
class GlobalStoreFile {
public:
    static constexpr qint64 kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;

    enum class State { missing, good, damaged };
    struct Reading {
        State state = State::missing;
        QHash<QString, QString> values;
    };

    // Damaged: unreadable, larger than `kMaxBytes`, not JSON, not UTF-8,
    // not an object or deeper than `kMaxDepth`. A key whose value is no
    // text, number or true/false (an object, a list, null) is left out and
    // the others are kept; numbers and true/false are kept as their text.
    static Reading read(const QString& path);
    static Reading parse(const QByteArray& bytes);
    // The values as one object, keys in byte order.
    static QByteArray textOf(const QHash<QString, QString>& values);
};
