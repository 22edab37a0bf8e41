#pragma once

class QLineEdit;
class QWidget;

// Once the dialog or page holding `field` shows (the next turn of the event
// loop), `field` has the focus.
void focusOnShow(QWidget* field);

// The same for a line field, its text selected so that what is typed replaces it.
void focusSelectedOnShow(QLineEdit* field);
