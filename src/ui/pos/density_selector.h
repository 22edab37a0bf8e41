#pragma once

#include "ui/pos/pos_density.h"

#include <QIcon>
#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;

// Three small square buttons, one per catalogue density, each drawn with a
// miniature of its grid; the one in use is filled.
class DensitySelector : public QWidget {
    Q_OBJECT
public:
    DensitySelector(std::function<void(const PosDensity&)> onChoose, QWidget* parent = nullptr);

    void setCurrent(const PosDensity& density);
    const QList<QPushButton*>& buttons() const { return buttons_; }
    // The id of the preset shown filled.
    const QString& current() const { return current_; }
    // One square for "comoda", three by three for "compacta", two by two otherwise.
    static int tilesPerSide(const PosDensity& density);
    static QIcon tilesIcon(const PosDensity& density, const QColor& color);

private:
    void paintButtons();

    std::function<void(const PosDensity&)> onChoose_;
    QList<QPushButton*> buttons_;
    QString current_;
};
