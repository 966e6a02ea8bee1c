#pragma once

// The income-related health-insurance contribution charged by assessment:
// 5.75 per cent of the contribution income that was not charged at source,
// up to the (prorated) maximum, less what employers and benefit payers
// withheld. Computed once per main pass for both persons in section 0; the
// results are copied into the other sections.

class TRekenStappen;

// The contribution of person p (block p of section 0).
void BerekenBijdrageZvwPersoon(int p);
// Both persons, then the results into every section.
void BerekenBijdrageZvw();

void RegistreerBijdrageZvwStappen(TRekenStappen& stappen);
