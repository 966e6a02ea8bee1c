#pragma once

// How the levy rebates of a person came about: the general rebate, the
// labour rebate, the combination rebate and the elderly rebate reduced for
// the income, each with its split into the income-tax part and the premium
// parts, and the notice when another form kind than the chosen one is
// printed. Printed in the checklist and in the expected assessments.

#include "calc/fiscal/heffingskortingen.h"

#include <QByteArray>

// The explanations of calculation section s and person p, in their order.
void SchrijfHeffingskortingen(int sectie, int persoon);

// The split table of rebate k (100..116) of the record; another number
// raises a range error.
void SchrijfUitsplitsing(const QByteArray& kop, const THeffingskortingRecord& record, int korting);

// The whole part of a rebate amount: value 0 of the row plus 0.001.
int32_t KortingHeel(const THeffingskortingRecord& record, int korting);
