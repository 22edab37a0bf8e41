#pragma once

#include "ui/shared/lists/app_reorderable_list.h"

#include <QList>
#include <QString>

#include <functional>

// The ordered list of blocks a designer edits: one row per block, dragged by
// its handle to another place, with a switch that shows or hides the block
// unless the block is locked. The owner keeps the order and the visible
// blocks; the rows are rebuilt only when what they show changes.
class DesignerBlockList : public AppReorderableList {
    Q_OBJECT
public:
    // One row: `id` is the owner's block, `lockedPill` (when not empty) locks it.
    struct Block {
        int id = 0;
        QString title;
        QString description;
        QString lockedPill;
        bool shown = true;

        bool operator==(const Block&) const = default;
    };

    // `onMoved` hears a block's old and new place in the order, `onToggled`
    // a switched block and whether it is now shown.
    DesignerBlockList(std::function<void(int from, int to)> onMoved,
                      std::function<void(int id, bool shown)> onToggled, QWidget* parent = nullptr);

    void setBlocks(const QList<Block>& blocks);

private:
    void rebuild();

    std::function<void(int, bool)> onToggled_;
    QList<Block> blocks_;
};
