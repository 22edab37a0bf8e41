#pragma once

struct sqlite3;

// The SQL function `contains_text(term, text, ...)`: whether any of the texts
// holds the term, ignoring the case of unaccented letters only. It matches
// what "text LIKE '%term%'" matches with the term kept literal, but reads each
// row's texts once, without building a pattern, in a single call.
// The term comes already in lower case.
void registerContainsText(sqlite3* handle);
