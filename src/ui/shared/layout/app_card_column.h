#pragma once

class QVBoxLayout;
class QWidget;

// The column of a form's card: the margins such cards keep, and `spacing`
// between its pieces.
QVBoxLayout* appCardColumn(QWidget* card, int spacing = 12);
