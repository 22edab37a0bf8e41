#include "ui/typed_fields/typed_field_case.h"

std::vector<TypedFieldCase> catalogueFields(TypedKind) {
    return {};
}

std::vector<TypedFieldCase> catalogueNames() {
    return {};
}
