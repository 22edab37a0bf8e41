// Every form where a person types a number or a required name, one table per
// kind of field: what cannot be used gets its sentence and saves nothing.

#include "ui/typed_fields/typed_field_case.h"

#include <gtest/gtest.h>

namespace {

std::vector<TypedFieldCase> fieldsOf(TypedKind kind) {
    std::vector<TypedFieldCase> fields = sellingFields(kind);
    for (auto&& more : {catalogueFields(kind), peopleFields(kind)})
        fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

void expectKind(TypedKind kind) {
    for (const TypedFieldCase& field : fieldsOf(kind))
        expectEveryBadTextRefused(field);
}

}  // namespace

TEST(TypedFields, EveryAmountFieldRefusesWhatItCannotUse) {
    expectKind(TypedKind::amount);
}

TEST(TypedFields, EveryQuantityFieldRefusesWhatItCannotUse) {
    expectKind(TypedKind::quantity);
}

TEST(TypedFields, EveryStockFieldRefusesWhatItCannotUse) {
    expectKind(TypedKind::stock);
}

TEST(TypedFields, EveryPercentageFieldRefusesWhatItCannotUse) {
    expectKind(TypedKind::percentage);
}

TEST(TypedFields, EveryRequiredNameRefusesBlankAndOverlongNames) {
    std::vector<TypedFieldCase> names = sellingNames();
    for (auto&& more : {catalogueNames(), peopleNames()})
        names.insert(names.end(), more.begin(), more.end());
    for (const TypedFieldCase& field : names)
        expectEveryBadTextRefused(field);
}
