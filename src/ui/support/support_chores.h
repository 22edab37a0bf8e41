#pragma once

class QWidget;

// What the shell does once its first frame is drawn, after every sign-in:
// this run's update check, with its notice when a new version is out, and a
// pass over the queued support reports. Both wait on the network on a worker
// and never bother the user with a failure.
class SupportChores {
public:
    static void afterFirstFrame(QWidget* shell);
};
