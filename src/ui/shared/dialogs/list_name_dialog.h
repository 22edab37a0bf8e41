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
    // The field in the sentence that refuses a blank or overlong name.
    QString what = QStringLiteral("el nombre");
    // Whether Enter in the field saves, as "Guardar" does.
    bool enterSaves = true;
    int width = 460;
};

// The name typed, trimmed, on "Guardar"; none when the dialog is closed any
// other way. A blank or overlong name is refused under the field (TypedName)
// and the dialog stays open with it.
std::optional<QString> askListName(QWidget* context, const ListNameAsk& ask);
