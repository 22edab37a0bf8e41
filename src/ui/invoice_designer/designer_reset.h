#pragma once

class QWidget;

// Asks whether a designer goes back to the factory layout, losing what was
// arranged; true only on a yes.
bool confirmDesignerReset(QWidget* parent);
