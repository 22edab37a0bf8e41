#pragma once

#include <gtest/gtest.h>

#include <QStringList>

class QString;
class QWidget;

// What a user would see cut in `window` as it is laid out now, one sentence
// per fault naming the widget, its text and where it sits:
// - a visible label, button, field or list box whose text is wider (or, for
//   wrapped text, taller) than the widget itself; a text the widget shortens
//   with an ellipsis on purpose is measured as shown, so it passes (so does a
//   field's placeholder, which Qt shortens that way, and a drop-down with the
//   `elidesText` property);
// - a kit label or a data list's cell shortened with an ellipsis so that it no
//   longer reads: a figure (an amount, a date, a number), a text whose
//   ellipsis cuts into its first word (unless that word is a file name's
//   length), or a label whose whole text is not its tooltip;
// - a table's column title wider than its column;
// - a visible widget that sticks out of its parent (inside a scroll area, out
//   of the area's width: scrolling down is fine, sideways is not), unless it
//   is still fading in or out, as a toast slides to its place; inside a
//   dialog's scroll area that cannot scroll down, out of its height too;
// - two texts of one parent laid over each other;
// - a horizontal scroll bar, shown or needed, unless the scroll area has the
//   `scrollsSideways` property (a row of chips or tabs meant to scroll).
QStringList layoutFaults(QWidget* window);

// For EXPECT_TRUE: passes when `window` has no layout fault, else lists them.
::testing::AssertionResult fitsItsWindow(QWidget* window);

// Each visible wrapping label of `window` with a word wider than the label,
// which the label could only show broken inside the word ("Empleado / s"),
// one sentence per word naming the label.
QStringList splitWords(QWidget* window);

// Lays `window` out, checks that it fits and saves its picture to `path`.
void expectFitsAndSave(QWidget* window, const QString& path);
