#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The layouts most parts of a page are built from: the parts `spacing`
// apart, `margin` from every edge of `holder`.
QVBoxLayout* columnLayout(QWidget* holder, int spacing, int margin = 0);
QHBoxLayout* rowLayout(QWidget* holder, int spacing, int margin = 0);
