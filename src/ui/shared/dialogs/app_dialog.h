#pragma once

#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/theme/app_ink.h"

#include <functional>

class AppDialogHeader;
class AppPrimaryButton;
class QAbstractButton;
class QPushButton;
class AppScroller;
class QVBoxLayout;

// The frame of every dialog: icon tile, title and subtitle, a round close
// button, the body in a scroller, and a footer with the close button and the
// optional main action.
class AppDialog : public AppModalOverlay {
    Q_OBJECT
public:
    AppDialog(QWidget* context, const QString& icon, const QString& title, const QString& subtitle,
              QWidget* body, int preferredWidth);

    // The main button; without onAction it is shown disabled.
    void setAction(const QString& label, const QString& icon, std::function<void()> onAction);
    void setOnAction(std::function<void()> onAction);
    void setAccent(AppInk ink);
    void setCloseLabel(const QString& label);
    void setTitle(const QString& title);
    void setIcon(const QString& icon);
    void setSubtitle(const QString& subtitle);
    void setShowAction(bool show);
    // A strip between the header and the body that stays in place while the
    // body scrolls (the tabs of a form).
    void setBodyHeader(QWidget* strip);

    // A body of plain text (size in px, line height as a factor), selectable.
    static QWidget* messageBody(const QString& message, double px, double lineHeight);

    AppPrimaryButton* actionButton() const { return action_; }
    QPushButton* closeButton() const { return close_; }
    QAbstractButton* closeCross() const;
    QWidget* body() const { return body_; }
    // Whether the body is taller than the room it has and scrolls.
    bool bodyScrolls() const;

protected:
    int maxCardHeight(int areaHeight) const override;
    int naturalCardHeight(int cardWidth) const override;
    void cardPlaced() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int padding() const;
    void letBodyScrollOnlyWhenCut();

    AppDialogHeader* header_;
    QWidget* strip_ = nullptr;
    QWidget* body_;
    AppScroller* scroller_;
    QWidget* footer_;
    QPushButton* close_;
    AppPrimaryButton* action_;
    QVBoxLayout* layout_;
};
