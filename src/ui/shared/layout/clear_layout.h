#pragma once

class QLayout;

// Empties a layout that is rebuilt: its widgets are hidden at once and deleted
// once control returns to the event loop, so a handler of one of them may
// safely ask for the rebuild.
void clearLayout(QLayout* layout);
