#pragma once

#include "ui/shared/layout/app_box.h"

#include <functional>

class AppSwitch;
class QString;

// One block of a designer's reorderable list: a drag handle, the title (with
// a pill when the block is locked) and its description, and at the right end
// a lock or the switch that shows or hides the block. A hidden block's row is
// dimmed.
class DesignerBlockRow : public AppBox {
    Q_OBJECT
public:
    // An empty `lockedPill` makes a row with a switch that calls `onToggled`.
    DesignerBlockRow(const QString& title, const QString& description, const QString& lockedPill,
                     bool shown, std::function<void(bool)> onToggled, QWidget* parent = nullptr);

    QWidget* handle() const { return handle_; }
    // Null on a locked row.
    AppSwitch* toggle() const { return toggle_; }

private:
    QWidget* handle_;
    AppSwitch* toggle_ = nullptr;
};
