#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AppPrimaryButton;
class DesignerBlockList;
class QBoxLayout;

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

    // The settings panel: the card of the blocks and their order first, with
    // `blocksNote` under its title, then `cards`.
    QWidget* panel(const QString& blocksNote, const QList<QWidget*>& cards);
    DesignerBlockList* blocks() const { return blocks_; }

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
