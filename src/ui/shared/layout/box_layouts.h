#pragma once

#include <QMargins>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The layouts most parts of a page are built from: the parts `spacing`
// apart, `margin` (or `margins`) from the edges of `holder`.
QVBoxLayout* columnLayout(QWidget* holder, int spacing, int margin = 0);
QVBoxLayout* columnLayout(QWidget* holder, int spacing, const QMargins& margins);
QHBoxLayout* rowLayout(QWidget* holder, int spacing, int margin = 0);
QHBoxLayout* rowLayout(QWidget* holder, int spacing, const QMargins& margins);
