#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// A notice with a single close button "Entendido".
void infoDialog(QWidget* context, const QString& text,
                const QString& title = QStringLiteral("Aviso"));

// Asks for one text. The text as typed (not trimmed, possibly empty) or none.
std::optional<QString> promptText(QWidget* context, const QString& confirmLabel,
                                  const QString& fieldLabel, const QString& subtitle,
                                  const QString& title, const QString& hint = {},
                                  const QString& icon = QStringLiteral("edit"),
                                  const QString& initial = {});

// Asks for the WhatsApp number of a contact without a stored phone: the number
// trimmed, or none when it is blank or the dialog is closed.
std::optional<QString> askWhatsappNumber(QWidget* context);

// The paper of a page-sized document: false for letter, true for half letter,
// none when cancelled.
std::optional<bool> chooseInvoiceFormat(QWidget* context, const QString& title);

// One choice of `showAppActions`.
template <typename T>
struct AppAction {
    QString icon;
    QString title;
    QString subtitle;  // empty for none
    AppInk ink;
    T value;
};

// The same choice without its value.
struct AppActionTile {
    QString icon;
    QString title;
    QString subtitle;
    AppInk ink;
};

// The position of the tapped action, or none.
std::optional<qsizetype> showAppActionTiles(QWidget* context, const QString& title,
                                            const QString& subtitle, const QString& icon,
                                            const QList<AppActionTile>& actions);

// A menu of what can be done with one record: the value of the tapped action,
// or none.
template <typename T>
std::optional<T> showAppActions(QWidget* context, const QString& title, const QString& subtitle,
                                const QString& icon, const QList<AppAction<T>>& actions) {
    QList<AppActionTile> tiles;
    for (const AppAction<T>& action : actions)
        tiles.append({action.icon, action.title, action.subtitle, action.ink});
    const std::optional<qsizetype> chosen =
        showAppActionTiles(context, title, subtitle, icon, tiles);
    if (!chosen)
        return std::nullopt;
    return actions.at(*chosen).value;
}
