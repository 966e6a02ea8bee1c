/*
 * Prints the two long explanatory parts by calling, in a fixed order, ranges of the box table,
 * card tables, local listings and registered sections. The wrappers take the person from the part
 * state and pass print kind 1 or 2, while a guard object puts the previous kind back. Both
 * sequences derive person, calculation section and owner letters from the person byte first, and
 * conditions on flags, entries and form kind then decide which pieces appear. The order of the
 * calls is the order on paper, so moving a line moves its section.
 */
#include "printparts/specificatiesrapport.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/rekenvragen.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "printparts/winstspecificaties.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

namespace {

constexpr int kVlagReisaftrek = 19;
constexpr int kVlagAftrekEldersBelast = 56;
constexpr int kVlagAfwijkendePremieplicht = 61;
// These two are columns of the entered variables, whereas the three numbers above are flag numbers
// for RubriekVlag.
constexpr int kInvoerNietAftrekbareArbeidsbeloning = 6117;
constexpr int kInvoerVerschilTonnage = 6460;

// Reads the column from the print state at the moment of the call, so a changed column layout
// takes effect at once.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
// The calculation variant doubles as the section index for flags and items. Value 1 is the joint
// calculation of fiscal partners, which the sequences test as s == 1.
int Sectie(int p) { return RekenToestand().Berekeningsvariant[p]; }
bool Vlag(int s, int p, int vlag) { return RubriekVlag(s, p, vlag) != 0; }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }
bool CBiljet(int p) { return RekenToestand().IsCBiljet[p]; }
bool BuitenlandsBelastingplichtig(int p) { return CBiljet(p) || MBiljet(p); }
QString S(const char* code) { return QString::fromLatin1(code); }

// Keeps the print kind of the part while it is written and puts the kind
// that held before back afterwards, also when the part fails.
class TAfdrukSoortBewaard {
public:
    TAfdrukSoortBewaard() : m_oud(AfdrukSoort()) {}
    ~TAfdrukSoortBewaard() { AfdrukSoort() = m_oud; }
    TAfdrukSoortBewaard(const TAfdrukSoortBewaard&) = delete;
    TAfdrukSoortBewaard& operator=(const TAfdrukSoortBewaard&) = delete;

private:
    // A copy of the value and not a reference; a reference would follow the new kind and leave
    // nothing to put back.
    int m_oud;
};

// The card table of a box with the given letters, options 15, at the column.
void KaartTabelVanCode(const char* code, const QString& letters, int kolom, const QString& selectie)
{
    // A code that is not found gives no positive index, and then nothing is printed.
    const int index = ZoekCodeIndex(S(code));
    if (index <= 0) return;
    DrukKaartTabel(Doostabel().Regel(index), letters, kt::Standaard, kolom, selectie);
}

}  // namespace

void SchrijfSpecificaties()
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and put the kind back before anything is printed.
    const TAfdrukSoortBewaard bewaard;
    SchrijfSpecificatieRubrieken(OnderdeelStaat().AfdrukPersoon, 1);
}

void SchrijfRapport()
{
    const TAfdrukSoortBewaard bewaard;
    SchrijfRapportRubrieken(OnderdeelStaat().AfdrukPersoon, 2);
}

// The person goes to the part machinery, because the content routine takes no argument and reads
// AfdrukPersoon from the part state.
void DrukSpecificaties(int persoon) { DrukOnderdeel(persoon, onderdeel::Specificaties); }

void DrukRapport(int persoon) { DrukOnderdeel(persoon, onderdeel::Rapport); }

// Writes the content of the specification part. Card tables that need their own column or
// selection go through SchrijfRubriekKaarten, and the other boxes through the range helper.
void SchrijfSpecificatieRubrieken(int pb, int k)
{
    // Drops the top bit, so 0x81 gives person 1. The full byte is still needed further on, since
    // the range walk and several sections take it unmasked.
    const int p = pb & 0x7F;
    const int s = Sectie(p);
    const QString letters = EigenKaartLetters(p);
    const TSpecificatieSecties& d = SpecificatieSecties();
    // Binds print kind and person byte, so it serves only the person being printed; another person
    // needs a direct call to SchrijfRubriekenReeks.
    const auto reeks = [k, pb](const char* van, const char* tot) { SchrijfRubriekenReeks(k, pb, S(van), S(tot)); };

    if (Vlag(s, p, kVlagReisaftrek)) reeks("0220.00", "0240.00");
    SchrijfRubriekKaarten(k, p, S("0310.00"), K(3), letters, S("23"));
    SchrijfRubriekKaarten(k, p, S("0311.00"), K(4), letters, S("2"));
    SchrijfRubriekKaarten(k, p, S("0320.00"), K(3), letters, S("23"));
    reeks("0330.00", "0350.00");
    reeks("0410.00", "0440.00");
    reeks("0601.00", "0642.00");
    SchrijfRubriekKaarten(k, p, S("0510.00"), K(3), letters, S("13"));
    reeks("0550.00", "0555.00");
    reeks("0813.00", "0813.00");
    SchrijfPriveOnttrekkingen(k, p);
    reeks("0814.50", "0816.50");
    RoepSectie(d.priveGebruikAuto, pb);
    RoepSectie(d.wonenInBedrijfspand, pb);
    reeks("0845.00", "0845.00");
    // The plain cards of the person, whatever form he files.
    SchrijfRubriekKaarten(k, p, S("0930.00"), K(4), KaartLetters(p, 0, true), S("3"));
    reeks("0931.00", "0931.00");
    // Compared with zero and not tested for being positive, so a negative entry prints the box as
    // well.
    if (Invoervariabelen()(p, kInvoerNietAftrekbareArbeidsbeloning) != 0) reeks("0935.00", "0935.00");
    if (Invoervariabelen()(p, kInvoerVerschilTonnage) != 0) SchrijfTonnageregeling(p);
    reeks("0970.00", "0970.00");
    SchrijfBuitenlandseResultaten(k, p);
    RoepSectie(d.investeringsaftrek, k, p);
    RoepSectie(d.eigenWoningKaarten, k, pb);
    // Fiscal partners list the box-2 cards of both.
    const QString box2Letters = EigenKaartLetters(s == 1 ? 2 : p);
    SchrijfRubriekKaarten(k, p, S("2020.00"), K(3), box2Letters, S("23"));
    SchrijfRubriekKaarten(k, p, S("2030.00"), K(3), box2Letters, S("12"));
    RoepSectie(d.groeneBeleggingen, p);
    reeks("1410.00", "1415.00");
    // One of the two calculation items is enough to print the box.
    if (RekenpostGevuld(p, 363) || RekenpostGevuld(p, 338)) reeks("1430.00", "1430.00");
    if (RekenpostGevuld(p, 384)) RoepSectie(d.verdelingStudiekosten, k, p);
    if (RekenpostGevuld(p, 392)) RoepSectie(d.giften, s, p);
    // When no answer routine is registered this is false, and the ranges for both persons are left
    // out.
    if (VraagSectie(d.afgezonderdVermogen, p)) {
        reeks("3810.00", "3815.00");
        // Fiscal partners also get the range of the other person, called directly because the
        // helper is bound to pb.
        if (s == 1) SchrijfRubriekenReeks(k, AnderePersoon(p), S("3810.00"), S("3815.00"));
    }
    RoepSectie(d.ingehoudenDividendbelasting, p);
    // This flag is read in section 0, unlike the travel deduction flag above, which is read in the
    // person's own section.
    if (Vlag(0, p, kVlagAfwijkendePremieplicht)) reeks("4020.00", "4020.00");
    if (!MBiljet(p)) reeks("4200.00", "4200.00");
    RoepSectie(d.overigeGegevens, pb);
}

// Writes the content of the report part. Subheadings are printed ahead of their ranges and carry
// their own condition, so a heading and the rows below it are decided separately.
void SchrijfRapportRubrieken(int pb, int k)
{
    const int p = pb & 0x7F;
    const int s = Sectie(p);
    const QString letters = EigenKaartLetters(p);
    const TSpecificatieSecties& d = SpecificatieSecties();
    const auto reeks = [k, pb](const char* van, const char* tot) { SchrijfRubriekenReeks(k, pb, S(van), S(tot)); };

    reeks("0105.00", "0105.00");
    SchrijfSubKopAls("Inkomsten uit dienstbetrekking", HeeftInkomenDienstbetrekking(p));
    reeks("0110.00", "0110.00");
    reeks("0110.10", "0110.10");
    SchrijfRubriekKaarten(k, p, S("0111.00"), K(3), letters, S("12"));
    SchrijfRubriekKaarten(k, p, S("0111.10"), K(3), letters, S("12"));
    reeks("0111.50", "0116.00");
    if (Vlag(s, p, kVlagReisaftrek)) reeks("0220.00", "0240.00");

    SchrijfSubKopAls("Inkomsten uit werkzaamheden", HeeftInkomenWerkzaamheden(p));
    reeks("0310.00", "0320.00");
    reeks("0330.00", "0350.00");

    SchrijfOntvangenAlimentatie(p);
    reeks("0410.00", "0410.30");
    SchrijfPeriodiekeUitkeringen(p);
    reeks("0420.00", "0440.00");

    reeks("0800.00", "0813.00");
    SchrijfPriveOnttrekkingen(k, p);
    reeks("0814.00", "0817.00");
    RoepSectie(d.priveGebruikAuto, pb);
    RoepSectie(d.wonenInBedrijfspand, pb);
    reeks("0845.00", "0931.00");
    // The non-deductible remuneration of the partner as its own box, or
    // otherwise, when amounts were entered, as processed in the profit.
    if (Invoervariabelen()(p, kInvoerNietAftrekbareArbeidsbeloning) != 0)
        reeks("0935.00", "0935.00");
    else if (cTotS(p, 1051) != 0)
        SchrijfArbeidsbeloningPartner(p);
    // Called without the test on the entered difference that the specification sequence makes
    // first.
    SchrijfTonnageregeling(p);
    RoepSectie(d.investeringsaftrek, k, p);
    reeks("0960.00", "0970.00");
    SchrijfBuitenlandseResultaten(k, p);

    SchrijfSubKopAls("Premies inkomensvoorzieningen", VraagSectie(d.heeftPremiesInkomensvoorzieningen, p));
    reeks("0600.00", "0620.00");
    RoepSectie(d.negatieveUitgaven, p);
    reeks("0640.00", "0642.00");

    SchrijfSubKopAls("Overige inkomsten", VraagSectie(d.heeftOverigeInkomsten, p));
    reeks("0500.00", "0510.00");
    // Left out for both the C and the M form.
    if (!BuitenlandsBelastingplichtig(p)) RoepSectie(d.negatievePersoonsgebondenAftrek, p);
    reeks("0550.00", "0555.00");

    reeks("1100.00", "1230.00");
    reeks("1000.00", "1000.00");
    reeks("1410.00", "1430.00");

    RoepSectie(d.verdelingStudiekosten, k, p);
    RoepSectie(d.giften, s, p);
    RoepSectie(d.aanmerkelijkBelang, s, p);
    reeks("2020.00", "2030.00");

    // The last argument tells whether the other person is meant: false for the person himself
    // here, true for the partner in the block below.
    RoepSectie(d.aandelenAB, p, false);
    RoepSectie(d.terBeschikkingEigenBV, p, false);
    RoepSectie(d.balansTerBeschikking, p);
    if (s == 1) {
        const int ander = AnderePersoon(p);
        RoepSectie(d.aandelenAB, ander, true);
        RoepSectie(d.terBeschikkingEigenBV, ander, true);
    }

    RoepSectie(d.box3, s, p);
    RoepSectie(d.box3Details, p, true);
    reeks("3800.00", "3800.00");
    // The third argument selects the block: 2, the joint block, for fiscal partners, otherwise the
    // person's own number.
    if (Item(s, p, 584) != 0) RoepSectie(d.dividendbelasting, s, p, s == 1 ? 2 : p);

    // The whole group on foreign income and withholding tax is left out for the C form; the M form
    // does get it.
    if (!CBiljet(p)) {
        if (Vlag(s, p, kVlagAftrekEldersBelast)) SchrijfSubKop("Aftrek elders belast");
        reeks("4110.00", "4110.05");
        reeks("4110.10", "4120.00");
        RoepSectie(d.toerekeningBox2Elders, pb);
        // Block 2 stands for both partners together. It is used only when they are calculated as
        // partners and the box-3 withholding tax is divided; if either fails, the cards of the
        // person alone are listed.
        const int q = BerekendAlsFiscalePartners(p) && VraagSectie(d.verdelingBronbelastingBox3) ? 2 : p;
        KaartTabelVanCode("4130.00", PersoonLetters(q), K(2), S("132x"));
        RoepSectie(d.toerekeningBronbelasting, pb);
        // Emptying the buffer here and after the next table keeps both card tables out of the line
        // count at the end of the group. Without it, that count would include their lines.
        LeegRegelBuffer();
        KaartTabelVanCode("4131.00", PersoonLetters(GezamenlijkeKeuze(s, p)), K(2), S("678"));
        LeegRegelBuffer();
        reeks("4140.00", "4140.00");
        reeks("4150.00", "4150.00");
        // A group of fewer than five lines has nothing worth printing.
        if (AfdrukStaat().RegelAantal < 5) WisRegelBuffer();
    }
    if (BuitenlandsBelastingplichtig(p)) reeks("4560.00", "4570.00");
    if (!MBiljet(p)) reeks("4200.00", "4200.00");
    RoepSectie(d.proRataBelgie, p);
}
