#pragma once

#include <QString>

class QWidget;

// A small muted icon standing at the top left of a note: the lines under a
// dialog or a form that say how something behaves. The caller styles `text`.
QWidget* appIconNote(const QString& icon, QWidget* text, int spacing = 8);
// The same with `text` in the kit's muted 12 px, wrapping.
QWidget* appIconNote(const QString& icon, const QString& text);
