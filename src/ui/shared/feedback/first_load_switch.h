#pragma once

#include <QWidget>

class DatabaseTaskLine;
class QProgressBar;

// Where a page's content goes: until its first read is back, the busy bar of
// the page's line of reads; from then on the content, which later reads keep
// on screen while they run.
class FirstLoadSwitch : public QWidget {
    Q_OBJECT
public:
    FirstLoadSwitch(const DatabaseTaskLine& loads, QWidget* content, QWidget* parent = nullptr);

    // Puts the content in place of the bar; later calls do nothing.
    void showContent();
    bool loading() const { return busyBar_ != nullptr; }
    // None once the content shows.
    QProgressBar* busyBar() const { return busyBar_; }

private:
    QProgressBar* busyBar_;
    QWidget* content_;
};
