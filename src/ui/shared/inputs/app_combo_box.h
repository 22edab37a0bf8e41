#pragma once

#include <QComboBox>

// A drop-down that shortens its shown choice with an ellipsis when the box is
// narrower than the text (a phone), with the whole choice as its tooltip; the
// open list shows every choice whole.
class AppComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit AppComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRoom() const;
    void updateTip();
};
