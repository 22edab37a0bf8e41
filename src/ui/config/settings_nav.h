#pragma once

#include "ui/config/settings_section.h"

#include <QList>
#include <QWidget>

class AppLabel;
class SettingsNavItem;
class QScrollArea;
class QVBoxLayout;

// The side navigation of the settings page: seven groups of sections, 228
// wide with titles and labels, or 60 wide with icons only when compact.
class SettingsNav : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFullWidth = 228;
    static constexpr int kCompactWidth = 60;

    // Only the sections in `shown` get an entry; a group without any is left out.
    explicit SettingsNav(const QList<SettingsSection>& shown, QWidget* parent = nullptr);

    void setSelected(SettingsSection section);
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    SettingsNavItem* itemFor(SettingsSection section) const;

Q_SIGNALS:
    void chosen(SettingsSection section);

private:
    struct Entry {
        SettingsSection section;
        SettingsNavItem* item;
    };

    QList<Entry> entries_;
    QList<AppLabel*> titles_;
    QList<QWidget*> rules_;
    QVBoxLayout* column_;
    bool compact_ = false;
};
