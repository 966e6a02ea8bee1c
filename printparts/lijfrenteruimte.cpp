/*
 * Prints the annual and reservation margins from figures that are already calculated: person
 * fields read through In and year records read through Veld. Apart from column totals, one
 * difference and a floor at nil, nothing is computed here, so the calculation must have run before
 * any of these routines. Each routine first decides from the answers and amounts whether it prints
 * at all, then fills the line buffer and flushes it block by block. The print kind decides between
 * the short statement and the worked calculation, in which the year blocks follow the reservation
 * table.
 */
#include "printparts/lijfrenteruimte.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/premiesinkomensvoorzieningen.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>

namespace {

constexpr int kAntwRuimteberekening = 36;
constexpr int kAntwReserveringsruimte = 103;
constexpr int kAntwLijfrenteJaarruimte = 25;
constexpr int kEersteJaar = 2013;
constexpr int kVelden = 21;
// Fields of a year record.
namespace jv {
// These are positions counted in 32-bit values, not byte offsets; Veld multiplies by 4.
constexpr int Inkomen = 0, Pensioenaangroei = 1, ToenameFOR = 2, Premies = 3, Franchise = 4, Premiegrondslag = 5,
              BrutoRuimte = 6, AangroeiDeel = 7, Jaarruimte = 8, NietBenutVoor = 9, Benut = 10, Restant = 11,
              EerderBenut = 12, NietBenut = 13, Stop = 14, Einde = 16, NettoPensioenpremies = 17, NettoGedeeld = 18;
}

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }
// The answers count from 1: answer k is field 12000 + k.
QString Antwoord(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k - 1); }
QByteArray Jaar(int jaar) { return QByteArray::number(jaar); }

// Field f of the person's record of the year (2013..2020).
int32_t Veld(int p, int jaar, int f)
{
    // Records lie per person, eight years each, 21 values per year. Person 1, year 2015, field 13
    // gives ((8 + 2) * 21 + 13) * 4 = 892. The year must stay within 2013 to 2020: 2021 for person
    // 0 would give record 8, which is person 1's 2013.
    const int offset = ((p * 8 + (jaar - kEersteJaar)) * kVelden + f) * 4;
    return AangifteTabellen().JaarInhaalRuimte.Int32(offset);
}

QByteArray Factor(int breedte, int decimalen, long double waarde)
{
    // Trimming drops the padding of the fixed width, so that the factor can stand directly behind
    // the words of its label.
    return AfdrukDataTekst(VerwijderNullenRechts(RealNaarTekstPunten(breedte, decimalen, waarde)).trimmed());
}

void SchrijfVermenigvuldiging(const QByteArray& factor, int kolom, int64_t uitkomst)
{
    // The factor appears both in the label and in the column, above the rule. The product is
    // passed in and not worked out here, so the caller must supply the outcome that belongs to
    // this factor.
    SchrijfLabelTekst("Vermenigvuldig met " + factor, factor, kolom);
    SchrijfStreepOpKolom(kolom, 'x');
    SchrijfBedragOpKolom(kolom, uitkomst);
}

void SchrijfJaarBlok(int p, int jaar)
{
    // P reads the year before and Q the year itself, because a year's margin rests on the income
    // and pension growth of the preceding year. The block therefore can't start before 2014, whose
    // P is the first record, 2013. Both widen to 64 bits, so the subtraction below can't overflow.
    const auto P = [p, jaar](int f) -> int64_t { return Veld(p, jaar - 1, f); };
    const auto Q = [p, jaar](int f) -> int64_t { return Veld(p, jaar, f); };
    const TFiscaleParameters& fp = FiscaleParameters();
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Berekening jaarruimte " + Jaar(jaar));
    SchrijfLabelBedrag("Inkomen in " + Jaar(jaar - 1), k3, P(jv::Inkomen));
    SchrijfLabelBedrag("AOW-franchise", k3, Q(jv::Franchise));
    SchrijfMinStreep(k3);
    // The base counts as capped when it is lower than income less franchise: 120,000 - 12,000 =
    // 108,000 against a stored base of 100,000 is marked. With income 10,000 the difference is
    // -2,000, and a base of 0 is not lower, so no mark appears.
    const bool gemaximeerd = Q(jv::Premiegrondslag) < P(jv::Inkomen) - Q(jv::Franchise);
    SchrijfLabelBedrag("Premiegrondslag over " + Jaar(jaar) + (gemaximeerd ? " (gemaximeerd)" : ""), k3,
                       Q(jv::Premiegrondslag));
    SchrijfVermenigvuldiging(Factor(6, 4, fp.JaarruimtePercentage[jaar]), k3, Q(jv::BrutoRuimte));
    SchrijfLabelBedrag("Pensioenaangroei in " + Jaar(jaar - 1), k2, P(jv::Pensioenaangroei));
    // When this part is nil the multiplication is left out and the pension growth stands there as
    // a single line.
    if (Q(jv::AangroeiDeel) != 0)
        SchrijfVermenigvuldiging(Factor(4, 2, fp.FactorAVermenigvuldiger[jaar]), k2, Q(jv::AangroeiDeel));
    // A decrease of the reserve doesn't enlarge the margin: a stored -500 prints as 0.
    SchrijfLabelBedrag("Toename - afname oudedagsreserve " + Jaar(jaar - 1), k2,
                       std::max<int64_t>(0, P(jv::ToenameFOR)));
    // The premiums stand 12 positions left of k2, outside the column that is added up; only the
    // amount after division, on the next line, stands in k2 itself.
    SchrijfLabelBedragNietNul("Netto pensioenpremies  " + Jaar(jaar - 1), k2 - 12, P(jv::NettoPensioenpremies));
    SchrijfLabelBedragNietNul("Gedeeld door netto pensioenfactor  ", k2, Q(jv::NettoGedeeld));
    SchrijfLabelBedrag("In " + Jaar(jaar) + " afgetrokken lijfrentepremies", k2, Q(jv::Premies));
    SchrijfPlusStreep(k2);
    SchrijfBedragOpKolom(k3, Q(jv::Jaarruimte));
    SchrijfMinStreep(k3);
    // Without earlier use the margin would only be repeated, so the whole intermediate step is
    // dropped.
    if (Q(jv::EerderBenut) != 0) {
        SchrijfLabelBedrag("Niet-benutte jaarruimte", k3, Q(jv::NietBenutVoor));
        SchrijfLabelBedrag("Eerder benutte reserveringsruimte", k3, Q(jv::EerderBenut));
        SchrijfMinStreep(k3);
    }
    SchrijfLabelBedrag("Niet-benutte jaarruimte " + Jaar(jaar), k4, Q(jv::NietBenut));
}

QByteArray BedragTekst(int64_t bedrag) { return AfdrukDataTekst(BedragTekst10(static_cast<int32_t>(bedrag)).trimmed()); }

}  // namespace

void SchrijfLijfrenteRuimte(int p)
{
    // Print kind 2 gets the worked calculation; every other kind gets the short statement.
    if (AfdrukSoort() != 2) {
        SchrijfSpecificatieJaarruimte(p);
        return;
    }
    SchrijfBerekeningJaarruimte2021(p);
    SchrijfBerekeningReserveringsruimte(p);
    SchrijfMogelijkeJaarruimte2022(p);
}

void SchrijfSpecificatieJaarruimte(int p)
{
    const TRekenToestand& t = RekenToestand();
    if (t.IsCBiljet[p] && !t.Kwalificerend[p]) return;
    // The sum is taken in 64 bits, since two 32-bit items can overflow together. Answer "x" means
    // that no margin calculation is applied, so there is nothing to specify.
    if (static_cast<int64_t>(Item(0, p, 118)) + Item(0, p, 119) == 0 || Antwoord(p, kAntwRuimteberekening) == u"x")
        return;
    const int k3 = K(3), k4 = K(4);
    SchrijfHoofdKop("Specificatie jaar- en reserveringsruimte");
    SchrijfLabelBedrag("Premiegrondslag", k4, In(p, 6373));
    SchrijfLabelBedrag("Jaarruimte in 2021", k4, In(p, 6386));
    SchrijfLabelBedrag("Pensioenaangroei", k4, In(p, 6378));
    for (int jaar = 2014; jaar <= 2020; ++jaar)
        SchrijfLabelBedrag("Niet benutte jaarruimte " + Jaar(jaar), k3, Veld(p, jaar, jv::NietBenut));
    // This is the amount after capping, the same field that the reservation table compares with
    // 6371, so it need not equal the sum of the years above it.
    SchrijfLabelBedrag("Opgebouwde reserveringsruimte", k4, In(p, 6372));
    LeegRegelBuffer();
}

void SchrijfBerekeningReserveringsruimte(int p)
{
    const QString antwoord = Antwoord(p, kAntwReserveringsruimte);
    // A nil deduction (6363) suppresses the table unless the answer is "j"; "n" and the general
    // "x" suppress it whatever the amounts are. Answer "d" thus gets here only with a deduction,
    // and then stops before the year blocks.
    if (Antwoord(p, kAntwRuimteberekening) == u"x" || (In(p, 6363) == 0 && antwoord != u"j") || antwoord == u"n")
        return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    const int b = AfdrukStaat().Bedraglengte;
    SchrijfSectieKop("Berekening reserveringsruimte");
    // The four parts between the "~" signs match the four column specifications; the first is a
    // blank above the row labels.
    SchrijfKolomRegel(" ~Niet benut~Benut~Restant",
                      KolomSpecLinks(1, 2) + KolomSpecRechts(k2, b) + KolomSpecRechts(k3, b) + KolomSpecRechts(k4, b));
    int regels = 0;
    int64_t nietBenut = 0, benut = 0, restant = 0;
    for (int jaar = 2014; jaar <= 2020; ++jaar) {
        // A year with a nil or negative margin is kept out of the rows and also out of the totals,
        // so the totals always match the printed rows.
        if (Veld(p, jaar, jv::NietBenut) <= 0) continue;
        SchrijfLabel3Bedragen("Jaarruimte " + Jaar(jaar), k2, Veld(p, jaar, jv::NietBenut), Veld(p, jaar, jv::Benut),
                              Veld(p, jaar, jv::Restant));
        nietBenut += Veld(p, jaar, jv::NietBenut);
        benut += Veld(p, jaar, jv::Benut);
        restant += Veld(p, jaar, jv::Restant);
        ++regels;
    }
    // Without a year with unutilised margin the headings go too.
    if (regels == 0) {
        WisRegelBuffer();
        return;
    }
    // With one row the totals would only repeat it, so they need at least two.
    if (regels > 1) {
        SchrijfPlusStrepen3(k2, k3, k4);
        SchrijfLabel3Bedragen("", k2, nietBenut, benut, restant);
    }
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Reserveringsruimte", k2, In(p, 6372));
    SchrijfTotaalStreep(k2);
    // A difference between 6371 and 6372 means that a cap was applied. Which one is inferred from
    // the outcome: if it equals one of the two fixed maximums that is the reason given, otherwise
    // the 17% limit with the amount of 6145.
    if (In(p, 6371) != In(p, 6372)) {
        const TFiscaleParameters& fp = FiscaleParameters();
        if (In(p, 6372) == fp.ReserveringsruimteMaximum || In(p, 6372) == fp.ReserveringsruimteMaximumOuderen)
            VoegRegelToe("(Reserveringsruimte gemaximeerd op het maximum van " + BedragTekst(In(p, 6372)) + ")");
        else
            VoegRegelToe("(Reserveringsruimte gemaximeerd op 17% van de premiegrondslag 2021 van " +
                         BedragTekst(In(p, 6145)) + ")");
    }
    LeegRegelBuffer();
    if (antwoord == u"d") return;
    for (int jaar = 2014; jaar <= 2020; ++jaar) {
        // Einde ends the list for this and all later years, whereas Stop further down skips just
        // its own year.
        if (Veld(p, jaar, jv::Einde) == 1) break;
        // This test is wider than the one of the table: a year with a margin of 0 but 30,000
        // income in the year before has no row above and still gets its calculation here. Each
        // year is flushed separately, as a block of its own.
        if (static_cast<int64_t>(Veld(p, jaar - 1, jv::Inkomen)) + Veld(p, jaar, jv::NietBenut) <= 0 ||
            Veld(p, jaar, jv::Stop) > 0)
            continue;
        SchrijfJaarBlok(p, jaar);
        LeegRegelBuffer();
    }
}

void SchrijfRuimteberekeningLijfrenten(int p)
{
    const QString reservering = Antwoord(p, kAntwReserveringsruimte);
    // Any amount of specified premiums or total deduction is enough to print. Without them an
    // answer can still force the print, so that a nil deduction the user asked for remains
    // visible.
    const bool afdrukken = In(p, 6382) != 0 || In(p, 6130) != 0 || Antwoord(p, kAntwRuimteberekening) == u"x" ||
                           (In(p, 6362) == 0 && Antwoord(p, kAntwLijfrenteJaarruimte) == u"j") ||
                           (In(p, 6363) == 0 && (reservering == u"j" || reservering == u"d"));
    if (!afdrukken) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Ruimteberekening aftrek premies lijfrenten");
    SchrijfLabel2Bedragen("Jaarruimte en aftrek", k3, In(p, 6386), In(p, 6362));
    SchrijfLabel2Bedragen("Reserveringsruimte en aftrek", k3, In(p, 6372), In(p, 6363));
    SchrijfPlusStrepen2(k3, k4);
    SchrijfLabel2Bedragen("Totale ruimte en aftrek", k3, In(p, 6387), In(p, 6130));
    SchrijfLabelBedrag("Gespecificeerde premies", k4, In(p, 6382));
    SchrijfMinStreep(k4);
    // Deduction less specified premiums, so it is negative when more was specified than is
    // deducted: 4,000 - 5,000 prints -1,000.
    SchrijfLabelBedrag("Verschil", k4, In(p, 6130) - In(p, 6382));
    VoegLegeRegelToe();
    if (Antwoord(p, kAntwRuimteberekening) == u"x") VoegRegelToe("Geen berekening toegepast");
    if (Antwoord(p, kAntwRuimteberekening) == u"j") VoegRegelToe("Automatische maximering toegepast");
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Niet benutte ruimte", k3, In(p, 6384));
    SchrijfLabelBedrag("Eventueel volgend jaar te  benutten reserveringsruime", k3, In(p, 6376));
    // The capped amount gets a line only when the cap changes something.
    if (In(p, 6377) != In(p, 6376)) SchrijfLabelBedrag("Eventueel volgend jaar te  benutten (gemaximeerd)", k3, In(p, 6377));
    LeegRegelBuffer();

    // The entered year figures: four years at a time, the rows of three
    // amounts without the first year.
    const auto vier = [p, k2](const char* label, int eerste, int f) {
        // The first of the four amounts starts 12 positions before k2, which is 43 - 12 = 31 with
        // the standard columns. The first year may be 2017 at the latest, because the row reads up
        // to three years further and the records end at 2020.
        SchrijfLabel4Bedragen(label, k2 - 12, Veld(p, eerste, f), Veld(p, eerste + 1, f), Veld(p, eerste + 2, f),
                              Veld(p, eerste + 3, f));
    };
    const auto kop = [k2](int eerste) {
        SchrijfLabel4Waarden("", Jaar(eerste), k2 - 12, Jaar(eerste + 1), Jaar(eerste + 2), Jaar(eerste + 3));
    };
    SchrijfSectieKop("Ingevoerde cijfers t.b.v. jaar- en reserveringsruimte");
    kop(2013);
    vier("Inkomen", 2013, jv::Inkomen);
    vier("Pensioenaangroei", 2013, jv::Pensioenaangroei);
    vier("Toename FOR", 2013, jv::ToenameFOR);
    // These rows start at k2, one column further than the four-year rows, so 2014 to 2016 fall
    // under their own headings and the place below 2013 stays empty.
    for (const auto& [label, f] : {std::pair{"Lijfrentepremies jaarruimte", jv::Premies},
                                   std::pair{"Reserveringsruimte (niet benutte jaarr.)", jv::NietBenutVoor},
                                   std::pair{"Eerder benutte reserveringsruimte", jv::EerderBenut},
                                   std::pair{"Evt. overrule restant", jv::Stop},
                                   std::pair{"Restant reserveringsruimte", jv::Restant}})
        SchrijfLabel3Bedragen(label, k2, Veld(p, 2014, f), Veld(p, 2015, f), Veld(p, 2016, f));
    VoegLegeRegelToe();
    kop(2017);
    for (const auto& [label, f] : {std::pair{"Inkomen", jv::Inkomen}, std::pair{"Pensioenaangroei", jv::Pensioenaangroei},
                                   std::pair{"Toename FOR", jv::ToenameFOR},
                                   std::pair{"Premies netto pensioen", jv::NettoPensioenpremies},
                                   std::pair{"Lijfrentepremies jaarruimte", jv::Premies},
                                   std::pair{"Niet benutte jaarruimte", jv::NietBenutVoor},
                                   std::pair{"Eerder benutte reserv.", jv::EerderBenut},
                                   std::pair{"Evt. overrule restant", jv::Stop},
                                   std::pair{"Rest reserveringsruimte", jv::Restant}})
        vier(label, 2017, f);
    VoegLegeRegelToe();
    LeegRegelBuffer();
}
