#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A product's 30-px badge in a list: its picture when the file is there and
// reads, else its initial on a tint of a colour picked by its name.
class ProductBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 30;

    ProductBadge(const QString& name, const QString& imageName, QWidget* parent = nullptr);

    // The same name gives the same colour in every run (FNV-1a over its
    // UTF-16 units; Qt's own hash is seeded per process).
    static int colorIndex(const QString& name);
    static QColor colorOf(const QString& name);
    const QString& letter() const { return letter_; }
    bool showsPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString letter_;
    QColor color_;
    QPixmap picture_;
};
