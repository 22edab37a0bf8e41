#pragma once

// The number of files (and sockets) this process may hold open at once.
class OpenFileLimit {
public:
    // Raises the soft limit to the hard one (Debian starts programs at 1,024,
    // which a thousand idle peers of the LAN server would use up) and returns
    // the soft limit now in force; 0 where the system has none to raise.
    static long raiseToHard();
};
