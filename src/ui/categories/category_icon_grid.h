#pragma once

#include <QList>
#include <QWidget>

class CategoryIconChoice;

// The icon catalogue as square tiles, six to a row, as wide as the grid is.
class CategoryIconGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPerRow = 6;
    static constexpr int kGap = 10;

    // The current key is highlighted; a tap on a tile calls `onChoose` with its key.
    CategoryIconGrid(const QString& currentKey, std::function<void(const QString& key)> onChoose,
                     QWidget* parent = nullptr);

    const QList<CategoryIconChoice*>& choices() const { return choices_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int tileSide(int width) const;

    QList<CategoryIconChoice*> choices_;
};
