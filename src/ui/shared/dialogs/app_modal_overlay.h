#pragma once

#include "ui/shared/layout/app_box.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

// A modal dialog drawn as a rounded card over a dimmed copy of the window that
// opened it. Escape and a tap on the backdrop close it without result. The
// dialog outlives the window it was opened over: deleting that window closes
// the dialog instead of taking it along.
class AppModalOverlay : public QDialog {
    Q_OBJECT
public:
    explicit AppModalOverlay(QWidget* context);

    AppBox* card() const { return card_; }
    // Closes the dialog with a result.
    void closeWith(const QVariant& value);
    // Shows the dialog and waits; the result, or none when it was dismissed.
    std::optional<QVariant> run();

    // Closes every kit dialog on screen, and every open menu, without result.
    // `then` runs once the last of their loops has ended, still inside the
    // code that opened that dialog: it may only schedule what has to wait for
    // that code (deleting the screen it belongs to goes through deleteLater).
    // Until then a dialog that asks to open returns at once without result.
    static void closeAll(QObject* context, std::function<void()> then);

protected:
    // The card's preferred width and its distance to the window's edges.
    void setCardLimits(int preferredWidth, int marginX, int marginY);
    virtual int maxCardHeight(int areaHeight) const = 0;
    virtual int naturalCardHeight(int cardWidth) const = 0;
    // Called once the card's size for the current window is known.
    virtual void cardPlaced() {}
    void placeCard();
    // Takes the place and a picture of the window it opens over, and keeps
    // doing so while that window is resized or moved under it.
    void coverHost();
    // That picture, drawn dimmed beneath the card.
    const QPixmap& backdrop() const { return backdrop_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect hostArea() const;

    QPointer<QWidget> host_;
    // What the host showed when the dialog opened, drawn dimmed beneath the
    // card: a see-through window needs a compositor not every desktop has.
    QPixmap backdrop_;
    AppBox* card_;
    int preferredWidth_ = 480;
    int marginX_ = 16;
    int marginY_ = 24;
    std::optional<QVariant> value_;
};
