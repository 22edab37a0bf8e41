#pragma once

#include <QString>

class AppExec;

// Everything a transfer may write in a company, as one comparable text: the
// transfers and their lines, every product with its stock, the stock moves
// and the activity log, row by row in the order they were written.
QString fingerprint(AppExec& exec);
