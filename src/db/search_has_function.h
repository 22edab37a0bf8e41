#pragma once

struct sqlite3;

// The SQL function `search_has(text, query)`: whether the text, in the form
// searches compare (ASCII lower case, the accented letters of SearchText
// without their accent), holds the query already in that form. The database
// then does the filtering and a LIMIT applies.
void registerSearchHas(sqlite3* handle);
