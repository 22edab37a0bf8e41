/*
 * Reads a UTF-8 CSV file piece by piece and feeds its characters to a state machine, which passes
 * cells and rows on to an ImportRowCollector. The parser's state lives in its fields, so a cell, a
 * doubled quote or a CR LF may straddle two pieces. finish has to follow the last piece: it stores
 * a final line that has no line end and refuses a quote left open.
 */
#include "data/import/csv_reader.h"

#include "core/user_error.h"
#include "data/import/import_limits.h"

#include <QIODevice>
#include <QStringDecoder>

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';
constexpr QChar kLineEnd = u'\n';
constexpr QChar kReturn = u'\r';
constexpr QChar kByteOrderMark = QChar(0xFEFF);
constexpr qint64 kPieceBytes = 64 * 1024;

// Follows the text a character at a time: CR LF and a lone CR end a line as
// LF does, inside quotes too.
class CsvParse {
public:
    explicit CsvParse(ImportRowCollector& rows) : rows_(rows) { rows_.startRow(1); }

    void take(QStringView text) {
        for (const QChar c : text) {
            // A CR has already ended the line, so the LF right after it is dropped; otherwise each
            // CR LF would add a blank row.
            if (afterReturn_ && c == kLineEnd) {
                afterReturn_ = false;
                continue;
            }
            afterReturn_ = c == kReturn;
            follow(afterReturn_ ? kLineEnd : c);
        }
    }

    void finish() {
        if (state_ == State::quoted)
            throw UserError(CsvReader::openQuoteSentence(quoteRow_));
        // False right after a line end, so a file that closes with one gets no extra empty row.
        if (lineHasText_)
            endRow();
    }

private:
    enum class State { cellStart, unquoted, quoted, quoteInQuotes };

    void follow(QChar c) {
        lineHasText_ = true;
        switch (state_) {
            case State::quoted:
                if (c == kQuote)
                    state_ = State::quoteInQuotes;
                else
                    add(c);
                return;
            case State::quoteInQuotes:
                // A second quote in a row stands for one quote in the text: `"a""b"` gives a"b.
                // Any other character means the quotes were closed, and it is handled below as
                // outside them.
                if (c == kQuote) {
                    add(kQuote);
                    state_ = State::quoted;
                    return;
                }
                state_ = State::unquoted;
                break;
            case State::cellStart:
                if (c == kQuote) {
                    state_ = State::quoted;
                    quoteRow_ = int(record_);
                    return;
                }
                break;
            case State::unquoted:
                break;
        }
        if (c == kComma) {
            endCell();
            state_ = State::cellStart;
        } else if (c == kLineEnd) {
            endRow();
        } else {
            add(c);
            state_ = State::unquoted;
        }
    }

    // Past the length a cell may have, the rest of it is not kept: the
    // collector refuses its row.
    void add(QChar c) {
        // The `<=` lets a cell grow to one character past the limit, which is enough to show that
        // it is too long. Text of columns the collector does not want is never gathered.
        if (wanted_ && cell_.size() <= ImportLimits::kMaxCellChars)
            cell_.append(c);
    }

    void endCell() {
        rows_.countCell(column_);
        rows_.add(column_, cell_);
        cell_.clear();
        wanted_ = rows_.wants(++column_);
    }

    // The header is record 1, so with a limit of 3 products records 1 to 4 would pass and the end
    // of the fifth would be refused.
    void endRow() {
        // Counted as the file spells them out, blank lines too.
        if (record_ > 1 + qint64(ImportLimits::kMaxProductRows))
            throw UserError(ImportLimits::tooManyRowsSentence());
        endCell();
        rows_.endRow();
        if (rows_.lowerHeaderRow())
            throw UserError(CsvReader::lowHeaderSentence(*rows_.lowerHeaderRow()));
        rows_.startRow(++record_);
        column_ = 0;
        wanted_ = rows_.wants(0);
        state_ = State::cellStart;
        lineHasText_ = false;
    }

    ImportRowCollector& rows_;
    State state_ = State::cellStart;
    QString cell_;
    int column_ = 0;
    bool wanted_ = true;
    // Counts records, not physical lines: a line break inside quotes is cell text and does not
    // advance it.
    qint64 record_ = 1;
    int quoteRow_ = 0;
    bool afterReturn_ = false;
    bool lineHasText_ = false;
};

}  // namespace

TextRows CsvReader::read(QIODevice& file, ImportRowCollector::Keep keep) {
    ImportRowCollector rows(keep);
    CsvParse parse(rows);
    // One decoder serves the whole file because it remembers a character whose bytes are cut
    // between two pieces.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    bool atStart = true;
    for (qint64 read; (read = file.read(piece.data(), kPieceBytes)) > 0;) {
        const QString text = decoder.decode(QByteArrayView(piece.constData(), read));
        if (decoder.hasError())
            throw UserError(notUtf8Sentence());
        QStringView view(text);
        // A mark left in place would become part of the first heading. The flag stays set until
        // some text has been decoded.
        if (atStart && !view.isEmpty()) {
            if (view.front() == kByteOrderMark)
                view = view.mid(1);
            atStart = false;
        }
        parse.take(view);
    }
    parse.finish();
    return rows.take();
}

QString CsvReader::notUtf8Sentence() {
    return QStringLiteral(
        "El archivo no está en UTF-8: guardalo como \"CSV UTF-8\" y volvé a importarlo.");
}

QString CsvReader::openQuoteSentence(int row) {
    return QStringLiteral("El archivo tiene comillas sin cerrar desde la fila %1.").arg(row);
}

QString CsvReader::lowHeaderSentence(qint64 row) {
    return QStringLiteral(
               "Los encabezados \"nombre\" y \"codigo\" tienen que estar en la primera fila del "
               "archivo, y están en la fila %1: borrá las filas de arriba y volvé a importarlo.")
        .arg(row);
}
