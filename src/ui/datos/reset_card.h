#pragma once

#include "data/company/reset_service.h"
#include "ui/datos/explained_action_card.h"

#include <functional>

class ResetOptionRow;

// "Empezar de cero": the wipe of trial data, with its three options.
class ResetCard : public ExplainedActionCard {
    Q_OBJECT
public:
    // Starts with the options ticked before the page was drawn again.
    // On a `phone` the button says only "Borrar los datos", which fits its width.
    ResetCard(const ResetOpciones& options, bool phone, QWidget* parent = nullptr);

Q_SIGNALS:
    // An option was ticked or unticked: every option as it stands now.
    void optionsChanged(const ResetOpciones& options);
    // "Borrar los datos y empezar de cero"
    void resetRequested();

private:
    // The row of one option: a tap ticks or unticks it and says so.
    ResetOptionRow* optionRow(const QString& title, std::function<QString(bool)> description,
                              bool ResetOpciones::*option, bool danger);

    ResetOpciones options_;
};
