#pragma once

#include "core/user_error.h"

#include <QList>
#include <QString>

// The lines of a document being made that move something: a line without a
// quantity above 0 is dropped, and a document left without lines is refused.
struct MovingLines {
    // In their order; none left throws UserError with `refusal`.
    template <typename Line>
    static QList<Line> of(const QList<Line>& lines, const QString& refusal) {
        QList<Line> kept;
        for (const Line& line : lines) {
            if (line.qty > 0)
                kept << line;
        }
        if (kept.isEmpty())
            throw UserError(refusal);
        return kept;
    }
};
