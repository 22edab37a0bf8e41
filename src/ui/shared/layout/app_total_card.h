#pragma once

#include "ui/shared/layout/app_box.h"

#include <functional>

class AppLabel;
class AppPrimaryButton;

// The card under a document being written: its caption and total on one line
// and the button that saves it, whose label the page keeps up to date.
class AppTotalCard : public AppBox {
    Q_OBJECT
public:
    AppTotalCard(const QString& caption, const QString& saveIcon, std::function<void()> onSave,
                 QWidget* parent = nullptr);

    // Shows the total and sets the button: "Agregá productos para guardar" while
    // the document is empty, else `saveCaption` and the total; off while
    // empty or saving, turning while saving. Where the button is too narrow
    // for both, it says `saveCaption` alone: the total stands above it.
    void show(double total, const QString& saveCaption, bool empty, bool saving);

    AppLabel* totalLabel() const { return total_; }
    AppPrimaryButton* saveButton() const { return save_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitButtonText();

    AppLabel* total_;
    AppPrimaryButton* save_;
    QString fullText_;
    QString shortText_;
};
