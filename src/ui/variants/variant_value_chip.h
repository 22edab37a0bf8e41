#pragma once

#include <QWidget>

#include <functional>

// One value of a variant attribute: the value in bold and a small close
// mark. A tap on the mark deletes the value, a tap anywhere else renames it.
class VariantValueChip : public QWidget {
    Q_OBJECT
public:
    VariantValueChip(const QString& value, std::function<void()> onRename,
                     std::function<void()> onDelete, QWidget* parent = nullptr);

    const QString& value() const { return value_; }
    // Where the close mark is drawn, in the chip's coordinates.
    QRect closeMark() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont valueFont() const;

    QString value_;
    std::function<void()> onRename_;
    std::function<void()> onDelete_;
    bool pressed_ = false;
};
