/*
 * Prints the box-3 parts of the tax step: two layouts of the relief for immovable property abroad,
 * and the comparison of benefit and tax under the competing systems. The relief sections show
 * amounts the calculation has already stored, lettered A to F so that the reader can follow the
 * printed formula. The comparison also works out figures itself: it divides the actual yield over
 * the partners and has the savings variant calculated for its last line. Joint figures come from
 * the base block and personal ones from the person's own block, so the choice of block matters in
 * each line.
 */
#include "printparts/box3aanslag.h"

#include "calc/box3vergelijking.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace {

// The three columns lie 12 positions apart and mark the stage of the calculation: basic figures in
// the first, intermediate results in the middle and the final relief in the outer one.
constexpr int kKolom2 = 43;
constexpr int kBinnen = 55;
constexpr int kBuiten = 67;

constexpr int kJaar = 2021;

// Added as it is to the field of the first answer, so this is an offset that counts from 0.
constexpr int kAntwRendementsmethode = 99;  // declarant: "b" net yield, "c" net yield over the total value
constexpr int kInvoerInkomenBox3 = 6156;
constexpr int kInvoerUitgavenBox3 = 6157;
constexpr int kInvoerGrondslagNaarPartner = 6327;

QByteArray T(const char* nl, const char* en) { return KiesTaalTekst(QString::fromUtf8(nl), QString::fromUtf8(en)); }

bool IsMBiljet(int p) { return RekenToestand().IsMBiljet[p]; }

// The base block: the joint block for fiscal partners, with the joint box-3
// figures, or when both persons file an M-form in section 2.
int Basisblok(int s, int p) { return GezamenlijkeKeuze(s, p); }

}  // namespace

bool Rechtsherstel(int p) { return RekenGegevens().Zij.Box3MethodeVlaggen[p]; }

TRendementsaandeel RendementsaandeelBox3(int32_t rendement, int32_t aandeel, int32_t grondslag)
{
    if (grondslag <= 0) return {};
    // The product is taken in 64 bits and before the division. A yield of 50000 times a share of
    // 60000 is 3000000000, which does not fit in 32 bits, and dividing the share by the base first
    // would give 0. A yield of 1000 with 30000 of 90000 gives 333. The tax is then calculated over
    // that truncated share.
    const int64_t y = static_cast<int64_t>(std::max(rendement, 0)) * aandeel / grondslag;
    const auto aandeelY = static_cast<int32_t>(ib::ChkIndex(y, INT32_MIN, INT32_MAX));
    return {aandeelY, BelastingBox3(aandeelY)};
}

// A and B come from the base block, which is joint for partners, while C is the person's own
// benefit, so that D is that person's part. With A 100000, B 400000 and C 8000 the printed formula
// gives D 2000; with E 8000 and F 2480 the relief is 620. Nothing is recalculated here, and
// without a positive relief nothing prints.
void SchrijfAftrekOnroerendBox3(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (item(548) <= 0) return;
    const int j = Basisblok(s, p);
    // For an M-form B and C are read from the block of the Dutch period; A, D, E and F stay in the
    // ordinary block.
    const int o = IsMBiljet(p) ? rv::OffsetNederland : 0;
    SchrijfHoofdKop(T("Berekening aftrek elders belaste onroerende zaken box 3", "Calculation of double tax relief box 3 immovable property"));
    SchrijfLabelBedrag(T("A Onroerende zaken in het buitenland", "A Immovable property abroad"), kKolom2, Item(s, j, 533));
    SchrijfLabelBedrag(T("B Grondslag sparen en beleggen ", "B Basis of the return"), kKolom2, Item(s, j + o, 279));
    SchrijfLabelBedrag(T("C Voordeel sparen en beleggen", "C Income from savings and investments") + (o != 0 && !EngelsAfdrukken() ? QByteArray(" (NlD)") : QByteArray()), kKolom2,
                       Item(s, p + o, 280));
    SchrijfLabelBedrag(T("D Voordeel over elders belast bezit (A/B) x C", "D Income on property abroad (A/B) X C"), kBinnen, item(938));
    SchrijfLabelBedrag(T("E Belastbaar inkomen box 3 (noemerinkomen) ", "E taxable income box 3"), kBinnen, item(537));
    SchrijfLabelBedrag(T("F Inkomstenbelasting", "F Income tax"), kBinnen, item(621));
    SchrijfLabelBedrag(T("Aftrek elders belast onroerende zaken: ", "Double tax relief immovable property ") + "(D/E x F)", kBuiten, item(548));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

void SchrijfAftrekOnroerendSpaarvariant(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (item(548) == 0) return;
    const int j = Basisblok(s, p);
    const auto basis = [s, j](int n) { return Item(s, j, n); };
    const TForfaitairRendement& pct = FiscaleFactoren().ForfaitairRendementCategorieen[kJaar];
    // The method is read from the declarant, also when the partner's section is printed.
    const QString methode = PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + kAntwRendementsmethode);
    const bool mBiljet = IsMBiljet(p);
    // True when the person's own part of the income abroad differs from the joint amount; an extra
    // line then shows the allocated part.
    const bool verdeeld = j == rv::Samen && item(934) != basis(934);

    SchrijfHoofdKop(T("Berekening aftrek elders belaste onroerende zaken box (spaarvariant)", "Calculation of double tax relief box 3 immovable property (Restoration of Rights)"));
    SchrijfLabel2Bedragen(AfdrukDataTekst(RealNaarTekstPunten(6, 2, pct.Beleggen) + QStringLiteral("%")) +
                              T(" van buitenlandse onroerende zaken", " of foreign immovable property"),
                          kKolom2, basis(930), basis(932));
    SchrijfLabel2Bedragen(
        AfdrukDataTekst(RealNaarTekstPunten(6, 2, pct.Schulden) + QStringLiteral("%")) + T(" van schulden daarop", " of liabilities thereon"),
        kKolom2, basis(931), basis(933));
    SchrijfMinStreep(kBinnen);
    SchrijfLabelBedrag(T("Totaal rendement", "Total yield"), kBinnen, basis(474));
    // The yield method matters for the property abroad just when there are debts on it, so both
    // explanations depend on item 931. Method "b" also shows the calculated percentage, method "c"
    // gives a remark alone.
    if (basis(931) > 0 && methode == QStringLiteral("b")) {
        VoegLegeRegelToe();
        VoegRegelToe(T("In geval gerekend wordt met netto rendement", "In case of calculation of net yield:"));
        SchrijfLabelTekst(T("Berekend rendementspercentage", "Calculated percentage"),
                          AfdrukDataTekst(RealNaarTekstPunten(6, 2, RekenGegevens().Zij.Percentage(s, j, 7)).trimmed() +
                                          QStringLiteral("%")),
                          kKolom2);
    }
    if (basis(931) > 0 && methode == QStringLiteral("c")) {
        VoegLegeRegelToe();
        VoegRegelToe(T("Bij netto rendement over totale waarde:", "Only net yield on total value:"));
    }
    VoegLegeRegelToe();
    // The letter D belongs to the amount that enters the formula D/E x F, and exactly one line
    // gets it: the Dutch period for an M-form, otherwise the allocated amount if there is one,
    // otherwise this line.
    const QByteArray d = mBiljet || verdeeld ? QByteArray() : QByteArray("D ");
    SchrijfLabelBedrag(d + T("Voordeel over elders belaste onroerende zaken", "Income on immovable property abroad"), kBinnen, basis(934));
    if (verdeeld) {
        VoegLegeRegelToe();
        VoegRegelToe(T("In verband met verdeling grondslag sparen en beleggen:", "Due to allocation of basis:"));
        SchrijfLabelBedrag(
            (mBiljet ? QByteArray() : QByteArray("D ")) + T("Toegerekend over elders belaste onroerende zaken", "Allocated income on immovable property abroad"),
            kBinnen, item(934));
    }
    if (mBiljet) {
        VoegLegeRegelToe();
        SchrijfLabelBedrag("D " + T("Over Nederlandse perioode", "On period in the Netherlands"), kBinnen, Item(s, p + rv::OffsetNederland, 934));
    }
    SchrijfLabelBedrag("E " + T("Belastbaar inkomen box 3 (noemerinkomen) ", "Taxable income box 3"), kBinnen, item(537));
    SchrijfLabelBedrag("F " + T("Inkomstenbelasting", "Income tax"), kBinnen, item(621));
    // A ratio above one counts as one: 5000 against 4000 would be 1.25 and is taken as 1. The text
    // merely names that limit; the relief printed beside it is item 548 as stored.
    const QByteArray r = item(938) > item(537) ? QByteArray(" (D/E [max 1] x F)") : QByteArray(" (D/E x F)");
    SchrijfLabelBedrag(T("Aftrek elders belast onroerende zaken", "Double tax relief immovable property") + r, kBuiten, item(548));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// Compares the statutory system, the actual yield and the savings variant, one line each. In
// section 1 the first lines give joint figures and the comparison gives the person's own part.
void SchrijfBox3Spaarvariant(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // Income less expenses of both persons together, whatever the section; the division over the
    // partners follows from the yield base below.
    const int32_t r =
        ib::ChkAdd(ib::ChkSub(Invoer(pr::Aangever, kInvoerInkomenBox3), Invoer(pr::Aangever, kInvoerUitgavenBox3)),
                   ib::ChkSub(Invoer(pr::Partner, kInvoerInkomenBox3), Invoer(pr::Partner, kInvoerUitgavenBox3)));
    const TVariantLijstItem& eerste = RekenGegevens().Zij.VariantLijst[0];
    const int s1 = eerste.Sectie;
    const int b1 = ib::ChkAdd(eerste.Persoon, eerste.BlokOffset);
    const int32_t t = Item(s, b1, 279);
    int32_t v = t;
    // The declarant keeps what is not allocated to the partner. With a base of 100000, of which
    // 40000 goes to the partner, and a yield of 5000, the declarant gets 3000 and the partner
    // 2000.
    if (s == 1) {
        const int32_t naarPartner = Invoer(pr::Aangever, kInvoerGrondslagNaarPartner);
        v = p == pr::Aangever ? ib::ChkSub(t, naarPartner) : naarPartner;
    }
    const TRendementsaandeel y = RendementsaandeelBox3(r, v, t);

    SchrijfHoofdKop("* Voordeel uit sparen en beleggen uitspraak HR december 2021 / forfaitaire spaarvariant");
    if (s == 1) {
        SchrijfLabelBedrag("Gezamenlijk behaald rendement box 3", kKolom2, r);
        SchrijfLabelBedrag("Belasting box 3 gezamenlijk", kKolom2, ib::ChkAdd(Item(s, 0, 621), Item(s, 1, 621)));
    } else {
        SchrijfLabelBedrag("Behaald rendement box 3", kKolom2, r);
        SchrijfLabelBedrag("Belasting box 3", kKolom2, Item(s, 0, 621));
    }
    VoegLegeRegelToe();
    SchrijfLabel2Bedragen("Voordeel en belasting, wettelijk systeem", kBinnen, item(278), BelastingBox3(item(278)));
    SchrijfLabel2Bedragen("Voordeel en belasting, uitspraak HR", kBinnen, y.Aandeel, y.Belasting);
    // The savings variant is not compared for a C-form or an M-form; the first two lines still
    // print.
    if (!RekenToestand().IsCBiljet[p] && !RekenToestand().IsMBiljet[p]) {
        const auto basis = [s1, b1](int n) { return Item(s1, b1, n); };
        int32_t overige = 0;
        for (int n = 231; n <= 239; ++n) overige = ib::ChkAdd(overige, basis(n));
        // Item 242 is taken off the sum of items 231 to 239; items 229 and 230 stay out of it
        // because they are passed on separately.
        overige = ib::ChkSub(overige, basis(242));
        long double partnerPercentage = 0;
        // The cast comes before the division, so that 40000 of 160000 gives 25 and not 0. Without
        // a positive base the percentage stays 0, which also avoids a division by zero, and it is
        // held at 100 at most.
        if (s == 1 && basis(279) > 0)
            partnerPercentage = std::min(
                100.0L, static_cast<long double>(Invoer(pr::Aangever, kInvoerGrondslagNaarPartner)) / basis(279) * 100);
        // Called for what it leaves in the year's record, not for its return value. It must come
        // before that record is read below, or the line would show figures of an earlier
        // calculation.
        VerschilBox3Heffing(kJaar, ib::ChkAdd(basis(229), basis(230)), overige, partnerPercentage, s == 1, basis(240));
        const TBox3Jaar& jaar = Box3Jaren(kJaar);
        if (s == 1) {
            const bool aangever = p == pr::Aangever;
            SchrijfLabel2Bedragen("Voordeel en belasting, forfaitaire spaarvariant", kBinnen,
                                  aangever ? jaar.WerkelijkRendementAangever : jaar.WerkelijkRendementPartner,
                                  aangever ? jaar.WerkelijkeHeffingAangever : jaar.WerkelijkeHeffingPartner);
        } else {
            SchrijfLabel2Bedragen("Voordeel en belasting, forfaitaire spaarvariant", kBinnen, jaar.WerkelijkRendement,
                                  jaar.WerkelijkeTotaalHeffing);
        }
    }
    LeegRegelBuffer();
}
