/*
 * Draws a row of buttons for a few main modules, closed by one that asks for the full menu.
 * setModules rebuilds the whole row each time the modules or the current one change, and the other
 * methods read the buttons it left. Clicks change nothing here: they only send signals, and the
 * highlight moves when the owner calls setModules again.
 */
#include "ui/shell/shell_bottom_bar.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {
// Module labels in the order they stand on the bar; a module missing from the list given to
// setModules is left out.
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

// Colours are read from the theme now and fixed in the icon and style sheet, so a button keeps
// them until the row is rebuilt. The new button goes into both row_ and buttons_, which must stay
// in step.
QToolButton* ShellBottomBar::addDestination(const QString& icon, const QString& text,
                                            bool highlighted) {
    const AppColors& colors = AppTheme::colors();
    const QColor ink = highlighted ? colors.accent : colors.muted;
    const QColor textInk = highlighted ? colors.accentText : colors.muted;
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(AppIcon::icon(icon, ink, 24));
    button->setIconSize({24, 24});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Not checkable: a tap would toggle the look on its own. Only the module
    // on screen decides what is highlighted.
    button->setProperty("highlighted", highlighted);
    const QColor fill = highlighted ? AppTheme::tint(colors.accent, 0.12) : QColor(Qt::transparent);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; "
                                         "border-radius: 14px; color: %2; font-size: 12px; "
                                         "font-weight: %3; padding: 4px; }")
                              .arg(AppTheme::css(fill), AppTheme::css(textInk))
                              .arg(highlighted ? 800 : 600));
    buttons_.append(button);
    row_->addWidget(button);
    return button;
}

void ShellBottomBar::setModules(const QList<ShellModule>& modules, const QString& currentLabel) {
    // Later: the old button may be the one whose click brought us here.
    for (QToolButton* old : buttons_) {
        // deleteLater leaves the old button alive until control returns to the event loop, so it
        // is hidden and taken out of the row at once to keep it from showing beside the new ones.
        old->hide();
        row_->removeWidget(old);
        old->deleteLater();
    }
    buttons_.clear();
    // Stays false when the current module has no button here. With "Caja" on screen, for instance,
    // no module button is highlighted and the "Más" button is.
    bool currentFound = false;
    for (const QString& label : kBarModules) {
        for (const ShellModule& module : modules) {
            if (module.label != label)
                continue;
            const bool current = label == currentLabel;
            currentFound = currentFound || current;
            QToolButton* button = addDestination(current ? module.selectedIcon : module.icon,
                                                 module.displayLabel(), current);
            // The signal carries the fixed label, not the button's text, which may be the title of
            // the business kind.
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

// Looks for the text shown, so a module with another title is found by that title and not by its
// label. Returns null when no button has the text.
QToolButton* ShellBottomBar::destination(const QString& text) const {
    for (QToolButton* button : buttons_)
        if (button->text() == text)
            return button;
    return nullptr;
}

// Empty until setModules has run for the first time.
QString ShellBottomBar::highlighted() const {
    for (const QToolButton* button : buttons_)
        if (button->property("highlighted").toBool())
            return button->text();
    return {};
}

void ShellBottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppColors& colors = AppTheme::colors();
    painter.fillRect(rect(), colors.surface);
    // A one-pixel line along the top edge, drawn over the fill to part the bar from the page.
    painter.fillRect(QRect(0, 0, width(), 1), colors.line);
}
