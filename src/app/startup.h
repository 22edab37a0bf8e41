#pragma once

class QApplication;

// The start-up sequence: single-instance guard, services in their fixed
// order, then the root application. Returns the process exit code.
int runTavrin(QApplication& app);
