#pragma once

// The interim overview of the annual accounts: the main totals of the
// current enterprise for this year and last year, commercial and fiscal,
// each line with the page of the annual-accounts screen it comes from, and
// the printed form of the same overview.

#include <QString>

#include <vector>

struct TTussenRegel {
    const char* Titel;
    int Post;          // the statement row (JaarstukPosten)
    int Sprong;        // the jump code; 0 none
    const char* Pagina;  // the page of the jump, empty for none
};

// The lines in screen order: the assets, "Totaal activa", the liabilities,
// "Totaal passiva", the difference, the profit-and-loss lines and the result.
const std::vector<TTussenRegel>& TussenoverzichtRegels();
// The page of a jump code (101..121), empty for an unknown code.
QString TussenoverzichtPagina(int sprong);
// The jump code of the letter key A..R (codes 101..118); 0 otherwise.
int TussenoverzichtToetsSprong(QChar letter);

// DrukTussenoverzicht: the overview as print content, every line printed,
// also when its amounts are zero. The enterprise name is the link record's.
void DrukTussenoverzicht(const QString& ondernemingNaam);
