#pragma once

#include "core/shop_terms.h"
#include "data/models/business.h"
#include "data/models/repair.h"
#include "printing/intake_slip_data.h"

class QWidget;

// The intake slip: the paper the customer takes away as proof that the
// device was left at the workshop.
class IntakeSlipPrint {
public:
    // What the slip of `repair` shows in the words of `terms`. A kind whose
    // extra field is private (a phone's PIN) never puts its value on paper.
    static IntakeSlipData dataFor(const Business& business, const RepairTerms& terms,
                                  const Repair& repair);
    // Prints the slip in the current kind's words and tells the outcome
    // over `context` while it is still shown.
    static void print(QWidget* context, const Repair& repair, const Business& business);
};
