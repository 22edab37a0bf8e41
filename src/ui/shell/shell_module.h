#pragma once

#include <QList>
#include <QString>

#include <optional>

// One module of the shell. Its label identifies it everywhere (navigation,
// kActiveModule, the pages' own refresh, alert targets) and is never
// translated; only what is shown may differ (`displayLabel`).
struct ShellModule {
    QString icon;          // when not selected
    QString selectedIcon;  // when selected
    QString label;
    bool adminOnly = false;
    QString permission;      // a permission key, empty for none
    QString section;         // the sidebar heading that begins here, empty for none
    QString optionalModule;  // the optional module that switches it, empty for none

    // "Productos" and "Cotizaciones" take the business kind's own titles.
    QString displayLabel() const;

    // Every module of the program, in sidebar order.
    static const QList<ShellModule>& all();
    // The modules the signed-in user may see with the company's optional modules.
    static QList<ShellModule> visible();
    // Why the signed-in user may not open the module of `label` (a right they
    // lack), or none when they may or it is not theirs to ask for.
    static std::optional<QString> refusalFor(const QString& label);

private:
    bool allowedToSignedIn() const;
};
