#pragma once

#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

// A floating, draggable text keyboard for touch screens that types into one
// field. It lives as a child of the widget it floats over and draws its keys
// itself, laid out at its natural width and scaled down to fit, so no key
// ever takes the focus from the field.
class OnScreenKeyboard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onChanged;  // after every change the keyboard makes
        std::function<void()> onDone;     // the check key
        std::function<void()> onClose;    // the handle's close button
    };

    static constexpr int kNaturalHeight = 268;

    OnScreenKeyboard(QLineEdit* field, Actions actions, QWidget* over);

    // The width the keys are laid out at: 672 unless a row of characters needs more.
    static int panelWidth();
    // Inserts at the caret, replacing a selection; shift applies to one key.
    void type(const QString& text);
    // Deletes the selection, else the character before the caret.
    void backspace();
    void clear();
    void toggleShift();
    bool shift() const { return shift_; }
    double scale() const;

    // Where a key's centre is drawn, for tests that press it ("Aa", "espacio",
    // "⌫", "✓", "×" for the close button); none for an unknown key.
    std::optional<QPoint> keyCenter(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Key {
        QString label;  // what it types, or the name of its action
        QRectF area;    // in the natural layout
    };
    static const QList<Key>& keys();
    static QRectF closeArea();
    void place();
    void press(const QString& key);
    std::optional<QString> keyAt(const QPointF& natural) const;

    QPointer<QLineEdit> field_;
    Actions actions_;
    QPoint offset_;
    bool placed_ = false;
    bool shift_ = false;
    std::optional<QPoint> dragFrom_;
    QString pressed_;
    QTimer longPress_;
    bool cleared_ = false;
};
