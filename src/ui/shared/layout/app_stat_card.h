#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

class AppDelta;
class AppIconTile;
class AppLabel;
class QBoxLayout;

// The KPI tile of dashboards: icon tile, label, big value and either a delta
// or a caption.
class AppStatCard : public AppBox {
    Q_OBJECT
public:
    // Narrower than this, the icon tile goes above the texts so they keep
    // the card's whole width (three cards across a phone); so it does when a
    // word of the label or caption would not fit beside the tile.
    static constexpr int kStackedBelow = 150;

    // A given delta is shown instead of the caption; the card takes it over.
    AppStatCard(const QString& icon, const QString& label, const QString& value,
                const QString& caption, AppInk ink, AppDelta* delta = nullptr,
                QWidget* parent = nullptr);

    AppLabel* captionLabel() const { return caption_; }
    bool stacked() const { return stacked_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void adapt();

    QBoxLayout* row_;
    AppIconTile* tile_;
    AppLabel* label_;
    AppLabel* caption_ = nullptr;
    bool phone_ = false;
    bool stacked_ = false;
};
