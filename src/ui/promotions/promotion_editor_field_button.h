#pragma once

#include <QAbstractButton>

class AppIconLabel;
class AppLabel;
class QAbstractButton;

// A framed button that shows a choice the way a field shows its text: an
// icon, a small label over the value, the value muted when nothing is chosen,
// and a small cross that clears a choice. A tap opens whatever picks it.
class PromotionEditorFieldButton : public QAbstractButton {
    Q_OBJECT
public:
    PromotionEditorFieldButton(const QString& icon, const QString& label,
                               QWidget* parent = nullptr);

    // A chosen value, or the muted text of no choice; the cross shows only
    // for a chosen value when the button is clearable.
    void showValue(const QString& value, bool chosen);
    void setClearable(bool clearable);
    QString valueText() const;
    QAbstractButton* clearMark() const { return clear_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void cleared();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppLabel* value_;
    QAbstractButton* clear_;
    bool clearable_ = true;
    bool chosen_ = false;
};
