#pragma once

#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QPointer>

// A kit overlay that the shell opens without waiting on it (the command
// palette, the alert panel): it covers the window over a darkened picture
// of it, keeps the input to itself and deletes itself when it closes.
class ShellOverlay : public AppModalOverlay {
    Q_OBJECT
public:
    // `dim` is the opacity of the black laid over the window (0..1).
    ShellOverlay(QWidget* context, double dim);

    void openOverWindow();

protected:
    int windowWidth() const;
    void paintEvent(QPaintEvent* event) override;
    // Hands the keyboard back to the window it covered at once, also where no
    // window manager does: the next key typed lands there.
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> window_;
    double dim_;
};
