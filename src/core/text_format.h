#pragma once

#include <QString>

// The Spanish plural of a word for counted labels ("3 productos", "2 lápices").
QString plural(const QString& word, double count);

// A quantity without decimals when whole, else with two (2.5 gives "2.50").
QString formatQuantity(double quantity);
