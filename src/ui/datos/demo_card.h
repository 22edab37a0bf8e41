#pragma once

#include "ui/datos/explained_action_card.h"

class DatabaseTaskLine;
struct DemoRubro;

// "Negocio de ejemplo": one card per sample business; tapping one asks to turn
// the company into it. While a sample loads, its bar counts the steps done.
class DemoCard : public ExplainedActionCard {
    Q_OBJECT
public:
    // Sample cards to a row for the width the grid has.
    static int perRow(int width);
    // What the user confirms before `rubro` replaces the company's data.
    static QString confirmation(const DemoRubro& rubro);

    explicit DemoCard(const DatabaseTaskLine& loadLine, QWidget* parent = nullptr);

Q_SIGNALS:
    // The key of the sample tapped.
    void sampleChosen(const QString& key);
};
