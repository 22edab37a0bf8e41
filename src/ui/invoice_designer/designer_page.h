#pragma once

#include "ui/invoice_designer/designer_block_list.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class AppPrimaryButton;
class AppSwitchRow;
class QBoxLayout;

// One row of a designer's table of blocks: the block and what its row says.
template <typename Block>
struct DesignerBlockText {
    Block block;
    const char* title;
    const char* description;
};

// What a designer page shows on top: its icon, title and explanation.
struct DesignerHeading {
    QString icon;
    QString title;
    QString subtitle;
};

// The frame every designer shares: "Volver" and the heading on top, the
// preview and the settings panel in a split, and at the bottom "Volver al
// diseño original" on the left and the page's actions with "Guardar diseño"
// on the right, stacked when the split is. The page keeps its layout and
// brings every control in line with it in `refresh`.
class DesignerPage : public QWidget {
    Q_OBJECT
public:
    bool saving() const { return saving_; }

    // What "Guardar diseño" does.
    virtual void save() = 0;
    // After a yes to the warning, the page goes back to the factory layout.
    void reset();

protected:
    // `onBack` closes the page ("Volver").
    DesignerPage(std::function<void()> onBack, QWidget* parent);

    // Lays the page out; `actions` stand before "Guardar diseño".
    void arrange(const DesignerHeading& heading, QWidget* preview, QWidget* panel, int panelWidth,
                 int sideBySideFrom, const QList<QWidget*>& actions = {});
    // Stores through `store` with "Guardar diseño" busy meanwhile; `afterwards`
    // runs once it is free again, and `savedMessage` is told when it stored.
    void saveDesign(const std::function<void()>& store, const QString& savedMessage,
                    const std::function<void()>& afterwards = {});

    // The preview side: the paper switch centred on top, then each of `below`
    // with its alignment, from the top down.
    static QWidget* previewColumn(QWidget* paper,
                                  const QList<std::pair<QWidget*, Qt::Alignment>>& below);
    // A switch that turns `setting`, a member of the page's layout, on and off
    // and redraws the page.
    AppSwitchRow* settingSwitch(const QString& title, const QString& subtitle, bool& setting);
    // The settings panel: the card of the blocks and their order first, with
    // `blocksNote` under its title, then `cards`.
    QWidget* panel(const QString& blocksNote, const QList<QWidget*>& cards);
    DesignerBlockList* blocks() const { return blocks_; }
    // Shows the blocks in `order`, each named from its row of `table` (at the
    // block's index); a `locked` block carries `lockedPill`.
    template <typename Block, typename Locked, typename Shown>
    void showBlocks(const QList<Block>& order, const QList<DesignerBlockText<Block>>& table,
                    const QString& lockedPill, Locked locked, Shown shown) {
        QList<DesignerBlockList::Block> rows;
        for (Block block : order) {
            const DesignerBlockText<Block>& info = table.at(static_cast<int>(block));
            rows << DesignerBlockList::Block{static_cast<int>(block), QString::fromUtf8(info.title),
                                             QString::fromUtf8(info.description),
                                             locked(block) ? lockedPill : QString(), shown(block)};
        }
        blocks_->setBlocks(rows);
    }

    // A block dragged from one place of the order to another.
    virtual void moveBlock(int from, int to) = 0;
    virtual void toggleBlock(int block, bool on) = 0;
    // Puts the factory layout in the working one.
    virtual void restoreStandard() = 0;
    virtual void refresh() = 0;

private:
    std::function<void()> onBack_;
    bool saving_ = false;
    AppPrimaryButton* saveButton_ = nullptr;
    QBoxLayout* bottom_ = nullptr;
    DesignerBlockList* blocks_ = nullptr;
};
