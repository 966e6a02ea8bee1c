#pragma once

// The tuples of the deductible final study-year loans of one person, shared
// by the declaration part and the partner's personal part: a study-year
// record with its study periods nested inside it.

class TXBRL_ICust;

// Study-year record `nr` (1..10) of `persoon` as tuple `tupleId`: empty when
// its deduction is not above 0; otherwise its four facts, then one nested
// period tuple for every study-period record of the person (1..10, in
// order) whose study-year key equals this record's key.
bool SchrijfStudiejaarTuple(TXBRL_ICust& deel, int persoon, int nr, int tupleId);
// Study-period record `nr` (1..10) of `persoon` as tuple `tupleId`: empty
// when its forfait amount is not above 0. Its dates go through the date
// check, so an impossible date is left out with a blocking message.
bool SchrijfStudieperiodeTuple(TXBRL_ICust& deel, int persoon, int nr, int tupleId);
