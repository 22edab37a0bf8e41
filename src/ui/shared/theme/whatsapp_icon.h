#pragma once

#include <QColor>
#include <QWidget>

class QPainterPath;

// The chat mark of the WhatsApp buttons: a speech bubble with a handset,
// painted from one vector path on a 24 × 24 grid in any size and colour.
class WhatsAppIcon : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kGreen = QColor(0x25, 0xD3, 0x66);

    explicit WhatsAppIcon(int size, const QColor& color = kGreen, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // Repaints only when the colour changes.
    void setColor(const QColor& color);

    // The mark on its 24 × 24 grid, read once from its path data.
    static const QPainterPath& mark();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
