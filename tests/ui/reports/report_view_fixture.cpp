/*
 * Turns named row widgets and label colours into values that tests can compare.
 */
#include "report_view_fixture.h"

#include "support/ui_helpers.h"

#include <QWidget>

QStringList rowTexts(QWidget* within, const QString& rowName) {
    QStringList rows;
    for (QWidget* row : within->findChildren<QWidget*>(rowName))
        rows << visibleTexts(row).replace(u'\n', QStringLiteral(" | "));
    return rows;
}

// The match is textual, so it depends on the exact spacing and the closing semicolon.
bool drawnIn(const QWidget* label, AppColorRole role) {
    return label->styleSheet().contains(QStringLiteral("color: ") +
                                        AppTheme::css(AppTheme::textColor(role)) + u';');
}
