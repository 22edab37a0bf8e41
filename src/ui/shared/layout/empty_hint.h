#pragma once

#include <QWidget>

// The placeholder of a catalogue list without entries: the icon on a soft
// tile, the title and "Usá el botón de arriba para agregar.".
class EmptyHint : public QWidget {
    Q_OBJECT
public:
    EmptyHint(const QString& title, const QString& icon, QWidget* parent = nullptr);
};
