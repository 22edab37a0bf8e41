#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The CSV files the shop opens in a spreadsheet: UTF-8 with a byte-order
// mark (so accents read right), ";" between fields, a line feed after each line.
class CsvText {
public:
    static constexpr QChar kSeparator = u';';

    // A text field as RFC 4180 has it on ";": text holding ";", a double
    // quote, a line feed or a carriage return goes between double quotes with
    // its quotes doubled. Text a spreadsheet would run as a formula ("=", "+",
    // "-", "@", tab or carriage return first) gets a leading "'".
    static QString field(const QString& text);
    // One line of the file: the fields, already written, joined by ";" and
    // ended by a line feed.
    static QString line(const QStringList& fields);
    // The file's bytes: the byte-order mark and the text in UTF-8.
    static QByteArray fileBytes(const QString& text);
    // `path` with ".csv" added unless it already ends so, in any case.
    static QString withCsvExtension(const QString& path);
};
