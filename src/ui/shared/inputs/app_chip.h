#pragma once

#include <QAbstractButton>

// A choice that is in or out: in, it is tinted with a check mark; out, it is
// dimmed with a plus sign; locked, it shows a lock and stays in.
class AppChip : public QAbstractButton {
    Q_OBJECT
public:
    AppChip(const QString& label, bool locked, QWidget* parent = nullptr);

    void setIncluded(bool included);
    bool isIncluded() const { return included_; }
    bool isLocked() const { return locked_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName() const;
    bool locked_;
    bool included_ = false;
};
