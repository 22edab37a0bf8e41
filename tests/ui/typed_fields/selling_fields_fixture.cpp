#include "ui/typed_fields/typed_field_case.h"

std::vector<TypedFieldCase> sellingFields(TypedKind) {
    return {};
}

std::vector<TypedFieldCase> sellingNames() {
    return {};
}
