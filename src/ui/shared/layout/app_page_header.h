#pragma once

#include "ui/shared/layout/app_responsive_widget.h"
#include "ui/shared/theme/app_ink.h"

#include <QList>

class AppIconTile;
class AppLabel;
class QBoxLayout;

// The header of a page: icon tile, title and subtitle, then the page's
// actions. On a phone, or wherever the actions would leave the titles too
// little room, it turns into a column with the actions wrapping under the
// title. The subtitle wraps and keeps every line.
class AppPageHeader : public AppResponsiveWidget {
    Q_OBJECT
public:
    AppPageHeader(const QString& icon, const QString& title, const QString& subtitle,
                  QList<QWidget*> actions = {}, AppInk ink = AppColorRole::accent,
                  QWidget* parent = nullptr);

    bool isCompact() const { return compact_; }
    // Null without a subtitle.
    AppLabel* subtitleLabel() const { return subtitle_; }
    AppLabel* titleLabel() const { return title_; }
    QWidget* actionsArea() const { return actionsArea_; }

protected:
    void phoneChanged(bool phone) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool wantsColumn() const;
    void arrange(bool compact);

    QList<QWidget*> actions_;
    AppIconTile* tile_;
    AppLabel* title_;
    AppLabel* subtitle_ = nullptr;
    QWidget* actionsArea_ = nullptr;
    QBoxLayout* row_;
    bool compact_ = false;
    bool arranged_ = false;
};
