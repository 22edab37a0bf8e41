#pragma once

class QApplication;

// Names under which the platform files this program's data folder.
void configureApplicationIdentity();

// The start-up sequence: single-instance guard, services in their fixed
// order, then the root application. Returns the process exit code.
int runTavrin(QApplication& app);
