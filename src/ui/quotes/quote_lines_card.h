#pragma once

#include "ui/shared/pages/document_lines_card.h"

// "Productos cotizados": the lines of the quote being written, an exempt
// product's code saying so.
class QuoteLinesCard : public DocumentLinesCard {
    Q_OBJECT
public:
    explicit QuoteLinesCard(const QString& addLabel, QWidget* parent = nullptr);
};
