#pragma once

#include "data/models/daily_close.h"

#include <QString>

// The day's general close as plain lines, to copy by hand or read out.
QString dailyCloseText(const DailyClose& day);

// Cash that should be in the drawers: floats and cash in, supplier cash and
// cash expenses out.
double dailyCloseExpectedCash(const DailyClose& day);
