#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

// A column of rows that the user reorders by dragging a row's handle. A drop
// reports the row's index and the gap it was dropped in (0 before the first
// row, the number of rows after the last); the owner reorders and sets the
// rows again.
class AppReorderableList : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QWidget* widget;
        QWidget* handle;
    };

    explicit AppReorderableList(std::function<void(int from, int gap)> onMoved,
                                QWidget* parent = nullptr);

    void setRows(const QList<Row>& rows);
    QList<Row> rows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int gapAt(int y) const;

    std::function<void(int, int)> onMoved_;
    QVBoxLayout* column_;
    QList<Row> rows_;
    int dragging_ = -1;
};
