/*
 * Joins the quotes and the text as they are, without escaping inner quotes.
 */
#include "core/quoted.h"

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}
