#pragma once

#include <QAbstractButton>

// The circular close cross of dialog headers, on the soft surface.
class RoundCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RoundCloseButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
