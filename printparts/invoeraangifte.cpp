/*
 * Prints the return box by box: for each row of the box table first the declarant's pass, then the
 * partner's, and after the last row the summaries per person. SchrijfInvoerAangifte drives the
 * loop, DrukDoosVoorPersoon makes one person current and hands the row to DrukDoosKaarten, which
 * calls back into InvoerRubriekRoutine for a row that is not a card box. The callback receives
 * just a routine number, so the person reaches it through g_persoon and the heading mark through
 * HuidigPersoonKenmerk; both must be set before DrukDoosKaarten runs.
 */
#include "printparts/invoeraangifte.h"

#include "calc/rekenvariabelen.h"
#include "foundation/errormessage.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "printparts/box2specificaties.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/eigenwoningspecificaties.h"
#include "printparts/inkomensecties.h"
#include "printparts/invoerkaarten.h"
#include "printparts/invoeroverzichten.h"
#include "printparts/invoerroutines.h"
#include "printparts/kaarttabel.h"
#include "printparts/lijfrenteruimte.h"
#include "printparts/persoonlijk.h"
#include "printparts/persoonsgebondenaftrek.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

namespace {

constexpr int kInvoerAfdruk = 4;
int g_persoon = 0;

void DrukDoosVoorPersoon(const TCode& rij, int p)
{
    g_persoon = p;
    HuidigPersoonKenmerk() = PersoonKenmerk(p);
    ZetPeriodeEinde(p);
    TKaartenbak& bak = Kaartenbak();
    const QByteArray kenmerk = HuidigPersoonKenmerk();
    DrukDoosKaarten(rij, bak, p == 0 ? QStringLiteral("A") : QStringLiteral("E"), &InvoerRubriekRoutine, kenmerk);
    // The same row is walked again under the further letters. A partner who meets both conditions
    // gets three passes, under E, F and G; only the first may run a box routine, or that box would
    // print three times.
    if (KwalificerendBuitenlands(p))
        DrukDoosKaarten(rij, bak, p == 0 ? QStringLiteral("B") : QStringLiteral("F"), &GeenRubriekRoutine, kenmerk);
    if (RekenToestand().IsMBiljet[p])
        DrukDoosKaarten(rij, bak, p == 0 ? QStringLiteral("C") : QStringLiteral("G"), &GeenRubriekRoutine, kenmerk);
}

}  // namespace

void GeenRubriekRoutine(int) {}

void InvoerRubriekRoutine(int nummer)
{
    const int p = g_persoon;
    const TSpecificatieSecties& d = SpecificatieSecties();
    // The number is the SchermNummer of the row. 100 does not arrive from DrukDoosKaarten, which
    // takes it as the mark of a card box and prints the cards itself.
    switch (nummer) {
    case 103: SchrijfDrempelinkomen(p); break;
    case 104: SchrijfVerliezenAB(p); break;
    case 105: DrukOndernemersaftrek(p); break;
    case 106: DrukToenameOudedagsreserve(p); break;
    case 107: DrukAfnameOudedagsreserve(p); break;
    case 108: RoepSectie(d.investeringsregelingen, p); break;
    case 109: SchrijfRuimteberekeningLijfrenten(p); break;
    case 110: DrukEigenWoningInvoer(p); break;
    case 111: SchrijfOverigeInkomsten(0, p); break;
    case 114: RoepSectie(d.premiesInkomensvoorzieningen, p); break;
    case 116: DrukBijzondereSituatiesInvoer(p); break;
    case 117: SchrijfPremieplichtInvoer(p); break;
    case 118: SchrijfPriveGebruikAuto(p); break;
    case 119: DrukDoorschuivingBox2(p); break;
    case 120: DrukPercelen(p); break;
    case 124: RoepSectie(d.wijzigingReserves, p); break;
    case 125: DrukAlimentatieOntvangers(p); break;
    case 126: DrukCompensatieregelingBelgie(p); break;
    case 131: DrukEigenWoningReserve(p); break;
    case 133: DrukZeescheepvaart(p); break;
    case 134: DrukBijzonderhedenWinst(p); break;
    case 138: DrukRevisierenteInvoer(p); break;
    case 139: DrukBuitenlandseSpecialiteiten(p); break;
    case 141: DrukTeVerrekenenVerliezen(p); break;
    case 142: DrukStudiekosten(p); break;
    case 143: DrukStudieperioden(p); break;
    case 145: DrukVerdragDuitsland(p); break;
    case 146: SchrijfAlleLeningen(p); break;
    case 147: SchrijfAandelenAB(p, false); break;
    default: break;
    }
}

void SchrijfInvoerAangifte()
{
    KleinLettertypeAan();
    // The print kind holds for the whole part and goes back to 0 at the end, not to the value it
    // had before.
    AfdrukSoort() = kInvoerAfdruk;
    TAfdrukStaat& staat = AfdrukStaat();
    staat.ValutatekenAfdrukken = false;
    staat.NulBlanco = true;
    VoegRegelToe("Afgedrukt met versie " + AfdrukDataTekst(GetVersieNummer()));
    VoegLegeRegelToe();
    const TDoostabel& tabel = Doostabel();
    for (int i = 1; i <= tabel.Aantal(); ++i) {
        const TCode& rij = tabel.Regel(i);
        // The partner's pass runs also without a partner: it finds nothing.
        DrukDoosVoorPersoon(rij, 0);
        DrukDoosVoorPersoon(rij, 1);
        DrukPaginaTekst(QStringLiteral("Aangifte"), rij.Code);
    }
    DrukBelastingOverzicht(0);
    DrukInkomensOverzicht(0);
    // Unlike the box passes, the summaries have no test for empty data and would print their
    // headings over zeros, so the partner's need this condition.
    if (RekenToestand().PartnerAanwezig) {
        DrukBelastingOverzicht(1);
        DrukInkomensOverzicht(1);
    }
    KleinLettertypeUit();
    AfdrukSoort() = 0;
}

void DrukInvoerAangifte(int persoon) { DrukOnderdeel(persoon, onderdeel::InvoerAangifte); }
