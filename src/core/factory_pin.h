#pragma once

#include <QString>

// The PIN of the administrator that a new company database receives. It is a
// machine setting (`factory_pin` in GlobalStore) so that it is not fixed in
// the program; without one the long-standing default applies.
class FactoryPin {
public:
    static constexpr const char* kDefault = "5820";
    static constexpr const char* kSettingKey = "factory_pin";

    // The machine's setting when it is a PIN (digits only), else the default.
    static QString current();
};
