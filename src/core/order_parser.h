#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the order parser reads of a catalogue item.
struct OrderProduct {
    QString code;
    QString quickCode;
    QString name;
    QString brand;
};

// One understood line of a chat order. Products are places in the catalogue
// the parser was given.
struct ParsedLine {
    QString raw;  // as written, trimmed
    double qty = 1;
    QString query;  // the cleaned product words, or the code that matched
    std::optional<int> product;
    QList<int> candidates;  // in catalogue order; empty with a product
    // Why the line cannot go into the cart as written (a quantity beyond what
    // a line may carry); such a line has no product, no candidates and qty 0.
    std::optional<QString> refusal;

    bool ambiguous() const { return !product && !candidates.isEmpty(); }
    bool missing() const { return !product && candidates.isEmpty() && !refusal; }
    ParsedLine withProduct(int index) const;
    ParsedLine copyRaw(const QString& text) const;
};

class OrderCatalogue;

// Turns a pasted chat order into order lines against the catalogue, one per
// understood line, in message order. Greetings, courtesy words and units are
// skipped; it never guesses between products: several matches come back as
// candidates and none as a missing line.
class OrderParser {
public:
    static constexpr int kMaxCandidates = 8;

    // Never throws.
    static QList<ParsedLine> parse(const QString& text, const QList<OrderProduct>& catalogue);

private:
    // What the cashier sees: control characters (bar line breaks) become
    // blanks and invisible format characters go, except those that join an
    // emoji sequence.
    static QString visibleText(const QString& text);

    // The quantity written before or after the words of a line (a number, a
    // number word, "x" or "por", dozens), none when the line writes none
    // there, and the words left.
    struct WrittenQuantity {
        std::optional<double> qty;
        QString words;
    };
    static WrittenQuantity writtenQuantity(const QString& text);

    // One line, already normalised; the caller gives it its raw text.
    static std::optional<ParsedLine> parseLine(const QString& text,
                                               const OrderCatalogue& catalogue);
    // A line holding a product's code, with a number found among its other
    // words as the quantity.
    static std::optional<ParsedLine> byExactCode(const QString& text,
                                                 const OrderCatalogue& catalogue);
    static QString withoutNoise(const QString& text);
    // Refuses the line when its quantity is more than a line may carry.
    static bool refusedForQuantity(ParsedLine& line);
    static void search(ParsedLine& line, const OrderCatalogue& catalogue);
};
