#pragma once

#include "core/typed_value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What one try at a form showed and left behind.
struct FieldAttempt {
    // Every sentence the user could read: under the field, a toast, a status line.
    QStringList sentences;
    // The stored data is as it was before the try.
    bool storedNothing = false;
    // The field still holds what was typed.
    bool keptTyped = false;
};

// One field of one form, driven offscreen with real keys on a real temporary
// company: `attempt` types the text where a user would and asks to save.
struct TypedFieldCase {
    QString where;
    // The rule the field keeps (none for a required name).
    std::optional<TypedRule> rule;
    std::function<FieldAttempt(const QString& typed)> attempt;
    // A value the field takes: typed, it saves (`storedNothing` false).
    QString valid;
};

// The texts a shop types by mistake, each with the sentence it must get from
// this field's rule; texts the rule takes (an empty optional field) are left out.
std::vector<std::pair<QString, QString>> badTextsFor(const TypedFieldCase& field);

// Every bad text shows its sentence, stores nothing and keeps what was typed;
// then the valid one saves.
void expectEveryBadTextRefused(const TypedFieldCase& field);

// The forms of each area, by the kind of field.
std::vector<TypedFieldCase> sellingFields(TypedKind kind);
std::vector<TypedFieldCase> catalogueFields(TypedKind kind);
std::vector<TypedFieldCase> peopleFields(TypedKind kind);
// Required names (TypedName).
std::vector<TypedFieldCase> sellingNames();
std::vector<TypedFieldCase> catalogueNames();
std::vector<TypedFieldCase> peopleNames();
