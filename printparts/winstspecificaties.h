#pragma once

// The sections that explain a person's profit from enterprise in the
// "Specificaties" part and the report: the profit overview (capital
// comparison, fiscal corrections, entrepreneur deduction, SME profit
// exemption, taxable profit), the person's share in each enterprise, the
// private withdrawals, the foreign results, the maximum-loss test of a
// co-entitled person, the withdrawal of land to private and the partner's
// labour remuneration processed in the profit. Whether a person has profit
// data at all is HeeftWinstposten (winstposten.h).

// The profit overview of box 0800.00, ending with the enterprise shares.
void SchrijfWinstUitOnderneming(int persoon);
// The share table, only with two or more enterprises with annual accounts.
void SchrijfAandeelOndernemingen(int persoon);
// Only when two or more of the withdrawal components are not zero.
void SchrijfPriveOnttrekkingen(int afdrukSoort, int persoon);
void SchrijfBuitenlandseResultaten(int afdrukSoort, int persoon);
void SchrijfArbeidsbeloningPartner(int persoon);
void SchrijfMaximumverliesMedegerechtigde(int persoon);
void SchrijfOnttrekkingGrond(int persoon);
