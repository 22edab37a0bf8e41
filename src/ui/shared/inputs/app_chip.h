#pragma once

#include <QAbstractButton>

#include <functional>

// A choice that is in or out: in, it is tinted with a check mark; out, it is
// dimmed with a plus sign; locked, it shows a lock and stays in.
class AppChip : public QAbstractButton {
    Q_OBJECT
public:
    AppChip(const QString& label, bool locked, QWidget* parent = nullptr);

    void setIncluded(bool included);
    bool isIncluded() const { return included_; }
    bool isLocked() const { return locked_; }
    // `icon` in place of the check and plus marks; empty: no leading icon.
    void setLeadingIcon(const QString& icon);
    // A close mark at the end; a null action takes it away.
    void setCloseMark(std::function<void()> onClose);
    bool hasCloseMark() const { return static_cast<bool>(onClose_); }
    QRect closeMarkRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString iconName() const;
    int textLeft() const;
    bool locked_;
    bool included_ = false;
    bool ownIcon_ = false;
    QString leadingIcon_;
    std::function<void()> onClose_;
};
