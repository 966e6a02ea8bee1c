#pragma once

// Rules of the pre-send check on the entrepreneur's side of the return: the
// company car, the working partner's remuneration, the old-age reserve, the
// cessation deduction, private deposits, debt-release profit, the hours
// criterion and the entrepreneur's deductions, profit as a co-entitled
// partner and sea-shipping profit per person; then every enterprise of the
// return with its linked annual accounts, the opening balance, the profit
// data and the number of investments.

class TAangifteControle;
class TOnderneming;

// Per person: the entrepreneur's rules, in their order for both persons.
void ControleerOndernemer(TAangifteControle& controle);
// The rules of one enterprise with annual accounts.
void ControleerOnderneming(TAangifteControle& controle, const TOnderneming& onderneming);
// The enterprise rules: only for a return with a profit return or profit
// inputs; every enterprise with annual accounts, then the closing rules.
void ControleerOndernemingen(TAangifteControle& controle);

void RegistreerOndernemingsControles();
