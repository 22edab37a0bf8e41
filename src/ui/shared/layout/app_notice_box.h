#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/theme/app_ink.h"

class AppLabel;
class QPushButton;
class QVBoxLayout;

// A box tinted with a colour holding an icon in that colour, an optional bold
// title and a wrapped text: warnings, tips and the error line of dialogs.
class AppNoticeBox : public AppBox {
    Q_OBJECT
public:
    AppNoticeBox(const QString& icon, const QString& title, const QString& text, AppInk ink,
                 QWidget* parent = nullptr);

    void setText(const QString& text);
    // Puts a button under the text, at its left: the place that mends what the box says.
    void addButton(QPushButton* button);
    AppLabel* textLabel() const { return text_; }

private:
    AppLabel* text_;
    QVBoxLayout* texts_;
};
