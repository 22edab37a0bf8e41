#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

// "Cómo te llegó": the presentations a line's goods may have come in, "Por
// unidad" first. A tap on a choice closes the dialog with it; its "Guardar"
// stays disabled.
class PurchaseUnitDialog : public AppDialog {
    Q_OBJECT
public:
    struct Choice {
        QString title;
        QString subtitle;
        bool marked = false;
    };

    PurchaseUnitDialog(QWidget* context, const QString& lineName, const QList<Choice>& choices);

    // The position of the tapped choice, or none when closed without one.
    static std::optional<int> ask(QWidget* context, const QString& lineName,
                                  const QList<Choice>& choices);

    const QList<QWidget*>& choiceWidgets() const { return choices_; }

private:
    QWidget* option(int index, const Choice& choice);

    QList<QWidget*> choices_;
};
