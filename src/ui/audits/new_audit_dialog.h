#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QStringList>

#include <optional>

class AppChip;
class AppLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// What a new count is asked to cover.
struct NewAuditChoice {
    QStringList categories;  // in the order they were marked; empty for everything
    QString name;            // trimmed
};

// Asks what a new stock count covers: its name and the categories to count,
// none marked meaning the whole inventory.
class NewAuditDialog : public AppDialog {
    Q_OBJECT
public:
    NewAuditDialog(QWidget* context, const QStringList& categories, const QString& name);

    // The choice, or none when the dialog was closed without creating.
    static std::optional<NewAuditChoice> ask(QWidget* context, const QStringList& categories,
                                             const QString& name);

    QLineEdit* nameField() const { return name_; }
    const QList<AppChip*>& chips() const { return chips_; }
    QPushButton* countAllButton() const { return countAll_; }
    // What the box says will be counted.
    QString scopeText() const;
    const QStringList& marked() const { return marked_; }

private:
    void toggle(const QString& category);
    void refresh();

    QStringList categories_;
    QStringList marked_;
    QLineEdit* name_;
    QPushButton* countAll_;
    AppBox* scopeBox_;
    QLabel* scopeIcon_;
    AppLabel* scope_;
    QList<AppChip*> chips_;
};
