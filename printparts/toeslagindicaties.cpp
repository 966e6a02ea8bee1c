/*
 * Prints the indications for care benefit, rent benefit, child budget and childcare benefit, each
 * as a block showing the amounts from income down to the result. SchrijfToeslagen drives it: it
 * runs the calculations first, then calls the four block writers in a fixed order. The writers do
 * next to no arithmetic; they read the figures left in the shared calculation state through
 * Invoer, Item, RekenGegevens and ToeslagGegevens. Each writer first tests its own key amounts and
 * prints nothing when these are zero. The answers in the return decide whether partner lines
 * appear and whether care benefit is shown jointly or per person.
 */
#include "printparts/toeslagindicaties.h"

#include "calc/fiscal/toeslagregels.h"
#include "calc/rekenvariabelen.h"
#include "calc/toeslagen.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/zvwtoeslagen.h"
#include "returndoc/persoonrecords.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Print columns: 43 takes entered data and intermediate figures, 55 mostly the amounts that lead
// to the result.
constexpr int kKolom2 = 43;
constexpr int kKolom3 = 55;

// Return answers (0-based) and person answers.
constexpr int kKeuzeZorgPartner = 4;    // "j" joint, "w" partner calculated apart
constexpr int kKeuzeGekoppeld = 18;      // "j" (or not answered): figures from the return
constexpr int kKeuzeKgbPartner = 23;
constexpr int kKeuzeHuurPartner = 5;
constexpr int kKeuzeOpvangPartner = 7;
constexpr int kKeuzeWerkte = 4;
constexpr int kVeldHuurDatum = 10150;
// First of five consecutive fields, one per co-resident; the loop in SchrijfHuurtoeslagIndicatie
// adds 0 to 4.
constexpr int kVeldMedebewonerDatum = 10032;
constexpr int kKeuzeVerzekerd = 88;     // "n" not insured, "v" treaty-entitled

// First of eight consecutive fields. The declarant's record holds the birth date, and the
// partner's record holds under the same number the text printed as the label beside it.
constexpr int kVeldGeboortedatumKind = 10004;

QString Algemeen(int k) { return AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + k); }
QString Persoon(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k); }
// Formats at width 15 and trims, so the figure can stand inside a sentence. The amount is narrowed
// to 32 bits, so callers must pass a value that fits.
QByteArray Punten(int64_t bedrag) { return IntNaarTekstPunten(static_cast<int32_t>(bedrag), 15).trimmed().toLatin1(); }
QByteArray Komma(int breedte, int decimalen, long double x)
{
    return RealNaarTekstKomma(breedte, decimalen, x).toLatin1();
}

// Prints the insurance status and standard premium of one person. The line for "n" does not end
// the function: the premium line still follows it. For "v" the premium line also shows the country
// factor and the full premium it is applied to.
void SchrijfVerzekering(int p)
{
    const QString soort = Persoon(p, kKeuzeVerzekerd);
    if (soort == QStringLiteral("n")) VoegRegelToe("Niet verzekerd");
    if (soort != QStringLiteral("v")) {
        SchrijfLabelBedragOfNihil("Standaardpremie", kKolom3, Invoer(p, 6621));
        return;
    }
    VoegRegelToe("Verdragsgrechtigde");
    SchrijfLabelBedrag("Standaardpremie (woonlandfactor " + Komma(5, 4, RekenGegevens().Extended.Woonlandfactor(p, 0)) +
                           " x " + Punten(ZorgtoeslagStandaardpremie) + ")",
                       kKolom3, Invoer(p, 6621));
}

QByteArray Normpremie(const char* begin, long double procent, int64_t inkomen)
{
    return QByteArray(begin) + Komma(1, 3, procent) + "% x " + Punten(ZorgtoeslagDrempelinkomen) + " + " +
           Komma(1, 3, 13.58L) + "% x (" +
           Punten(inkomen) + " - " + Punten(ZorgtoeslagDrempelinkomen) + ")";
}

// The calculation of one person on his own income (block p of section 0).
void SchrijfEnkeleBerekening(int p)
{
    SchrijfHoofdKop(p == pr::Aangever ? "Berekening" : "Berekening partner");
    SchrijfLabelBedrag("Standaardpremie", kKolom3, Invoer(p, 6621));
    VoegRegelToe("Normpremie");
    // The income in the formula includes item 700, the amount printed earlier as the correction
    // for death. It is widened to 64 bits before adding, so the sum itself cannot overflow.
    SchrijfLabelBedrag(Normpremie("      = ", 1.915L, int64_t{Invoer(p, 6615)} + Item(0, p, 700)), kKolom3,
                       Invoer(p, 6623));
    SchrijfMinStreep(kKolom3);
    // A nonzero item 711 selects the capital outcome: the benefit on income is still shown, then
    // the capital against the maximum, and the result is a fixed zero. Otherwise item 704 is the
    // result.
    if (Item(0, p, 711) != 0) {
        SchrijfLabelBedrag("Berekende zorgtoeslag op grond van inkomen", kKolom3, Item(0, p, 708));
        SchrijfLabelBedrag("Toeslag rendementsgrondslag vermogen 2021", kKolom2, Invoer(p, 6626));
        SchrijfLabelBedrag("Maximaal toegestaan vermogen 2021", kKolom2, ZorgtoeslagMaximumVermogen(false));
        SchrijfLabelBedragOfNihil("Zorgtoeslag i.v.m. hoogte vermogen", kKolom3, 0);
    } else {
        SchrijfLabelBedragOfNihil("", kKolom3, Item(0, p, 704));
    }
}

// Prints the calculation of both partners together, from section 1 under rv::Samen, where the
// single calculation uses section 0 per person.
void SchrijfGezamenlijkeBerekening()
{
    const int32_t a = Invoer(0, 6621);
    const int32_t b = Invoer(1, 6621);
    // Used as a multiplier for the premium. The value 2 goes with the case where one of the two is
    // not insured: the premium is doubled here and the outcome halved further down.
    const int32_t verzekerden = Invoer(0, 6622);
    const auto samen = [](int n) { return Item(1, rv::Samen, n); };
    SchrijfHoofdKop("Berekening");
    QByteArray t;
    if (verzekerden == 2)
        t = "= 2 x " + Punten(int64_t{a} + b);
    else if (a != 0 && b != 0)
        t = "= " + Punten(a) + " + " + Punten(b);
    // With premiums 1500 and 0 and multiplier 2 this prints "= 2 x 1.500" and 3000; with 1500
    // twice and multiplier 1 it prints "= 1.500 + 1.500" and also 3000. With one premium and
    // multiplier 1 no formula is added to the label.
    SchrijfLabelBedrag("Standaardpremie " + t, kKolom3, (int64_t{a} + b) * verzekerden);
    VoegRegelToe("Normpremie ");
    SchrijfLabelBedrag(Normpremie("       = ", 4.225L, int64_t{Invoer(0, 6615)} + Invoer(1, 6615)), kKolom3,
                       Invoer(0, 6624));
    SchrijfMinStreep(kKolom3);
    // The difference is printed here only when a further step builds on it. In the other cases
    // this function stops after the subtraction rule, and the next output comes from
    // SchrijfZorgtoeslag, called by SchrijfZorgtoeslagIndicatie.
    if (verzekerden == 2 || samen(702) != 0 || samen(711) != 0) {
        SchrijfLabelBedrag("Verschil", kKolom3, samen(708));
        if (verzekerden == 2) {
            SchrijfLabelTekst("In verband met niet verzekerd zijn van één van beiden", "x 50%", kKolom3);
            SchrijfStreepOpKolom(kKolom3, ' ');
            // Halves and rounds to whole amounts with halves going up: 1001 gives 500.5, plus 0.5
            // and floored is 501. Integer division would give 500.
            SchrijfLabelBedrag("", kKolom3, static_cast<int64_t>(std::floor(samen(708) / 2.0L + 0.5L)));
        }
    }
    // The capital outcome goes before the uninsured months: when both items are set, the split
    // over the rest of the year is not printed.
    if (samen(711) != 0) {
        SchrijfLabelBedrag("Toeslag rendementsgrondslag vermogen 2021", kKolom2,
                           int64_t{Invoer(0, 6626)} + Invoer(1, 6626));
        SchrijfLabelBedrag("Maximaal toegestaan vermogen 2021", kKolom2, ZorgtoeslagMaximumVermogen(true));
        SchrijfLabelBedragOfNihil("Zorgtoeslag i.v.m. hoogte vermogen", kKolom3, 0);
    } else if (samen(702) != 0) {
        VoegLegeRegelToe();
        SchrijfLabelBedrag("In verband met " + QByteArray::number(samen(702)) + " maanden niet verzekerd zijn", kKolom3,
                           samen(709));
        SchrijfLabelBedragNietNul("Zorgtoeslag tijdens de rest van het jaar", kKolom3, Item(1, 0, 704));
        SchrijfLabelBedragNietNul("Zorgtoeslag partner tijdens de rest van het jaar", kKolom3, Item(1, 1, 704));
        // The sum only decides whether a total line is needed; the total printed is the joint item
        // 704.
        if (int64_t{Item(1, 0, 704)} + Item(1, 1, 704) != 0) {
            SchrijfPlusStreep(kKolom3);
            SchrijfLabelBedragOfNihil("", kKolom3, samen(704));
        }
    }
}

}  // namespace

// Gives the label for a care type code. An unknown code gives an empty text, so the row then shows
// just its number. Codes 'b' and 'h' are also tested in SchrijfKinderopvangIndicatie, so a new
// out-of-school type must be added in both places.
QByteArray OpvangSoortTekst(char soort)
{
    switch (soort) {
    case 'd': return "Dagopvang";
    case 'b': return "Buitenschoolse opvang";
    case 'g': return "Gastouder dagopvang";
    case 'h': return "Gastouder buitenschoolse opvang";
    default: return {};
    }
}

// Mind the first index of Invoer: for 6467 it is the year (0 for 2021, 1 for 2022), but for 6634
// and 6635 it is the person. The block prints when either year has an amount.
void SchrijfKinderopvangIndicatie()
{
    if (Invoer(0, 6467) == 0 && Invoer(1, 6467) == 0) return;
    const bool partner = Algemeen(kKeuzeOpvangPartner) == QStringLiteral("j");
    int32_t uren = Invoer(0, 6635);
    SchrijfHoofdKop("Kinderopvangtoeslag");
    SchrijfLabelTekst("Werkte u?", JaNeeTekst(Persoon(pr::Aangever, kKeuzeWerkte) == QStringLiteral("j")), kKolom2);
    SchrijfLabelBedrag("Toetsingsinkomen", kKolom2, Invoer(0, 6634));
    SchrijfLabelTekst("Aantal gewerkte uren per maand", QByteArray::number(Invoer(0, 6635)), kKolom2);
    SchrijfLabelTekst("Heeft u een toeslagpartner?", JaNeeTekst(partner), kKolom2);
    // The costs made: hours of care times the hourly rate, over the rows, as the estimate adds them up.
    SchrijfLabelBedrag("Totaal gemaakte kosten per maand ", kKolom2, Invoer(0, 6656));
    if (partner) {
        SchrijfLabelTekst("Werkte uw partner?", JaNeeTekst(Persoon(pr::Partner, kKeuzeWerkte) == QStringLiteral("j")),
                          kKolom2);
        SchrijfLabelBedrag("Toetsingsinkomen partner", kKolom2, Invoer(1, 6634));
        SchrijfLabelTekst("Aantal gewerkte uren per maand", QByteArray::number(Invoer(1, 6635)), kKolom2);
        // From here on the lower of the two partners' hours counts: 140 and 90 give 90. The rows
        // below are compared with this value.
        uren = std::min(uren, Invoer(1, 6635));
        VoegLegeRegelToe();
    }
    SchrijfLabelBedrag("Toeslag per maand", kKolom3, Invoer(0, 6465));
    SchrijfPlusStreep(kKolom3);
    SchrijfLabelBedrag("Totaal kinderopvangtoeslag per maand 2021", kKolom3, Invoer(0, 6467));
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Indicatie kinderopvangtoeslag per maand 2022", kKolom3, Invoer(1, 6467));
    VoegLegeRegelToe();
    // A record without costs entered takes no number.
    int nummer = 0;
    for (int i = 0; i < 5; ++i) {
        const TKinderopvangRij& in = RekenGegevens().Extended.Kinderopvang[i];
        // Entered row and calculated row belong together by index, so both must be read with the
        // same i, not with the printed number.
        const TToeslagGegevens::TOpvangRij& uit = ToeslagGegevens().Opvang[static_cast<std::size_t>(i)];
        if (uit.KostenPerMaand <= 0) continue;
        ++nummer;
        // Heads the two columns of the row: on the left what was entered, on the right what the
        // calculation used.
        SchrijfLabel2Waarden("Kind  _" + QByteArray::number(nummer) + "  " + OpvangSoortTekst(in.Soort), "Ingevuld",
                             kKolom2, "Gebruikt");
        SchrijfLabel2Waarden("Kosten per uur ", Komma(11, 2, in.Uurprijs), kKolom2, Komma(11, 2, uit.MaxUurprijs));
        const bool buitenschools = in.Soort == 'b' || in.Soort == 'h';
        // Separate 2022 lines are needed only for out-of-school care whose reimbursed hours stay
        // below the hours worked. With 90 hours worked and 70 reimbursed, the else branch prints
        // 70 for 2021 and 2 x 70 = 140 for 2022. Day care, or 90 or more reimbursed hours, gets
        // one set of lines.
        if (!buitenschools || uit.VergoedeUren >= uren) {
            SchrijfLabel2Waarden("Uren per maand ", Komma(11, 0, in.Uren), kKolom2, Komma(11, 0, uit.VergoedeUren));
            SchrijfLabel2Bedragen("Kosten per maand ", kKolom2, uit.KostenPerMaand, uit.Vergoed2021);
            SchrijfLabelBedrag("Toeslag per maand ", kKolom3, uit.Toeslag2021);
        } else {
            SchrijfLabel2Waarden("Uren per maand", Komma(11, 0, in.Uren), kKolom2, Komma(11, 0, uit.VergoedeUren));
            SchrijfLabel2Waarden("Uren per maand 2022", Komma(11, 0, in.Uren), kKolom2,
                                 Komma(11, 0, 2 * uit.VergoedeUren));
            SchrijfLabel2Bedragen("Kosten per maand ", kKolom2, uit.KostenPerMaand, uit.Vergoed2021);
            SchrijfLabelBedrag("Kosten per maand 2022", kKolom3, uit.Vergoed2022);
            SchrijfLabelBedrag("Toeslag per maand", kKolom3, uit.Toeslag2021);
            SchrijfLabelBedrag("Toeslag per maand 2022", kKolom3, uit.Toeslag2022);
        }
        VoegLegeRegelToe();
    }
    LeegRegelBuffer();
}

void SchrijfZorgtoeslagIndicatie()
{
    // Absolute values keep incomes of opposite sign from cancelling: 500 and -500 still print the
    // block. Widening comes first because the absolute value of the lowest 32-bit number does not
    // fit in 32 bits.
    if (std::abs(int64_t{Invoer(0, 6615)}) + std::abs(int64_t{Invoer(1, 6615)}) == 0) return;
    const QString keuze = Algemeen(kKeuzeZorgPartner);
    const bool samen = keuze == QStringLiteral("j");
    // Section that holds the items: 1 for the joint calculation, 0 for separate ones. The lambda
    // below reads the correction for death from it.
    const int j = samen ? 1 : 0;
    SchrijfHoofdKop("Zorgtoeslag (algemene rekenhulp)");
    const auto persoon = [j](int p, const char* label) {
        SchrijfLabelBedragOfNihil(label, kKolom3, Invoer(p, 6615));
        SchrijfLabelBedragNietNul("Correctie wegens overlijden", kKolom3, Item(j, p, 700));
        if (Invoer(p, 6619) != 0) VoegRegelToe("Maanden geen zorgtoeslag " + QByteArray::number(Invoer(p, 6619)));
        SchrijfVerzekering(p);
    };
    persoon(pr::Aangever, "Toetsingsinkomen");
    SchrijfLabelTekst("Heeft u een toeslagpartner?", JaNeeTekst(samen), kKolom2);
    // The partner's data appear for both "j" and "w", but "j" leads to one joint calculation and
    // "w" to a second single one after the declarant's.
    if (samen || keuze == QStringLiteral("w")) persoon(pr::Partner, "Toetsingsinkomen partner");
    if (samen)
        SchrijfGezamenlijkeBerekening();
    else
        SchrijfEnkeleBerekening(pr::Aangever);
    SchrijfZorgtoeslag(pr::Aangever, QStringLiteral("a"));
    if (keuze == QStringLiteral("w")) {
        SchrijfEnkeleBerekening(pr::Partner);
        SchrijfZorgtoeslag(pr::Partner, QStringLiteral("a"));
    }
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Indicatie zorgtoeslag 2022", kKolom3, Invoer(0, 6617));
    LeegRegelBuffer();
}

void SchrijfHuurtoeslagIndicatie()
{
    const TToeslagGegevens& g = ToeslagGegevens();
    // Index 0 is 2021 and index 1 is 2022. Only 2021 is tested, so an amount for 2022 alone does
    // not print the block.
    if (g.HuurTotaal[0] == 0) return;
    // Cuts a date stored as eight digits without separators into 2, 2 and 4: "01022003" becomes
    // "01-02-2003" before it goes to AfdrukDataTekst.
    const auto datum = [](int p, int veld) {
        const QString d = PersoonVeld(p, veld);
        return AfdrukDataTekst(d.left(2) + u'-' + d.mid(2, 2) + u'-' + d.mid(4, 4));
    };
    const bool partner = Algemeen(kKeuzeHuurPartner) == QStringLiteral("j");
    SchrijfHoofdKop("Huurtoeslag");
    SchrijfLabelBedrag("Toetsingsinkomen (" + datum(pr::Aangever, kVeldHuurDatum) + ")", kKolom3, Invoer(0, 6618));
    SchrijfLabelTekst("Heeft u een toeslagpartner?", JaNeeTekst(partner), kKolom2);
    if (partner)
        SchrijfLabelBedrag("Toetsingsinkomen partner (" + datum(pr::Partner, kVeldHuurDatum) + ")", kKolom3,
                           Invoer(1, 6618));
    // Date field and income number run in step: co-resident i has date 10032 + i and income 6628 +
    // i, both kept under the declarant.
    for (int i = 0; i < 5; ++i)
        SchrijfLabelBedragNietNul("Toetsinkomen medebewoner (" + datum(pr::Aangever, kVeldMedebewonerDatum + i) + ")",
                                  kKolom3, Invoer(0, 6628 + i));
    // A total is useful only when it differs from the declarant's own income, which is already
    // printed above.
    if (Invoer(0, 6613) != Invoer(0, 6618)) {
        SchrijfPlusStreep(kKolom3);
        SchrijfLabelBedrag("Totaal rekeninkomen", kKolom3, Invoer(0, 6613));
    }
    SchrijfLabelBedragNietNul("Rekeninkomen ouderen", kKolom3, Invoer(0, 6614));
    VoegLegeRegelToe();
    // Slots of this year's rent figures: 0 base rent, 1 service costs,
    // 2 basic rent, 3 calculation rent.
    const auto huur = [](int slot) { return RekenGegevens().Extended.Huurtoeslag(0, slot); };
    SchrijfLabelGetal2("Kale huur per maand", kKolom3, huur(0));
    SchrijfLabelGetal2NietNul("Service kosten per maand", kKolom3, huur(1));
    // The calculation rent is left out only when the base rent equals both it and the maximum.
    // With 600, 600 and a maximum of 700 the line is still printed.
    if (huur(0) != huur(3) || huur(0) != g.HuurMaximaal[0]) SchrijfLabelGetal2NietNul("Rekenhuur", kKolom3, huur(3));
    SchrijfLabelGetal2("Basishuur", kKolom3, huur(2));
    SchrijfLabelGetal2("Berekende huurtoeslag per maand 2021", kKolom3, g.HuurTotaal[0]);
    VoegLegeRegelToe();
    SchrijfLabelGetal2("Indicatie huurtoeslag per maand  2022", kKolom3, g.HuurTotaal[1]);
    LeegRegelBuffer();
}

void SchrijfKindgebondenBudgetIndicatie()
{
    // The first index of 6472 is the year, so a budget in either year prints the block; for 6625
    // below it is the person.
    if (int64_t{Invoer(0, 6472)} + Invoer(1, 6472) == 0) return;
    const bool partner = Algemeen(kKeuzeKgbPartner) == QStringLiteral("j");
    SchrijfHoofdKop("Kindgebonden budget");
    SchrijfLabelBedrag("Toetsingsinkomen", kKolom3, Invoer(0, 6625));
    SchrijfLabelTekst("Heeft u een toeslagpartner?", JaNeeTekst(partner), kKolom2);
    if (partner) SchrijfLabelBedrag("Toetsingsinkomen partner", kKolom3, Invoer(1, 6625));
    SchrijfKindgebondenBudget(rv::Samen, QStringLiteral("a"));
    SchrijfLabelBedragNietNul("Indicatie kindgebonden budget 2022", kKolom3, Invoer(1, 6472));
    VoegLegeRegelToe();
    VoegRegelToe("Geboortedata kinderen t.b.v. kindgebonden budget");
    for (int i = 0; i < 8; ++i) {
        const QString datum = PersoonVeld(pr::Aangever, kVeldGeboortedatumKind + i);
        // Empty or invalid dates are skipped, so gaps between the eight fields do no harm. The
        // test needs the stored form, before the dashes are put in.
        if (!IsGeldigeDatum(datum)) continue;
        const QString getoond = datum.left(2) + u'-' + datum.mid(2, 2) + u'-' + datum.mid(4, 4);
        SchrijfLabelTekst(AfdrukDataTekst(PersoonVeld(pr::Partner, kVeldGeboortedatumKind + i)), getoond.toLatin1(),
                          25);
    }
    VoegLegeRegelToe();
    VoegRegelToe("Maandbedragen dit jaar/volgend jaar (vanaf)");
    VoegRegelToe("Tussen haakjes aantal kinderen per leeftijdscategorie (tem 11 / 12-15 / 16 en 17)");
    const auto breed = [](const QByteArray& t, int n) { return t.leftJustified(n, ' '); };
    // The padding widths must equal the field widths passed at the end, here and in the month
    // rows, or headings and figures no longer line up.
    SchrijfVijfVelden(breed("Vanaf", 24), breed("In 2021", 14), breed("Kinderen", 9), breed("In 2022", 14), "Kinderen",
                      24, 14, 9, 14);
    auto& b = RekenGegevens().Bewaard;
    const QLocale nl(QLocale::Dutch);
    for (int maand = 1; maand <= 12; ++maand) {
        const long double a = b.KgbMaandbedrag(0, maand);
        const long double v = b.KgbMaandbedrag(1, maand);
        // Prints a month only when the amount of either year differs from the month before, hence
        // "vanaf" in the heading. With 100 up to June and 150 from July, only January and July
        // appear. Child counts are not compared, so a change in them alone gives no new row.
        if (maand > 1 && a == b.KgbMaandbedrag(0, maand - 1) && v == b.KgbMaandbedrag(1, maand - 1)) continue;
        // Qt gives Dutch month names in lower case, so the first letter is raised for the start of
        // the row.
        QString naam = nl.monthName(maand);
        naam = naam.left(1).toUpper() + naam.mid(1);
        SchrijfVijfVelden(breed(naam.toLatin1(), 24), breed(Komma(1, 2, a).trimmed(), 14),
                          breed(KinderAantallenTekst(0, maand), 9), breed(Komma(1, 2, v).trimmed(), 14),
                          KinderAantallenTekst(1, maand), 24, 14, 9, 14);
    }
    LeegRegelBuffer();
}


// Gives the children per age group for one month, in the order of the printed legend: two up to 11
// and one of 12 to 15 gives "(2/1/0)". Year 0 is this year, 1 the next.
QByteArray KinderAantallenTekst(int jaar, int maand)
{
    auto& b = RekenGegevens().Bewaard;
    return ("(" + QByteArray::number(b.KgbMaand(jaar, maand, 0)) + "/" + QByteArray::number(b.KgbMaand(jaar, maand, 1)) +
            "/" + QByteArray::number(b.KgbMaand(jaar, maand, 2)) + ")")
        .left(15);
}

// Entry point of the part. The calculations must come before the writers, which test and print
// their results. Childcare has no calculation call here, so its figures must already be in place
// when this is called.
void SchrijfToeslagen()
{
    BepaalToetsingsinkomen();
    BerekenHuurtoeslag();
    BerekenZorgtoeslag();
    BerekenKindgebondenBudget();
    VoegLegeRegelToe();
    // Coupled as the screens and the calculation read it: "j", and an
    // answer not given counts as "j".
    const QString gekoppeld = Algemeen(kKeuzeGekoppeld);
    if (gekoppeld.isEmpty() || gekoppeld == QStringLiteral("j")) VoegRegelToe("Toeslagen berekend met aangiftegegevens");
    SchrijfZorgtoeslagIndicatie();
    SchrijfHuurtoeslagIndicatie();
    SchrijfKindgebondenBudgetIndicatie();
    SchrijfKinderopvangIndicatie();
    LeegRegelBuffer();
}
