#pragma once

#include <functional>

class DatabaseTaskLine;

// Whether the sign-in screen shows the first-use notice: some user of the open
// company still has the factory PIN. Finding out may check every user's
// digest, tens of milliseconds each, so it runs as a job, and the answer is
// kept for the company until this program changes a PIN.
class FactoryPinNotice {
public:
    // Hands the answer to `onAnswer`: at once when it is known, otherwise
    // once `line` has checked (only if it is still the line's newest job).
    // Any error reading the users counts as no notice.
    static void find(DatabaseTaskLine& line, std::function<void(bool shows)> onAnswer);
};
