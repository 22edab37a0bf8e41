#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// What a block of a help guide is.
enum class BlockKind { heading, paragraph, steps, points, fields, note };

// How loud a note is: a tip, a caution or a serious warning.
enum class NoteLevel { tip, caution, danger };

// One piece of a guide's body, in reading order. Only the members of its kind
// are filled: `text` for a heading, a paragraph and a note; `items` for steps
// and points; `fields` (name, what goes in it) for a field list.
struct Block {
    BlockKind kind = BlockKind::paragraph;
    QString text;
    QStringList items;
    QList<QPair<QString, QString>> fields;
    NoteLevel level = NoteLevel::tip;

    static Block heading(const QString& text);
    static Block paragraph(const QString& text);
    static Block steps(const QStringList& items);
    static Block points(const QStringList& items);
    static Block fieldList(const QList<QPair<QString, QString>>& fields);
    static Block note(NoteLevel level, const QString& text);

    // The block as a map whose first key is "tipo" ("titulo", "parrafo",
    // "pasos", "puntos", "campos" or "aviso"); a note carries its level's
    // name ("dato", "ojo", "peligro") under "nivel".
    nlohmann::ordered_json toJson() const;
    // The values of the JSON form in key order, joined by one space and in
    // lower case, so a search for "pasos" or "peligro" finds the block.
    QString searchText() const;
};

// "dato", "ojo" or "peligro".
QString noteLevelName(NoteLevel level);
