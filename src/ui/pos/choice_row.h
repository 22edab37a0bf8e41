#pragma once

#include "ui/shared/buttons/app_tappable.h"

#include <QString>

#include <functional>

// One option of the selling screen's pickers: a mark, a title over an
// optional muted detail and an amount at the right. The selected one is
// highlighted.
class ChoiceRow : public AppTappable {
    Q_OBJECT
public:
    struct Look {
        QString markOn;   // icon of the selected option
        QString markOff;  // icon of the others; empty: none
    };

    ChoiceRow(const QString& title, const QString& detail, const QString& amount, bool selected,
              Look look, std::function<void()> onTap, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }

private:
    bool selected_;
};
