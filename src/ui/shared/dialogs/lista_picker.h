#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QStringList>

#include <optional>

class AppLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Chooses one name of a list (a product's category or brand), creates a new
// one from the search text, or removes the current value.
class ListaPicker : public AppDialog {
    Q_OBJECT
public:
    ListaPicker(QWidget* context, const QStringList& entries, bool allowRemove, const QString& noun,
                const QString& current);

    // The chosen entry, the new name to create, the empty text (remove), or
    // none when closed.
    static std::optional<QString> pick(QWidget* context, const QStringList& entries,
                                       bool allowRemove, const QString& noun,
                                       const QString& current);

    QLineEdit* search() const { return search_; }
    QListWidget* list() const { return list_; }
    QWidget* createBox() const { return create_; }
    QPushButton* removeButton() const { return remove_; }
    AppLabel* emptyMessage() const { return emptyMessage_; }

private:
    QStringList filtradas() const;
    bool puedeCrear() const;
    void redraw();

    QStringList entries_;
    QString current_;
    QLineEdit* search_;
    QListWidget* list_;
    AppLabel* emptyMessage_;
    QWidget* create_;
    AppLabel* createLabel_;
    QPushButton* remove_ = nullptr;
};
