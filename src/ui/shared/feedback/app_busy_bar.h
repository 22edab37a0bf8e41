#pragma once

#include <QProgressBar>

// The bar that runs while a page or dialog reads its first data: no figure,
// no text, at most 220 px wide.
QProgressBar* appBusyBar();

class DatabaseTaskLine;

// The same bar bound to a line of database jobs: shown while a job is out,
// with "done de total" once the job reports a figure.
QProgressBar* appBusyBar(const DatabaseTaskLine& line);
