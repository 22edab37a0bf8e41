#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QPixmap>

class AppLabel;
class AppPrimaryButton;
class QBoxLayout;
class QPushButton;

// Covers the whole window, dialogs included, while this register cannot reach
// its principal PC, so nobody keeps selling while nothing can be saved. One
// action retries; another lets the user choose a business again (for a
// principal that renewed its pairing code).
class ConnectionLostOverlay : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionLostOverlay(QWidget* host);

    void reintentar();
    bool isTesting() const { return testing_; }
    bool stillNotAnswering() const { return stillNotAnswering_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void coverHost();
    void redraw();
    void placeCard();
    void chooseCompany();

    QWidget* host_;
    // What the window showed when the notice came up, drawn dimmed beneath it:
    // a see-through window needs a compositor that not every desktop has.
    QPixmap backdrop_;
    QWidget* card_;
    AppLabel* sentence_;
    AppLabel* stillNot_;
    AppPrimaryButton* retry_;
    QPushButton* other_;
    QBoxLayout* actions_;
    bool testing_ = false;
    bool stillNotAnswering_ = false;
    QFutureWatcher<bool> watcher_;
};
