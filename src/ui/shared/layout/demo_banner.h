#pragma once

#include "ui/shared/layout/app_responsive_widget.h"

#include <QMargins>

#include <functional>
#include <optional>

class QGridLayout;
class QPushButton;

// Warns that the open company holds the demo loader's sample data and leads
// to starting from zero. Hidden (taking no space) until the check answers
// with a sample kind.
class DemoBanner : public AppResponsiveWidget {
    Q_OBJECT
public:
    // Returns the stored sample kind (`demo_seeded`), none when absent; may
    // throw when it cannot be read. The demo data service plugs in here.
    using SeededRubro = std::function<std::optional<QString>()>;

    DemoBanner(SeededRubro seededRubro, std::function<void()> onReset, QMargins margin = {},
               QWidget* parent = nullptr);

    // The sample kind found, or none.
    const std::optional<QString>& rubro() const { return rubro_; }
    bool isDone() const { return done_; }
    QPushButton* resetButton() const { return reset_; }

protected:
    void showEvent(QShowEvent* event) override;
    // On a phone the button goes under the text.
    void phoneChanged(bool phone) override;

private:
    void check();

    SeededRubro seededRubro_;
    std::optional<QString> rubro_;
    bool done_ = false;
    bool checked_ = false;
    QMargins margin_;
    QWidget* band_;
    QGridLayout* bandLayout_;
    QPushButton* reset_;
};
