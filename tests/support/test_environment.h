#pragma once

class QTemporaryDir;

// Points the data, configuration, runtime and temporary folders into `home`,
// so no test ever touches the real user's data. Called before the
// application object is made.
void useTestHome(const QTemporaryDir& home);

// Keeps every server and client of the process on this machine: the LAN
// server and the customer display bind to loopback, discovery broadcasts
// nowhere else, and the maker's service is an address where nothing listens.
void keepNetworkOnThisMachine();
