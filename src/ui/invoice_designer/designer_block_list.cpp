#include "ui/invoice_designer/designer_block_list.h"

#include "ui/invoice_designer/designer_block_row.h"

DesignerBlockList::DesignerBlockList(std::function<void(int from, int to)> onMoved,
                                     std::function<void(int id, bool shown)> onToggled,
                                     QWidget* parent)
    // A drop reports the gap the row fell in; once the row is taken out, a
    // gap below it is one place higher.
    : AppReorderableList([onMoved = std::move(onMoved)](
                             int from, int gap) { onMoved(from, gap > from ? gap - 1 : gap); },
                         parent),
      onToggled_(std::move(onToggled)) {}

void DesignerBlockList::setBlocks(const QList<Block>& blocks) {
    if (blocks == blocks_)
        return;
    blocks_ = blocks;
    rebuild();
}

void DesignerBlockList::rebuild() {
    QList<Row> rows;
    for (const Block& block : blocks_) {
        auto* row =
            new DesignerBlockRow(block.title, block.description, block.lockedPill, block.shown,
                                 [this, id = block.id](bool on) { onToggled_(id, on); });
        rows << Row{row, row->handle()};
    }
    setRows(rows);
}
