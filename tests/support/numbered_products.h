#pragma once

class AppExec;

// Adds `count` products coded NP-1, NP-2…, in 40 categories, each with the
// same stock and minimum, in one statement: a large catalogue for the tests
// that watch the UI thread while it loads.
void addNumberedProducts(AppExec& exec, int count, double stock, double minStock);
