#pragma once

#include "core/notifier.h"

#include <QString>

// The name of the user signed in on this PC, empty while nobody is. The sign-in
// service keeps it up to date, so that the activity log can name who acted
// without reaching up to that service.
Notifier<QString>& kSignedInUserName();
