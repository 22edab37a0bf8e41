#pragma once

#include <QWidget>

class QPainter;

// A closed cash drawer with a padlock over its corner, in front of a soft
// blob: the picture of the selling page while no register is open. Drawn in
// a 220 × 170 design space scaled to its width; the theme changes only colours.
class CajaCerradaArt : public QWidget {
    Q_OBJECT
public:
    explicit CajaCerradaArt(int width, QWidget* parent = nullptr);

    static int heightFor(int width) { return width * 170 / 220; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QColor mancha(bool dark);
    static void pintarMancha(QPainter& painter, bool dark);
    static void pintarGaveta(QPainter& painter, bool dark);
    static void pintarCandado(QPainter& painter, bool dark);
};
