#pragma once

// The own-home and substantial-interest steps of the main pass, which work on
// the row tables of the return: the own-home loans of both persons are
// checked, totalled and posted; the shareholdings of five per cent or more
// are prepared, totalled and their box-2 items posted. The box screens call
// both steps directly after an edit.
//
// Field offsets of a loan row (612 bytes) and of a shareholding row (459
// bytes): texts are short texts of the given capacity; the person and the
// used flag sit where the return stream expects them. The lender's personal
// data and the interest rate fill bytes that rows written before them left
// zero, so such a row reads with those fields empty.

#include "foundation/checkedint.h"

#include <QString>

#include <cstdint>

class TRekenStappen;

namespace lr {
// Loan row.
constexpr int Omschrijving = 0, OmschrijvingLengte = 40;
constexpr int Naam = 41, NaamLengte = 60;
constexpr int Adres = 102, AdresLengte = 60;     // the lender's street
constexpr int Adres2 = 163, Adres2Lengte = 60;   // a second address line, no longer entered
constexpr int Plaats = 224, PlaatsLengte = 40;
constexpr int Tin = 265, TinLengte = 30;
constexpr int Nummer = 296, NummerLengte = 10;   // the loan number
constexpr int Postcode = 307, PostcodeLengte = 10;
constexpr int Begindatum = 318, Einddatum = 327, DatumLengte = 8;
constexpr int Land = 336, Valuta = 340, AfgeleideValuta = 344, CodeLengte = 3;
constexpr int Leningvorm = 348;      // one character
constexpr int BijEigenBv = 349;      // one character, "j"/"n": borrowed from the own company
constexpr int Status = 350, StatusLengte = 79;
constexpr int Periode = 430, PeriodeLengte = 11;
constexpr int Voorletters = 442, VoorlettersLengte = 10;
constexpr int Tussenvoegsel = 453, TussenvoegselLengte = 10;
constexpr int Huisnummer = 464, HuisnummerLengte = 10;
constexpr int Toevoeging = 475, ToevoegingLengte = 10;
constexpr int Bsn = 486, BsnLengte = 14;  // the lender's BSN or RSIN, apart from the loan number
constexpr int Rentepercentage = 501;  // extended real, 10 bytes; bytes 511-531 and 568-609 are free
constexpr int Persoon = 532;         // int32
constexpr int Bedrag1 = 536;         // amounts 1-7, int32 each
constexpr int Controle = 564;        // int32: 0 no amounts, -1 with a remark, 1 without
constexpr int Gevuld = 610;          // byte
constexpr int Renterij = 611;        // byte
// Amount nr (1..7); inline, as the row steps read amounts a few hundred
// times per recalculation.
inline int BedragOffset(int nr)
{
    ib::ChkIndex(nr, 1, 7);
    return Bedrag1 + (nr - 1) * 4;
}

// Shareholding row.
constexpr int Vennootschap = 0, VennootschapLengte = 60;
constexpr int SoortAandelen = 61, SoortBezit = 102, SoortLengte = 40;
constexpr int Omschrijvingsregel = 143, OmschrijvingsregelLengte = 79;
constexpr int PercentageTekst = 223, PercentageTekstLengte = 9;
constexpr int PercentageInvoer = 233;  // extended real, 10 bytes
constexpr int PercentageTweede = 243;  // extended real: the company's total, the divisor of the typed number
constexpr int Aandeel = 253;           // extended real
constexpr int SoortLetter1 = 263, SoortLetter2 = 264, BezitLetter = 265;
// The typed number (of shares, or their nominal value) that the share sets
// against the company's total.
constexpr int PercentageIngevoerd = 266, PercentageIngevoerdLengte = 9;
constexpr int AantalAandelen = 276, AantalAandelenLengte = 20;  // the number of shares, as typed
// The company's RSIN, as typed, in bytes that older rows left zero; bytes
// 312-432 are free.
constexpr int Rsin = 297, RsinLengte = 14;
constexpr int AandeelPersoon = 433;    // int32
constexpr int AandeelBedrag1 = 437;    // five amounts, int32 each
constexpr int AandeelGevuld = 457;     // byte
// Amount nr (1..5).
inline int AandeelBedragOffset(int nr)
{
    ib::ChkIndex(nr, 1, 5);
    return AandeelBedrag1 + (nr - 1) * 4;
}
}  // namespace lr

// Row texts of the shareholdings.
QString SoortAandelenTekst(const QString& letter1, const QString& letter2);
QString SoortBezitTekst(const QString& letter);

void BerekenPosten171tot174();
void ControleerLeningen(int persoon);
void BoekEigenWoningPosten();
// The main-pass own-home step.
void BerekenEigenWoningStap();

void BerekenAanmerkelijkBelangRijen(int persoon);
void BerekenABTotalen();
void BoekABPosten();
// Items 585 and 586 not negative, item 583 their sum.
void BerekenDeelbaarItem();
// The main-pass substantial-interest step.
void BerekenAanmerkelijkBelang();

// Started from the allocation screen: divides the shareable joint amount
// (item 583) between fiscal partners so that their assessed amounts are
// lowest against the assessment threshold; writes the declarant's request.
void OptimaliseerTotAanslaggrens();

void RegistreerEigenWoningLeningenStappen(TRekenStappen& stappen);
