#pragma once

// The sections on the investment deductions, the changes in the permitted
// reserves, the old-age reserve of entrepreneurs and the cessation profit of
// one person, as the "Specificaties" part, the report and the input print
// show them. The print kind (AfdrukSoort) decides the report's longer forms.

// The investment deduction of the content sequences; in the report (kind 2)
// also the investment and disinvestment tables unless the person asked not
// to print them.
void SchrijfInvesteringsaftrek(int afdrukSoort, int persoon);
void SchrijfInvesteringsregelingen(int persoon);
void SchrijfWijzigingReserves(int persoon);
void SchrijfOudedagsreserve(int persoon);
void SchrijfStakingswinst(int persoon);
// The three questions on investments, each only when answered yes.
void SchrijfHerinvesteringsvragen(int persoon);
void SchrijfDesinvesteringsbijtelling(int persoon);
