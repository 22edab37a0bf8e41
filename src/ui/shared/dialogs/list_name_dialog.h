#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the one-field dialog of the catalogue lists (a category, a brand, a
// variant attribute or value) says.
struct ListNameAsk {
    QString icon;
    QString title;
    QString subtitle;
    QString label = QStringLiteral("Nombre *");
    QString hint = {};
    QString initial = {};
    // Whether Enter in the field saves, as "Guardar" does.
    bool enterSaves = true;
    int width = 460;
};

// The name typed, trimmed, on "Guardar"; none when the dialog is closed any
// other way or the name is blank.
std::optional<QString> askListName(QWidget* context, const ListNameAsk& ask);
