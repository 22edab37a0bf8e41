#pragma once

#include <QWidget>

class QVariantAnimation;

// The row of dots that counts the typed digits: four dots, or one per digit
// when more are typed; typed ones filled and larger, the rest hollow.
class PinDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 140;

    explicit PinDots(QWidget* parent = nullptr);

    void setCount(int typed);
    int typed() const { return typed_; }
    int shown() const { return std::max(4, typed_); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int typed_ = 0;
    int lastChanged_ = -1;
    double progress_ = 1.0;
    QVariantAnimation* animation_;
};
