#pragma once

#include "core/category_icons.h"

#include <QAbstractButton>

// A square tile of the icon picker: one icon of the catalogue, its label as
// tooltip; the category's current icon is tinted with the accent.
class CategoryIconChoice : public QAbstractButton {
    Q_OBJECT
public:
    CategoryIconChoice(const CategoryIcons::Entry& entry, bool current, QWidget* parent = nullptr);

    const QString& key() const { return key_; }
    bool isCurrent() const { return current_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString key_;
    QString icon_;
    bool current_;
};
