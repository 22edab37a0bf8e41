#pragma once

#include "ui/shared/layout/list_card.h"

#include <QList>
#include <QStringList>

#include <functional>

class AppLabel;
class FlowLayout;
class QPushButton;

// The card "Para empezar": the starter categories of the business kind, one
// chip each, and the button that creates them all.
class CategorySuggestions : public ListCard {
    Q_OBJECT
public:
    CategorySuggestions(std::function<void(const QString& name)> onCreateOne,
                        std::function<void()> onCreateAll, QWidget* parent = nullptr);

    // The names to offer and the kind of business they are for (its title).
    void setSuggestions(const QStringList& names, const QString& kindTitle);

    QPushButton* createAllButton() const { return createAll_; }
    const QList<QPushButton*>& chips() const { return chips_; }

private:
    std::function<void(const QString&)> onCreateOne_;
    QPushButton* createAll_;
    AppLabel* text_;
    FlowLayout* flow_;
    QList<QPushButton*> chips_;
};
