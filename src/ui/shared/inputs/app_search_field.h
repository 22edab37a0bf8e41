#pragma once

#include <QLineEdit>

#include <functional>

// The search box of pages: 46 px high, magnifier at the start, the hint. It
// calls onChanged with the text on every change.
class AppSearchField : public QLineEdit {
    Q_OBJECT
public:
    AppSearchField(const QString& hint, std::function<void(const QString&)> onChanged = {},
                   bool autofocus = false, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool autofocus_;
};
