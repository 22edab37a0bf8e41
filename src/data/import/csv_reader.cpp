#include "data/import/csv_reader.h"

#include "core/user_error.h"
#include "data/import/import_limits.h"

#include <QStringDecoder>

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';
constexpr QChar kLineEnd = u'\n';

QString decodedText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw UserError(CsvReader::notUtf8Sentence());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', kLineEnd);
    return text;
}

// Collects the cells of the record being read and the records read.
class Records {
public:
    void endCell() {
        if (!cell_.isEmpty())
            row_.set(column_, cell_);
        cell_.clear();
        ++column_;
    }
    void endRow() {
        endCell();
        if (rows_.size() > ImportLimits::kMaxProductRows)
            throw UserError(ImportLimits::tooManyRowsSentence());
        rows_.append(std::move(row_));
        row_ = TextRow();
        column_ = 0;
    }
    void add(QChar c) { cell_.append(c); }
    int rowNumber() const { return static_cast<int>(rows_.size()) + 1; }
    TextRows take() { return std::move(rows_); }

private:
    TextRows rows_;
    TextRow row_;
    QString cell_;
    int column_ = 0;
};

}  // namespace

TextRows CsvReader::read(const QByteArray& bytes) {
    const QString text = decodedText(bytes);
    Records records;
    bool quoted = false;
    int quoteRow = 0;
    bool atCellStart = true;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != kQuote) {
                records.add(c);
            } else if (i + 1 < length && text.at(i + 1) == kQuote) {
                records.add(kQuote);
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == kQuote && atCellStart) {
            quoted = true;
            quoteRow = records.rowNumber();
            atCellStart = false;
        } else if (c == kComma) {
            records.endCell();
            atCellStart = true;
        } else if (c == kLineEnd) {
            records.endRow();
            atCellStart = true;
        } else {
            records.add(c);
            atCellStart = false;
        }
    }
    if (quoted)
        throw UserError(openQuoteSentence(quoteRow));
    if (!text.isEmpty() && !text.endsWith(kLineEnd))
        records.endRow();
    return records.take();
}

QString CsvReader::notUtf8Sentence() {
    return QStringLiteral(
        "El archivo no está en UTF-8: guardalo como \"CSV UTF-8\" y volvé a importarlo.");
}

QString CsvReader::openQuoteSentence(int row) {
    return QStringLiteral("El archivo tiene comillas sin cerrar desde la fila %1.").arg(row);
}
