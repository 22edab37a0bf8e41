#pragma once

#include <QAbstractButton>

// One business kind to choose: a tick or an empty circle, the kind's title
// on one line and its description under it. The selected one has a blue
// border and a light blue fill.
class RubroChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 250;

    RubroChip(const QString& title, const QString& description, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString description_;
    bool selected_ = false;
};
