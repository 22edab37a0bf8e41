#pragma once

#include "ui/config/settings_draft.h"

#include <QString>

// The two warnings about the ISV rate as typed: invoicing with a rate of 0,
// and a rate without invoicing. They exclude each other.
class IsvWarnings {
public:
    // The typed rate with a comma as decimal point; empty or unreadable is 0.
    static double typedRate(const SettingsDraft& draft);
    static bool facturaSinIsv(const SettingsDraft& draft);
    static bool isvSinSar(const SettingsDraft& draft);
    static QString avisoSinIsv();
    static QString avisoIsvSinSar(const SettingsDraft& draft);
};
