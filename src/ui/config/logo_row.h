#pragma once

#include <QWidget>

class AppLabel;
class LogoPick;
class QLabel;
class QPushButton;

// The business logo: a preview, what it is for, and the buttons to load,
// change or remove it. The logo is stored at once, not by the page's save.
class LogoRow : public QWidget {
    Q_OBJECT
public:
    explicit LogoRow(QWidget* parent = nullptr);

    // Picks a file, checks it off the UI thread and stores it as the logo.
    void chooseLogo();
    void removeLogo();
    bool isBusy() const { return busy_; }
    QString errorText() const;

Q_SIGNALS:
    // The logo was stored, removed or refused.
    void finished();

private:
    void storeChecked(const LogoPick& pick);
    void finish(const QString& error);
    void setBusy(bool busy);
    void showLogo();

    QLabel* preview_;
    AppLabel* explanation_;
    AppLabel* error_;
    QPushButton* choose_;
    QPushButton* remove_;
    bool busy_ = false;
};
