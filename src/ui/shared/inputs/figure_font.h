#pragma once

class QWidget;

// A field that holds one figure shows it bold at `px` pixels.
void setFigureFont(QWidget* field, int px);
