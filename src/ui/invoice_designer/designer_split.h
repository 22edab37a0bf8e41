#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

// The middle of a designer page: on a wide page the panel stands on the left
// in a scrolling column of fixed width and the preview on the right, centred
// and scrolling on a tinted ground; on a narrow one a single scrolling column
// shows the preview first and the panel below it.
class DesignerSplit : public QWidget {
    Q_OBJECT
public:
    // Side by side from `sideBySideFrom` pixels of the split's own width;
    // `onArranged` hears each change of arrangement.
    DesignerSplit(QWidget* preview, QWidget* panel, int panelWidth, int sideBySideFrom,
                  std::function<void(bool sideBySide)> onArranged = {},
                  QWidget* parent = nullptr);

    bool sideBySide() const { return sideBySide_.value_or(false); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    QWidget* preview_;
    QWidget* panel_;
    int panelWidth_;
    int sideBySideFrom_;
    std::function<void(bool)> onArranged_;
    QBoxLayout* row_;
    std::optional<bool> sideBySide_;
};
