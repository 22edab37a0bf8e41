#pragma once

#include "ui/shared/layout/sidebar_backdrop.h"
#include "ui/shell/shell_module.h"

#include <QList>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SidebarItem;

// The shell's dark side panel: brand, the visible modules under their
// section headings, the signed-in user's row (a tap signs out) and, on wide
// windows, the collapse toggle. In the phone drawer it is never collapsed.
class ShellSidebar : public SidebarBackdrop {
    Q_OBJECT
public:
    static constexpr int kCollapsedWidth = 74;
    static constexpr int kExpandedWidth = 230;

    explicit ShellSidebar(bool enCajon, QWidget* parent = nullptr);

    void setModules(const QList<ShellModule>& modules, int selected);
    void setSelected(int index);
    void setCollapsed(bool collapsed, bool showToggle);
    bool isCollapsed() const { return collapsed_; }

    QList<SidebarItem*> items() const { return items_; }
    // The visible section headings, in order.
    QStringList sectionTitles() const;
    QWidget* userRow() const { return userRow_; }
    QPushButton* collapseToggle() const { return toggle_; }

Q_SIGNALS:
    void moduleChosen(int index);
    void logoutRequested();
    void collapseToggled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void revealSelected();
    QWidget* buildBrand();
    QWidget* buildUserRow();
    QWidget* sectionHeader(const QString& title);
    void applyCollapsed();

    bool enCajon_;
    bool collapsed_ = false;
    int selected_ = -1;
    bool showToggle_ = false;
    QVBoxLayout* list_;
    QList<SidebarItem*> items_;
    QList<QWidget*> headers_;
    QLabel* brandName_ = nullptr;
    QWidget* userRow_ = nullptr;
    QWidget* userText_ = nullptr;
    QWidget* logoutIcon_ = nullptr;
    QPushButton* toggle_;
    QScrollArea* scroller_ = nullptr;
};
