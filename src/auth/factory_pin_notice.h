#pragma once

// Whether the sign-in screen shows the first-use notice: some user of the open
// company still has the factory PIN. Finding out runs every user's digest, so
// the answer is kept for the company until this program changes a PIN.
class FactoryPinNotice {
public:
    // Any error reading the users counts as no notice.
    static bool shows();
};
