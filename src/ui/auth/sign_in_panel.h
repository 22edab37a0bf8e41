#pragma once

#include <QWidget>

// The navy-to-indigo left panel of the wide sign-in card.
class SignInPanel : public QWidget {
    Q_OBJECT
public:
    explicit SignInPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
