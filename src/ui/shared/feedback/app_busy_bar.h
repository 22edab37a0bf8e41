#pragma once

#include <QProgressBar>

// The bar that runs while a page or dialog reads its first data: no figure,
// no text, at most 220 px wide.
QProgressBar* appBusyBar();
