#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

// The sale ticket as plain text on a strip of white paper, one row per line,
// in a monospaced font; with the big total on, a row starting with "TOTAL"
// is drawn large as the printer's double height. Narrower than the paper,
// the whole strip is drawn smaller so no column is cut off.
class TicketRoll : public QWidget {
    Q_OBJECT
public:
    struct LineStyle {
        QFont font;
        double lineHeight;
    };

    explicit TicketRoll(QWidget* parent = nullptr);

    // `columns` sets the paper's width in characters.
    void setTicket(const QString& text, int columns, bool bigTotal);
    const QStringList& lines() const { return lines_; }

    static LineStyle lineStyle(const QString& line, bool bigTotal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rowHeight(const QString& line) const;
    double scaleFor(int width) const;

    QStringList lines_;
    int columns_ = 32;
    bool bigTotal_ = false;
};
