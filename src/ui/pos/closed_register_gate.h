#pragma once

#include <QWidget>

#include <functional>

class CajaCerradaArt;
class QPushButton;
class QVBoxLayout;

// What the selling page shows while no register is open: the closed drawer,
// why nothing can be sold, and the two ways out. "Abrir caja" is the default
// button: Enter anywhere on the gate presses it.
class ClosedRegisterGate : public QWidget {
    Q_OBJECT
public:
    // Narrower than this, the card and its picture are smaller.
    static constexpr int kCompactBelow = 520;

    ClosedRegisterGate(std::function<void()> onOpen, std::function<void()> onRecheck,
                       QWidget* parent = nullptr);

    CajaCerradaArt* art() const { return art_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* recheckButton() const { return recheck_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(bool compact);

    QVBoxLayout* card_;
    CajaCerradaArt* art_ = nullptr;
    QPushButton* open_;
    QPushButton* recheck_;
    bool compact_ = false;
};
