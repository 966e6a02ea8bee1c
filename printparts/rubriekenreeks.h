#pragma once

// The walk over the box table that drives the "Specificaties" part and the
// report: a range of box codes is gone through in table order, and each row
// whose print kinds hold the current kind is printed by the section its
// listing routine names (501 its card table, 502.. a section). Also
// the card tables of one box at a given column and selection, and two small
// helpers of the section routines.
//
// The sections that other print content provides register themselves in
// SpecificatieSecties(); a section that is not registered prints nothing.

#include <QByteArray>
#include <QString>

#include <functional>

// Walks the rows from `eerste` to `laatste` (inclusive, table order) for the
// person (the low 7 bits of the person byte). A range whose last code stands
// before its first, or whose codes are not in the table, prints nothing.
void SchrijfRubriekenReeks(int afdrukSoort, int persoonByte, const QString& eerste, const QString& laatste);
// Sets the print kind and prints the box's cards for the letters at the
// column with the selection (title, totals, heading with several columns);
// flushes when cards were printed.
void SchrijfRubriekKaarten(int afdrukSoort, int persoon, const QString& code, int kolom, const QString& letters,
                           const QString& selectie);
// The box's cards for the letters as a table at its default column.
void SchrijfKaartenVanCode(int persoon, const QString& letters, const QString& code);
void SchrijfSubKopAls(const QByteArray& tekst, bool vlag);
// Calculation item 1..1000 of the person in his own section is not zero.
bool RekenpostGevuld(int persoon, int item);
// The owner letters of the person's own cards, by the form he files.
QString EigenKaartLetters(int persoon);

// The sections of other print content that the walk and the two part
// sequences call. Arguments: s the calculation section, p the person, pb the
// person byte, k the print kind, the row index for the maintenance section.
struct TSpecificatieSecties {
    // Sections named by a row's routine number.
    std::function<void(int s, int p)> bijzondereSituaties;        // 510
    std::function<void(int s, int p)> persoonsgebondenAftrek;     // 511
    std::function<void(int s, int p)> eigenWoning;                // 513
    std::function<void(int pb)> priveGebruikAuto;                 // 515
    std::function<void(int p)> zorgkosten;                        // 516
    std::function<void(int s, int p, int rij)> onderhoudsverplichtingen;  // 517
    std::function<void(int p)> investeringsregelingen;            // 522
    std::function<void(int p)> wijzigingReserves;                 // 523
    std::function<void(int p)> lijfrenteRuimte;                   // 524
    std::function<void(int p)> premiesInkomensvoorzieningen;      // 525
    std::function<void(int p)> oudedagsreserve;                   // 526
    std::function<void(int s, int p)> bijleenregeling;            // 530
    std::function<void(int p)> stakingswinst;                     // 533
    // Sections the part sequences call directly.
    std::function<void(int pb)> wonenInBedrijfspand;
    std::function<void(int k, int p)> investeringsaftrek;
    std::function<void(int k, int pb)> eigenWoningKaarten;
    std::function<void(int p)> groeneBeleggingen;
    std::function<void(int k, int p)> verdelingStudiekosten;
    std::function<void(int s, int p)> giften;
    std::function<void(int p)> ingehoudenDividendbelasting;
    std::function<void(int pb)> overigeGegevens;
    std::function<bool(int p)> heeftPremiesInkomensvoorzieningen;
    std::function<void(int p)> negatieveUitgaven;
    std::function<bool(int p)> heeftOverigeInkomsten;
    std::function<void(int p)> negatievePersoonsgebondenAftrek;
    std::function<void(int s, int p)> aanmerkelijkBelang;
    std::function<void(int p, bool anderePersoon)> aandelenAB;
    std::function<void(int p, bool anderePersoon)> terBeschikkingEigenBV;
    std::function<void(int p)> balansTerBeschikking;
    std::function<void(int s, int p)> box3;
    std::function<void(int p, bool rapport)> box3Details;
    std::function<void(int s, int p, int blok)> dividendbelasting;
    std::function<void(int pb)> toerekeningBox2Elders;
    std::function<void(int pb)> toerekeningBronbelasting;
    std::function<void(int p)> proRataBelgie;
    // Calculation answers the sequences read: the person asked for the
    // separated private assets, and the withholding tax of box 3 is divided.
    std::function<bool(int p)> afgezonderdVermogen;
    std::function<bool()> verdelingBronbelastingBox3;
};
TSpecificatieSecties& SpecificatieSecties();
void HerstelSpecificatieSecties();  // none registered (tests)

// Calls a registered section; nothing (or false) when it is not registered.
template <typename F, typename... A>
void RoepSectie(const F& f, A... a)
{
    if (f) f(a...);
}
template <typename F, typename... A>
bool VraagSectie(const F& f, A... a)
{
    return f ? f(a...) : false;
}
