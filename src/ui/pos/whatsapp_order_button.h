#pragma once

#include <QAbstractButton>

// The round button that opens a WhatsApp order: the chat mark on a soft
// green circle, the tooltip "Pedido por WhatsApp".
class WhatsAppOrderButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit WhatsAppOrderButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
