#pragma once

#include "data/models/customer.h"

#include <optional>

class QWidget;

// "Nuevo cliente" of the quotes page: only the name is asked for. The
// customer to create (name, phone and RTN trimmed; level 1, no credit), or
// none when the dialog is closed or the name is left blank.
std::optional<Customer> askNewCustomer(QWidget* context);
