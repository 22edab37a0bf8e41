#include "ui/typed_fields/typed_field_case.h"

std::vector<TypedFieldCase> peopleFields(TypedKind) {
    return {};
}

std::vector<TypedFieldCase> peopleNames() {
    return {};
}
