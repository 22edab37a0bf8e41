/*
 * Builds the placeholder as one column: a painted icon, a wrapped title and, when given, a wrapped
 * subtitle, held between two stretches. The column is filled once, in the constructor. The icon
 * asks the theme for its colours at each paint instead of storing them.
 */
#include "ui/shared/layout/app_empty_state.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
// The muted icon on a soft-surface circle.
class SoftCircleIcon : public QWidget {
public:
    SoftCircleIcon(const QString& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
        setFixedSize(60, 60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the painter would also outline the circle with its default pen.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::colors().softSurface);
        painter.drawEllipse(rect());
        AppIcon::paint(painter, rect(), icon_, AppTheme::colors().muted, 28);
    }

private:
    QString icon_;
};
}  // namespace

AppEmptyState::AppEmptyState(const QString& icon, const QString& title, const QString& subtitle,
                             QWidget* parent)
    : QWidget(parent) {
    auto* column = columnLayout(this, 10, QMargins(16, 44, 16, 44));
    // Given more height than it needs, the group stays together in the middle.
    column->addStretch(1);
    column->addWidget(new SoftCircleIcon(icon, this), 0, Qt::AlignHCenter);
    auto* heading = new AppLabel(title, {15, 700}, this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* line = new AppLabel(subtitle, {13, 400, AppColorRole::muted}, this);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        column->addWidget(line);
    }
    // Same weight as the stretch at the top, so 100 spare pixels split into 50 above and 50 below.
    column->addStretch(1);
}

AppEmptyState* AppEmptyState::noMatches() {
    // Created without a parent: the caller, or the layout it is added to, must take it over.
    return new AppEmptyState(QStringLiteral("search_off"), QStringLiteral("Sin coincidencias"),
                             QStringLiteral("Probá con otro nombre o código."));
}
