#include "ui/shell/shell_bottom_bar.h"

#include "ui/shared/app_icon.h"
#include "ui/shared/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {
const QStringList kBarModules{QStringLiteral("Inicio"), QStringLiteral("POS"),
                              QStringLiteral("Ventas"), QStringLiteral("Productos")};
const QString kMore = QStringLiteral("Más");
constexpr int kHeight = 66;
}  // namespace

ShellBottomBar::ShellBottomBar(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    setFixedHeight(kHeight);
    row_->setContentsMargins(8, 6, 8, 6);
    row_->setSpacing(4);
}

QToolButton* ShellBottomBar::addDestination(const QString& icon, const QString& text,
                                            bool highlighted) {
    const AppColors& colors = AppTheme::colors();
    const QColor ink = highlighted ? colors.accent : colors.muted;
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(AppIcon::icon(icon, ink, 24));
    button->setIconSize({24, 24});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setCheckable(true);
    button->setChecked(highlighted);
    button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; "
                                         "border-radius: 14px; color: %1; font-size: 12px; "
                                         "font-weight: %2; padding: 4px; }"
                                         "QToolButton:checked { background: %3; }")
                              .arg(AppTheme::css(ink))
                              .arg(highlighted ? 800 : 600)
                              .arg(AppTheme::css(AppTheme::tint(colors.accent, 0.12))));
    buttons_.append(button);
    row_->addWidget(button);
    return button;
}

void ShellBottomBar::setModules(const QList<ShellModule>& modules, const QString& currentLabel) {
    // Later: the old button may be the one whose click brought us here.
    for (QToolButton* old : buttons_) {
        old->hide();
        row_->removeWidget(old);
        old->deleteLater();
    }
    buttons_.clear();
    bool currentFound = false;
    for (const QString& label : kBarModules) {
        for (const ShellModule& module : modules) {
            if (module.label != label)
                continue;
            const bool current = label == currentLabel;
            currentFound = currentFound || current;
            QToolButton* button = addDestination(current ? module.selectedIcon : module.icon,
                                                 module.displayLabel(), current);
            connect(button, &QToolButton::clicked, this,
                    [this, label] { Q_EMIT moduleChosen(label); });
        }
    }
    QToolButton* more = addDestination(QStringLiteral("menu"), kMore, !currentFound);
    connect(more, &QToolButton::clicked, this, &ShellBottomBar::moreRequested);
}

QStringList ShellBottomBar::destinations() const {
    QStringList texts;
    for (const QToolButton* button : buttons_)
        texts << button->text();
    return texts;
}

QToolButton* ShellBottomBar::destination(const QString& text) const {
    for (QToolButton* button : buttons_)
        if (button->text() == text)
            return button;
    return nullptr;
}

void ShellBottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppColors& colors = AppTheme::colors();
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(0, 0, width(), 1), colors.line);
}
