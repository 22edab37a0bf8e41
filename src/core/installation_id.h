#pragma once

#include <QString>

// The text that identifies this installation of the program: drawn at random
// the first time it is asked for and kept in the machine store, so that it
// stays the same from one run to the next (the maker's support signs PIN
// recovery codes over it).
class InstallationId {
public:
    static constexpr const char* kSettingKey = "installation_id";

    // Creates and stores the id on first use; throws when it cannot be stored.
    static QString get();
};
