#pragma once

// Starts the program afresh: lets the single-instance guard go (so the new
// copy does not take this one for a running copy), starts the program's own
// executable detached and ends this one's event loop with exit code 0.
class AppRestarter {
public:
    static void restart();
};
