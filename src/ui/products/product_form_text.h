#pragma once

#include <QString>

class AppLabel;
class QWidget;

// The bold title that opens a section of a product form tab.
AppLabel* productFormSectionTitle(const QString& text);
// A line of help under a row of fields, with an information icon.
QWidget* productFormHelpLine(const QString& text);
