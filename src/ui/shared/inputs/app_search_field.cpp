/*
 * Sets up a line edit with a search icon, passes its text changes to an optional callback through
 * guarded, and can take the focus when first shown.
 */
#include "ui/shared/inputs/app_search_field.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QAction>
#include <QTimer>

AppSearchField::AppSearchField(const QString& hint, std::function<void(const QString&)> onChanged,
                               bool autofocus, QWidget* parent)
    : QLineEdit(parent), autofocus_(autofocus) {
    setPlaceholderText(hint);
    setFixedHeight(46);
    setProperty("appSearch", true);
    setClearButtonEnabled(false);
    auto* magnifier = addAction(QIcon(), QLineEdit::LeadingPosition);
    AppTheme::follow(this, [magnifier] {
        magnifier->setIcon(AppIcon::icon(QStringLiteral("search"), AppTheme::colors().muted, 20));
    });
    if (onChanged)
        connect(this, &QLineEdit::textChanged, this, [this, onChanged](const QString& text) {
            guarded(this, [&] { onChanged(text); });
        });
}

void AppSearchField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (autofocus_) {
        // Cleared so that showing the field again does not take the focus back. The zero timer
        // waits until the show event is over, and is dropped if the field is destroyed first.
        autofocus_ = false;
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
}
