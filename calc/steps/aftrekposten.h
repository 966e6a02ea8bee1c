#pragma once

// Personal-deduction steps of the main pass: taking over the deduction
// inputs, the threshold texts of the assessment print, the deduction totals
// per block, the other incomes of a person and the explanation of the
// reservation room for annuity premiums.

#include <QString>


class TRekenStappen;

void NeemInvoerPostenOver();
// Runs the gifts step and then the threshold texts.
void BerekenGiftenEnDrempels();
void BerekenDrempelTeksten();
void TelAftrekOp(int sectie, int blok);
void TelAftrekSaldoOp(int sectie, int blok);
void BerekenOverigeInkomsten(int persoon);
void ReserveringsruimteTekst(int persoon);

struct TAftrekpostenGegevens {
    QString DrempelTekst1;
    QString DrempelTekst2;
    QString ReserveringsToelichting[2];  // at most 79 characters
};
TAftrekpostenGegevens& AftrekpostenGegevens();
void ResetAftrekpostenGegevens();

void RegistreerAftrekpostenStappen(TRekenStappen& stappen);
