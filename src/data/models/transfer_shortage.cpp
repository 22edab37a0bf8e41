/*
 * Works out a branch's loss rate and direction from totals already gathered.
 */
#include "data/models/transfer_shortage.h"

#include "data/models/transfer_row.h"

double TransferShortage::lossRate() const {
    // With 100 sent, 95 received and 5 of those damaged: (100 − 95 + 5) / 100 × 100 = 10 percent.
    return sent > 0 ? (sent - received + damaged) / sent * 100 : 0;
}

bool TransferShortage::isOut() const {
    return direction == TransferRow::kOut;
}
