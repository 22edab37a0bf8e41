#pragma once

#include "ui/shared/buttons/app_tappable.h"

#include <functional>

struct DemoRubro;

// One sample business to load: its icon and title, what it holds and how many
// products come with it. A tap asks to load it; disabled, it takes no tap.
class DemoRubroCard : public AppTappable {
    Q_OBJECT
public:
    DemoRubroCard(const DemoRubro& rubro, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    // Faded while disabled, so a page that is busy shows it.
    void changeEvent(QEvent* event) override;
};
