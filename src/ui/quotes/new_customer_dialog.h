#pragma once

#include "data/models/customer.h"

#include <optional>

class QWidget;

// "Nuevo cliente" of the quotes page: only the name is asked for. The
// customer to create (name, phone and RTN trimmed; level 1, no credit), or
// none when the dialog is closed. A name TypedName refuses keeps the dialog
// open with its sentence under the field.
std::optional<Customer> askNewCustomer(QWidget* context);
