#pragma once

class QTemporaryDir;

// Points the program's data folder and the data, configuration, runtime and
// temporary folders into `home`, so no test ever touches the real user's
// data. Called before the application object is made.
void useTestHome(const QTemporaryDir& home);

// Runs every test in an empty working folder inside `home` and fails the test
// that leaves a file there. Called once gtest is initialised.
void guardWorkingFolder(const QTemporaryDir& home);

// Keeps every server and client of the process on this machine: the LAN
// server and the customer display bind to loopback, discovery broadcasts
// nowhere else, and the maker's service is an address where nothing listens.
void keepNetworkOnThisMachine();
