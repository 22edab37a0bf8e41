#pragma once

#include "help/block.h"
#include "help/guide.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPaintDevice;

// Lays the help manual out on letter paper, in points: what goes where on
// each page, measured on the device it will be painted on. The footer waits
// for the page count, so it is asked for once the whole flow is laid out.
class HelpPdfLayout {
public:
    static constexpr double kPageWidth = 612;
    static constexpr double kPageHeight = 792;
    static constexpr double kLeft = 48;
    static constexpr double kTop = 48;
    static constexpr double kRight = 48;
    static constexpr double kBottom = 42;

    // One thing to paint: a text whose baseline starts at `at`, or a filled
    // rectangle (a note's box, its stripe, a rule, a table line).
    struct Mark {
        QString text;
        QFont font;
        QColor color;
        QPointF at;
        QRectF fill;
    };
    using Page = QList<Mark>;

    explicit HelpPdfLayout(QPaintDevice* device);

    // The title block, the contents and every guide, by category, with the
    // version and date line "Versión <version> - generado el <date>".
    QList<Page> layout(const QString& version, const QString& date);
    // "Tavrin - Manual - página k de N", at the bottom right under the content.
    Mark footer(int page, int pages) const;

    // Where the content ends on every page; only the footer goes below.
    static constexpr double contentBottom() { return kPageHeight - kBottom; }
    static constexpr double contentRight() { return kPageWidth - kRight; }

private:
    struct Word {
        QString text;
        QFont font;
        QColor color;
        // The room after the word when it does not end its line.
        double space = 0;
        double width = 0;
    };
    using Line = QList<Word>;

    QFont font(double size, bool bold = false) const;
    double lineHeight(const QFont& font, double extra = 0) const;
    QList<Word> words(const QString& text, const QFont& font, const QColor& color) const;
    QList<Line> wrap(const QList<Word>& words, double width) const;
    // Puts a line down at `x`, justified across `width` when asked.
    void placeLine(const Line& line, double x, double baseline, double width, bool justify);
    // Paints `text` one line after another, breaking the page between lines.
    void flow(const QList<Word>& words, double x, double width, double extra, bool justify);

    void text(const QString& text, const QFont& font, const QColor& color, double x);
    void space(double points);
    // Starts a new page unless `height` more points still fit on this one.
    void keep(double height);
    void newPage();

    void titleBlock(const QString& version, const QString& date);
    void contents();
    void topic(GuideCategory category);
    void guide(const Guide& guide);
    void block(const Block& block);
    void list(const QStringList& items, bool numbered);
    void fieldList(const QList<QPair<QString, QString>>& fields);
    void note(const Block& block);

    QPaintDevice* device_;
    QList<Page> pages_;
    double y_ = kTop;
};
