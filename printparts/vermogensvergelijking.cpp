/*
 * Lays out the capital comparison from figures that already stand in the input variables, the code
 * totals and the items of section 0. SchrijfVermogensvergelijking sets the print kind and runs the
 * sections in order: the overview, the possessions, the capital changes, the named additions and
 * withdrawals, income and expenses, and named private spending. The totals of both persons
 * together are read from the declarant's block, while the detail routines read the block of the
 * person they are given. Sections test a calculated total before they print their heading, and
 * flush the line buffer when they are done.
 */
#include "printparts/vermogensvergelijking.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/checkedint.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/box2specificaties.h"
#include "printparts/box3details.h"
#include "printparts/kaarttabel.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

#include <QString>

#include <initializer_list>

namespace {

// The parts of a sum stand at column 2, the sub-totals at column 3 and the totals at column 4. The
// two-amount tables use column 3 for 1 January and column 4 for the end date.
constexpr int kKolom2 = 43;
constexpr int kKolom3 = 55;
constexpr int kKolom4 = 67;
// The declarant's answer on the detail of the capital: "j" adds the cards of
// the own-home debts, "n" leaves out the other possessions.
constexpr int kAntwVermogensdetail = 113;
constexpr int kInvoerGeenEigenwoningschuld = 6022;  // not zero: the own-home debt cards stay out

int32_t In(int p, int n) { return Invoervariabelen()(p, n); }
int32_t Ct(int p, int code) { return cTotS(p, code); }
int32_t Rk(int p, int n) { return Item(0, p, n); }
// The 32-bit amounts are widened to 64 bits before the sign changes, so even the lowest 32-bit
// value can be negated: -2147483648 becomes 2147483648.
int64_t Min(int64_t x) { return -x; }
// Each loop over persons takes its upper bound from this test, so the partner's figures are left
// out of the print when the status is zero.
bool MetPartner() { return RekenToestand().FiscalePartnerStatus != 0; }

QByteArray Tekst(const QString& t) { return AfdrukDataTekst(t); }
// The label with " partner" for the partner.
QByteArray S(const char* label, int p)
{
    // The labels are UTF-8 literals, some with accented letters, and have to be decoded before
    // they become print text. For the partner "Toevoegingen" becomes "Toevoegingen partner".
    return Tekst(QString::fromUtf8(label) + (p == pr::Partner ? QStringLiteral(" partner") : QString()));
}

void KolomKoppen(int p)
{
    // The headings take the same columns and amount width as the amounts below them. The tilde
    // parts the texts of the two fields. The end date is asked for per person, so the right-hand
    // heading can differ between declarant and partner.
    const int b = AfdrukStaat().Bedraglengte;
    const QByteArray velden = KolomSpecRechts(kKolom3, b) + KolomSpecRechts(kKolom4, b);
    SchrijfKolomRegel("Waarde op~Waarde op", velden);
    SchrijfKolomRegel(Tekst(QStringLiteral("1 januari~") + EinddatumTekst(p)), velden);
}

void Twee(const char* label, int64_t begin, int64_t eind)
{
    // The value at the start of the year goes first, to match the left heading of KolomKoppen.
    // Callers must keep that order, because the numbers of the two items don't show which date
    // they belong to.
    SchrijfLabel2BedragenNietNul(Tekst(QString::fromUtf8(label)), kKolom3, begin, eind);
}

// The print kind of the capital comparison for as long as it lives.
class TVermogensContext {
public:
    TVermogensContext()
    {
        // Routines that ask for the print kind see 2 from here on, so this must be set before the
        // first section prints.
        AfdrukSoort() = 2;
        AfdrukStaat().NulBlanco = true;
    }
    // Runs on a normal return and on an exception alike. It sets the kind to 0 and not to an
    // earlier value, so a second context inside the first would end the kind for both. Copying is
    // barred for the same reason: the end of a copy would reset the kind too early.
    ~TVermogensContext() { AfdrukSoort() = 0; }
    TVermogensContext(const TVermogensContext&) = delete;
    TVermogensContext& operator=(const TVermogensContext&) = delete;
};

void Personen(const std::initializer_list<void (*)(int)>& routines)
{
    // The routines run per person, not per section: with {A, B} and a partner the order is A and B
    // for the declarant, then A and B for the partner. A caller that wants A for both persons
    // before B makes two calls.
    for (int p = pr::Aangever; p <= (MetPartner() ? pr::Partner : pr::Aangever); ++p)
        for (auto routine : routines) routine(p);
}

// One income or expense section: non-zero lines at column 3, the total at
// column 4.
struct TPost {
    const char* Label;
    // Held in 64 bits because callers pass sums and negated amounts.
    int64_t Bedrag;
};
void SchrijfPostenSectie(int p, const char* kop, int64_t totaal, std::initializer_list<TPost> posten)
{
    // The total comes from the caller and isn't added up from the lines, so it alone decides
    // whether the section prints. With lines of 500 and -500 and a total of 0 there is no heading
    // either.
    if (totaal == 0) return;
    SchrijfHoofdKop(S(kop, p));
    for (const TPost& post : posten) SchrijfLabelBedragNietNul(Tekst(QString::fromUtf8(post.Label)), kKolom3, post.Bedrag);
    SchrijfPlusStreep(kKolom3);
    SchrijfBedragOpKolom(kKolom4, totaal);
    SchrijfTotaalStreep(kKolom4);
    LeegRegelBuffer();
}

// The capital lines of one person at a date: begin (true) or end.
void VermogensRegels(int p, bool begin)
{
    // Both dates go through the same lines and differ in the numbers they read: the first of each
    // pair belongs to 1 January, the second to the end of the year. The caller prints the total
    // below, after the lines of both persons.
    const bool partner = p == pr::Partner;
    const auto label = [partner](const char* aangever, const char* partnerLabel) {
        return Tekst(QString::fromUtf8(partner ? partnerLabel : aangever));
    };
    SchrijfLabelBedragNietNul(label("Bezittingen box 3", "Bezittingen partner box 3"), kKolom3,
                              In(p, begin ? 6171 : 6175));
    SchrijfLabelBedragNietNul("Onbelaste kapitaalverzekeringen e.d.", kKolom3, Rk(p, begin ? 226 : 227));
    SchrijfLabelBedragNietNul(label("Bezittingen box 1 en 2", "Bezittingen partner box 1 en 2"), kKolom3,
                              In(p, begin ? 6172 : 6176));
    SchrijfLabelBedragNietNul(label("Eigen woning", "Eigen woning partner"), kKolom3, Ct(p, begin ? 1218 : 1219));
    SchrijfLabelBedragNietNul(label("Overige bezittingen", "Overige bezittingen partner"), kKolom3,
                              Ct(p, begin ? 1212 : 1213));
    // Debts are stored as positive amounts and lower the capital, so they are turned negative to
    // let column 3 read as one sum: a debt of 5,000 prints as -5,000.
    SchrijfLabelBedragNietNul(label("Overige schulden", "Overige schulden partner"), kKolom3,
                              Min(Ct(p, begin ? 1215 : 1216)));
}

void InkomenRegels(int p)
{
    // Income and expenses each get their parts at column 2 and one sub-total at column 3. A group
    // is left out when its sub-total is zero, whatever its parts are. SchrijfVermogensoverzicht
    // draws the closing rule once, after both persons.
    const bool partner = p == pr::Partner;
    const auto label = [partner](const char* aangever, const char* partnerLabel) {
        return Tekst(QString::fromUtf8(partner ? partnerLabel : aangever));
    };
    if (In(p, 6159) != 0) {
        SchrijfLabelBedragNietNul(label("Inkomen box 1 en 2", "Inkomen partner box 1 en 2"), kKolom2, In(p, 6154));
        SchrijfLabelBedragNietNul(
            label("Inkomen uit bezittingen in box 3", "Inkomen uit bezittingen partner in box 3"), kKolom2,
            In(p, 6156));
        SchrijfLabelBedragNietNul(label("Overig inkomen", "Overig inkomen partner"), kKolom2, Ct(p, 1211));
        SchrijfPlusStreep(kKolom2);
        // The empty label leaves the sub-total without text, as it closes the lines directly above
        // it.
        SchrijfLabelBedragOfNihil({}, kKolom3, In(p, 6159));
    }
    if (In(p, 6160) != 0) {
        SchrijfLabelBedragNietNul(label("Uitgaven box 1 en 2", "Uitgaven partner box 1 en 2"), kKolom2, In(p, 6155));
        SchrijfLabelBedragNietNul(
            label("Uitgaven i.v.m. schulden in box 3", "Uitgaven partner i.v.m. schulden in box 3"), kKolom2,
            In(p, 6157));
        SchrijfLabelBedragNietNul(label("Voorheffingen en aanslagen", "Voorheffingen en aanslagen partner"), kKolom2,
                                  In(p, 6158));
        SchrijfLabelBedragNietNul(label("Overige uitgaven", "Overige uitgaven partner"), kKolom2, Ct(p, 1214));
        SchrijfPlusStreep(kKolom2);
        // Expenses count against income, so the sub-total is negated: income of 50,000 and
        // expenses of 20,000 stand at column 3 as 50,000 and -20,000.
        SchrijfLabelBedragOfNihil({}, kKolom3, Min(In(p, 6160)));
    }
}

// The card rows of a box for the person, with a total line when more than
// one card prints.
void KaartRegels(int p, const char* box, int kolom, const char* kolommen)
{
    // The box code is looked up at every call. An index of zero or less means there is no row to
    // print from, and the routine returns without output; a heading the caller has already written
    // stays.
    const int index = DoosIndex(QString::fromLatin1(box));
    if (index <= 0) return;
    DrukKaartTabel(Doostabel().Regel(index), PersoonLetters(p), kt::Totalen, kolom, QString::fromLatin1(kolommen));
}

// A heading with the card rows of a box, when the code total is not zero.
void SchrijfKaartSectie(int p, int codeTotaal, const char* kop, const char* box, const char* kolommen, int kolom)
{
    // The code total decides on the heading, and the card rows below it come from the box itself.
    // The two are passed separately, so a caller has to name a total that belongs to the chosen
    // column of that box.
    if (Ct(p, codeTotaal) == 0) return;
    SchrijfHoofdKop(S(kop, p));
    KaartRegels(p, box, kolom, kolommen);
    LeegRegelBuffer();
}

// Box codes as DoosIndex looks them up. Several boxes serve more than one section: 8001.00 gives
// the values of other possessions as well as their income, and 8010.00 does the same for debts and
// their expenses.
constexpr const char* kDoosOverigeBezittingen = "8001.00";
constexpr const char* kDoosEigenWoning = "8003.00";
constexpr const char* kDoosOverigeSchulden = "8010.00";
constexpr const char* kDoosBenoemdeMutaties = "8023.00";
constexpr const char* kDoosPriveUitgaven = "8027.00";
constexpr const char* kDoosPriveOntvangsten = "8028.00";

void SchrijfBenoemdeToevoegingen(int p)
{
    // Additions and withdrawals share one box and differ in the column: 2 here with total 1220, 3
    // for the withdrawals with total 1221.
    SchrijfKaartSectie(p, 1220, "Benoemde toevoegingen", kDoosBenoemdeMutaties, "2", kKolom4);
}
void SchrijfBenoemdeOnttrekkingen(int p)
{
    SchrijfKaartSectie(p, 1221, "Benoemde onttrekkingen", kDoosBenoemdeMutaties, "3", kKolom4);
}
void SchrijfOverigeInkomstenVermogen(int p)
{
    // Total 1211 is also the line "Overig inkomen" in the overview, so this list shows the cards
    // behind that amount.
    SchrijfKaartSectie(p, 1211, "Overige inkomsten", kDoosOverigeBezittingen, "1", kKolom4);
}
void SchrijfOverigeUitgaven(int p)
{
    // Total 1214 is the amount the overview prints as "Overige uitgaven"; column 1 of the debts
    // box holds its parts.
    SchrijfKaartSectie(p, 1214, "Overige uitgaven", kDoosOverigeSchulden, "1", kKolom4);
}
void SchrijfBenoemdePriveVerteringen(int p)
{
    // These two lists stand at column 3, the column in which SchrijfBenoemdePriveUitgaven has
    // already printed the same totals per person.
    SchrijfKaartSectie(p, 1222, "Benoemde privé-verteringen", kDoosPriveUitgaven, "2", kKolom3);
}
void SchrijfBenoemdePriveOntvangsten(int p)
{
    SchrijfKaartSectie(p, 1223, "Benoemde privé-ontvangsten", kDoosPriveOntvangsten, "2", kKolom3);
}

void SchrijfOverigVermogen(int p)
{
    // The begin and end amounts are tested together, so a possession held at one of the two dates
    // still prints: 5,000 and 0 give 5,000. The same test is repeated per block below, because the
    // person may have only one of the three kinds.
    if (ib::ChkAdd(In(p, 6173), In(p, 6177)) == 0) return;
    const auto blok = [p](int begin, int eind, const char* kop, const char* box) {
        if (ib::ChkAdd(Ct(p, begin), Ct(p, eind)) == 0) return;
        SchrijfHoofdKop(S(kop, p));
        KolomKoppen(p);
        // Columns 2 and 3 of the box fill the two date columns, starting at column 3 of the page.
        KaartRegels(p, box, kKolom3, "23");
    };
    blok(1212, 1213, "Overige bezittingen", kDoosOverigeBezittingen);
    blok(1218, 1219, "Eigen woning", kDoosEigenWoning);
    blok(1215, 1216, "Overige schulden", kDoosOverigeSchulden);
    // One flush after the three blocks keeps them together in the buffer until the last one has
    // been written.
    LeegRegelBuffer();
}

// The cards of the own-home debt and the residual debt.
void SchrijfEigenwoningschulden(int p)
{
    // The three conditions cover the whole routine, so the table of shares at the end is left out
    // as well when 6022 is not zero or when the person's IsMBiljet is set.
    if (ib::ChkAdd(In(p, 6172), In(p, 6176)) == 0 || In(p, kInvoerGeenEigenwoningschuld) != 0 ||
        RekenToestand().IsMBiljet[p])
        return;
    const QString letters = KaartLettersPersoon(p);
    // Each table has its own pair of items as a test, so a residual debt prints without an
    // own-home debt and the other way round.
    if (ib::ChkAdd(Rk(p, 135), Rk(p, 140)) != 0)
        DrukKaartTabelMetKop(2, p, QStringLiteral("1150.00"), "Eigenwoningschuld", kKolom3, letters,
                             QStringLiteral("41"));
    if (ib::ChkAdd(Rk(p, 144), Rk(p, 145)) != 0)
        DrukKaartTabelMetKop(2, p, QStringLiteral("1162.00"), "Restschuld eigen woning", kKolom3, letters,
                             QStringLiteral("41"));
    if (ib::ChkAdd(Rk(p, 184), Rk(p, 185)) != 0) SchrijfAandelenABTabel(p);
    LeegRegelBuffer();
}

}  // namespace

void SchrijfVermogensoverzicht()
{
    // The totals of the overview are read from the declarant's block, also when there is a
    // partner; the lines above them are read per person. The column 4 amounts form one chain: the
    // capital on 1 January, the changes, the income, the computed capital, the actual capital and
    // what is left as private spending. With 100,000, changes of 5,000 and income of 30,000 the
    // computed capital reads as 135,000; against an actual 120,000 that leaves 15,000 of spending.
    const int a = pr::Aangever;
    SchrijfHoofdKop("Vermogen per 1 januari 2021");
    VermogensRegels(a, true);
    if (MetPartner()) VermogensRegels(pr::Partner, true);
    // The rule closes the column 3 lines of both persons, so it comes after the partner's lines
    // and is left out when the total is zero.
    if (In(a, 6174) != 0) SchrijfPlusStreep(kKolom3);
    SchrijfLabelBedragOfNihil("Vermogen per 1 januari 2021", kKolom4, In(a, 6174));
    if (In(a, 6162) != 0) {
        SchrijfLabelBedrag("Vermogensmutaties in 2021", kKolom4, In(a, 6162));
        SchrijfPlusStreep(kKolom4);
        // The one total of the overview that is added up here: 100,000 and 5,000 give 105,000.
        // Without changes it would repeat the capital on 1 January, so it prints only within this
        // test.
        SchrijfLabelBedragOfNihil("Na verrekening vermogensmutaties", kKolom4, ib::ChkAdd(In(a, 6162), In(a, 6174)));
    }
    LeegRegelBuffer();

    if (In(a, 6161) != 0) {
        SchrijfHoofdKop("Inkomen 2021");
        InkomenRegels(a);
        if (MetPartner()) InkomenRegels(pr::Partner);
        SchrijfPlusStreep(kKolom3);
    }
    // Stands outside the test above, so that the chain in column 4 keeps its income line also when
    // there is no income to specify.
    SchrijfLabelBedragOfNihil("Berekend inkomen 2021", kKolom4, In(a, 6161));
    SchrijfPlusStreep(kKolom4);
    SchrijfLabelBedragOfNihil("Berekend vermogen per 31 december 2021", kKolom4, In(a, 6163));
    LeegRegelBuffer();

    SchrijfHoofdKop("Vermogen per 31 december 2021");
    VermogensRegels(a, false);
    if (MetPartner()) VermogensRegels(pr::Partner, false);
    if (In(a, 6178) != 0) SchrijfPlusStreep(kKolom3);
    SchrijfLabelBedragOfNihil("Vermogen per 31 december 2021", kKolom4, In(a, 6178));
    // A minus rule, because the actual capital is taken from the computed capital two totals
    // higher up, and the next line is the remainder.
    SchrijfMinStreep(kKolom4);
    SchrijfLabelBedragOfNihil(Tekst(QStringLiteral("Berekende privé-bestedingen")), kKolom4, In(a, 6179));
    SchrijfLabelBedragOfNihil("Benoemde uitgaven en ontvangsten", kKolom4, In(a, 6164));
    SchrijfMinStreep(kKolom4);
    SchrijfLabelBedragOfNihil("Verschil", kKolom4, In(a, 6180));
    SchrijfTotaalStreep(kKolom4);
    LeegRegelBuffer();
}

void SchrijfBox3Vermogen(int p)
{
    // Nothing prints for a person whose totals at the two dates add up to zero; both persons are
    // tried by SchrijfVermogensposten.
    if (ib::ChkAdd(In(p, 6171), In(p, 6175)) == 0) return;
    const auto r = [p](int n) { return Rk(p, n); };
    SchrijfHoofdKop(S("Bezittingen en schulden box 3", p));
    KolomKoppen(p);
    // From here to the other possessions the item of 1 January is 50 higher than that of the end
    // date: 299 with 249, up to 309 with 259. The profit rights break that pattern with 877 and
    // 876.
    Twee("Bank- en spaartegoeden Nederland", r(299), r(249));
    Twee("Bank- en spaartegoeden buitenland", r(300), r(250));
    Twee("Groene beleggingen", r(301), r(251));
    Twee("Aandelen, obligaties e.d.", r(302), r(252));
    Twee("Contant geld", r(303), r(253));
    Twee("Vorderingen", r(304), r(254));
    Twee("Onroerende zaken in Nederland", r(305), r(255));
    Twee("Onroerende zaken in het buitenland", r(306), r(256));
    Twee("Niet-vrijgesteld deel kapitaalverzekeringen", r(307), r(257));
    Twee("Rechten op periodieke uitkeringen", r(308), r(258));
    Twee("Overige bezittingen", r(309), r(259));
    Twee("Winstrechten", r(877), r(876));
    SchrijfPlusStrepen2(kKolom3, kKolom4);
    // With debts at either date the possessions first get a sub-total without a label, from which
    // the debts are taken: 80,000 less 30,000 leads to a closing line of 50,000. Without debts the
    // closing line follows directly under the possessions.
    if (ib::ChkAdd(r(334), r(260)) != 0) {
        SchrijfLabel2Bedragen({}, kKolom3, r(296), r(291));
        SchrijfLabel2Bedragen("Schulden", kKolom3, r(334), r(260));
        SchrijfMinStrepen2(kKolom3, kKolom4);
    }
    // The same inputs 6171 and 6175 supply the person's box 3 line in the overview, so this total
    // ties the specification to it.
    SchrijfLabel2Bedragen("Bezittingen box 3", kKolom3, In(p, 6171), In(p, 6175));
    SchrijfTotaalStrepen2(kKolom3, kKolom4);
    LeegRegelBuffer();
}

void SchrijfBox12Vermogen(int p)
{
    if (ib::ChkAdd(In(p, 6172), In(p, 6176)) == 0) return;
    const auto r = [p](int n) { return Rk(p, n); };
    SchrijfHoofdKop(S("Bezittingen en schulden in box 1 en 2", p));
    KolomKoppen(p);
    // Here the input with the higher number belongs to 1 January: 6367 is the business capital at
    // the start and 6366 at the end.
    Twee("Ondernemingsvermogen", In(p, 6367), In(p, 6366));
    Twee("Onroerende zaken i.v.m. werkzaamheden", r(71), r(74));
    Twee("Overig bezit i.v.m. werkzaamheden", r(72), r(75));
    // The amounts of the debts go to the print with the sign they are stored with; this table
    // doesn't negate them as the overview does.
    Twee("Schulden i.v.m. werkzaamheden", r(73), r(76));
    Twee("Schuld eigen woning", r(135), r(140));
    Twee("Restschuld eigen woning", r(145), r(144));
    Twee("Schuld eigen woning leningverstrekker", r(838), r(839));
    Twee("Aandelen aanmerkelijk belang", r(184), r(185));
    Twee("Schuld i.v.m. aankoop aandelen aanmerkelijk belang", In(p, 6750), In(p, 6751));
    SchrijfPlusStrepen2(kKolom3, kKolom4);
    SchrijfLabel2Bedragen("Bezittingen box 1 en 2", kKolom3, In(p, 6172), In(p, 6176));
    SchrijfTotaalStrepen2(kKolom3, kKolom4);
    LeegRegelBuffer();
}

void SchrijfVermogensposten()
{
    // The capital on 1 January of both persons together opens or closes the whole specification,
    // for the partner too.
    if (In(pr::Aangever, 6174) == 0) return;
    // The declarant's choice 113 governs both persons: "n" leaves out the
    // other possessions.
    const QString antwoord = PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + kAntwVermogensdetail).left(1);
    // Just the first letter counts, in lower case. "j" gives the details and the other
    // possessions, "n" gives neither, and an empty or different answer gives the other possessions
    // without the details. The sections for box 3 and for box 1 and 2 don't depend on the answer.
    const bool detail = antwoord == QStringLiteral("j");
    const bool overig = antwoord != QStringLiteral("n");
    for (int p = pr::Aangever; p <= (MetPartner() ? pr::Partner : pr::Aangever); ++p) {
        SchrijfBox3Vermogen(p);
        SchrijfBox12Vermogen(p);
        if (detail) {
            SchrijfBox3Details(p, false);
            SchrijfEigenwoningschulden(p);
        }
        if (overig) SchrijfOverigVermogen(p);
    }
}

void SchrijfMutatiesPersoon(int p)
{
    // Each group explains one calculated change in value. The end value counts positive, the value
    // on 1 January negative, purchases negative and sales positive: 12,000 - 10,000 - 3,000 +
    // 2,000 leaves a rise of 1,000. The result itself is read from the calculation and isn't added
    // up here, so a change in the lines must be matched by the calculation.
    const bool partner = p == pr::Partner;
    const QString e = EinddatumTekst(p);
    // Widened to 64 bits because several lines add two amounts before printing; a 32-bit sum could
    // overflow.
    const auto r = [p](int n) { return static_cast<int64_t>(Rk(p, n)); };
    const auto c = [p](int n) { return static_cast<int64_t>(Ct(p, n)); };
    const auto regel = [](const QByteArray& label, int64_t bedrag) {
        SchrijfLabelBedragNietNul(label, kKolom2, bedrag);
    };
    // Closes a group: the rule under the parts at column 2, then the result one column further,
    // where SchrijfVermogensmutaties adds its own rule and total.
    const auto slot = [](const QByteArray& label, int64_t bedrag) {
        SchrijfPlusStreep(kKolom2);
        SchrijfLabelBedrag(label, kKolom3, bedrag);
    };
    // The result decides on the group. When purchases and sales explain the whole difference the
    // result is zero and the group is left out, parts included.
    if (In(p, 6181) != 0) {
        VoegLegeRegelToe();
        // The label holds a date from the person's data, so it can't go through S, which takes a
        // literal. The partner suffix has to be added by hand after the year.
        regel(Tekst(QStringLiteral("Waarde effecten ") + e + QStringLiteral(" 2021") +
                    (partner ? QStringLiteral(" partner") : QString())),
              In(p, 6186));
        regel(S("Waarde effecten 1 januari 2021", p), Min(In(p, 6185)));
        regel(S("Aankoop effecten", p), Min(c(1225)));
        regel(S("Verkoop effecten", p), c(1226));
        slot(S("Koersstijging effecten", p), In(p, 6181));
    }
    if (In(p, 6182) != 0) {
        VoegLegeRegelToe();
        regel(Tekst(QStringLiteral("Waarde woningen ") + e + QStringLiteral(" 2021") +
                    (partner ? QStringLiteral(" partner") : QString())),
              c(1219) + r(255));
        regel(S("Waarde woningen 1-1-2021", p), Min(c(1218) + r(305)));
        regel(S("Aankoop woningen", p), Min(c(1227)));
        regel(S("Verkoop woningen", p), c(1228));
        slot(S("Waardestijging woning", p), In(p, 6182));
    }
    if (In(p, 6183) != 0) {
        VoegLegeRegelToe();
        // Real estate abroad from box 3 is combined with the real estate used for activities,
        // which the box 1 and 2 table shows separately.
        regel(S("Waarde onroerende zaken 31-12-2021", p), r(256) + r(74));
        regel(S("Waarde onroerende zaken 1-1-2021", p), Min(r(306) + r(71)));
        regel(S("Aankoop onroerende zaken", p), Min(c(1229)));
        regel(S("Verkoop onroerende zaken", p), c(1230));
        slot(S("Waardestijging onroerende zaken", p), In(p, 6183));
    }
    if (In(p, 6198) != 0) {
        VoegLegeRegelToe();
        // The labels of the values carry no partner suffix, so one line above them says whose they
        // are.
        if (partner) VoegRegelToe("Van partner");
        regel("Belaste waarde kapitaalverz. 31-12-2021", r(257));
        regel("Belaste waarde kapitaalverz. 1-1-2021", Min(r(307)));
        regel("Onbelaste kapitaalverz. e.d. 31-12-2021", r(227));
        regel("Onbelaste kapitaalverz. e.d. 1-1-2021", Min(r(226)));
        regel("Aankoop kapitaalverzekeringen ", Min(c(1233)));
        regel(S("Verkoop kapitaalverzekeringen", p), c(1234));
        slot(S("Waardestijging kapitaalverzekeringen", p), In(p, 6198));
    }
    if (In(p, 6184) != 0) {
        VoegLegeRegelToe();
        if (partner) VoegRegelToe("Van partner");
        // Other possessions are added up from three sources: box 3, the activities and the cards
        // of box 8001.00. The lines for 1 January repeat the same three with the opposite sign.
        regel("Waarde overig bezit box 3 31-12-2021", r(259));
        regel("Overig bezit werkzaamheden 31-12-2021", r(75));
        regel("Waarde overig bezit 31-12-2021", c(1213));
        regel("Waarde overig bezit box 3 1-1-2021", Min(r(309)));
        regel("Overig bezit werkzaamheden 1-1-2021", Min(r(72)));
        regel("Waarde overig bezit 1-1-2021", Min(c(1212)));
        regel("Aankoop overige bezittingen", Min(c(1231)));
        regel("Verkoop overige bezittingen", c(1232));
        // For debts the signs are the other way round, because a smaller debt is a gain: from
        // 8,000 to 5,000 gives -5,000 + 8,000 = 3,000.
        regel("Waarde schulden 31-12-2021", Min(c(1216)));
        regel("Waarde schulden 1-1-2021", c(1215));
        slot(S("Waardeverandering overige bezittingen", p), In(p, 6184));
    }
    // These three have no calculation to show and go straight to column 3, among the results of
    // the groups. Withdrawals lower the capital and are negated.
    SchrijfLabelBedragNietNul(S("Rechten op periodieke uitkeringen", p), kKolom3, In(p, 6153));
    SchrijfLabelBedragNietNul(S("Toevoegingen", p), kKolom3, c(1220));
    SchrijfLabelBedragNietNul(S("Onttrekkingen", p), kKolom3, Min(c(1221)));
}

void SchrijfVermogensmutaties()
{
    // Tests the total of both persons, so nothing prints when it is zero, not even if one person
    // has changes of their own.
    if (In(pr::Aangever, 6162) == 0) return;
    SchrijfHoofdKop("Vermogensmutaties in 2021");
    // The persons' lines fill column 3 first; the rule and the joint total below depend on that
    // order.
    Personen({&SchrijfMutatiesPersoon});
    SchrijfPlusStreep(kKolom3);
    SchrijfLabelBedrag("Vermogensmutaties", kKolom4, In(pr::Aangever, 6162));
    SchrijfTotaalStreep(kKolom4);
    LeegRegelBuffer();
}

void SchrijfInkomenBox12(int p)
{
    // The amounts are widened to 64 bits because some posts join two items, such as 885 and 101
    // under other income. The total, 6154, is the one the overview shows for box 1 and 2.
    const auto r = [p](int n) { return static_cast<int64_t>(Rk(p, n)); };
    SchrijfPostenSectie(p, "Inkomen uit box 1 en 2", In(p, 6154),
                        {{"Winst uit onderneming", In(p, 6150)},
                         {"Inkomen uit dienstbetrekking", r(41)},
                         {"Fooien e.d.", r(43)},
                         {"Inkomen uit vroegere dienstbetrekking", r(42)},
                         {"Inkomen uit buitenlandse dienstbetrekking", r(44)},
                         {"Inkomen uit werkzaamheden", r(61)},
                         {"Inkomen uit ter beschikking stellen van vermogen", r(54)},
                         {"Ontvangen alimentatie", r(90)},
                         {"Inkomen uit periodieke uitkeringen", r(86)},
                         {"Overige inkomsten", r(885) + r(101)},
                         {"Terugontvangen premies inkomensvoorzieningen", r(102)},
                         {"Kapitaalverzekering eigen woning", r(141)},
                         {"Inkomsten uit tijdelijke verhuur eigen woning", r(176)},
                         {"Inkomen uit aanmerkelijk belang", r(189) + r(190)}});
}

// The box-3 income items are the person's totals of the income columns of
// the box-3 cards.
void SchrijfInkomenBox3(int p)
{
    // Some posts gather more than one column: dividend is the sum of 1436 and 1444. A column added
    // to the cards needs a place here, or the lines no longer explain total 6156.
    const auto c = [p](int n) { return static_cast<int64_t>(Ct(p, n)); };
    SchrijfPostenSectie(p, "Inkomen i.v.m. bezittingen in box 3", In(p, 6156),
                        {{"Rente op bank- en spaartegoeden in Nederland", c(1428)},
                         {"Rente op bank- en spaartegoeden in buitenland", c(1501)},
                         {"Dividendinkomsten", c(1436) + c(1444)},
                         {"Opbrengst vorderingen", c(1449)},
                         {"Inkomsten onroerende zaken in Nederland", c(1452)},
                         {"Inkomsten onroerende zaken in buitenland", c(1455)},
                         {"Inkomsten uit overige bezittingen", c(1462)}});
}

void SchrijfUitgavenBox1(int p)
{
    // Premiums are shown net: item 117 is taken from item 116, so 3,000 and 500 print as 2,500.
    // Gifts join two items in one line.
    const auto r = [p](int n) { return static_cast<int64_t>(Rk(p, n)); };
    SchrijfPostenSectie(p, "Uitgaven in box 1", In(p, 6155),
                        {{"Premies voor inkomensvoorzieningen", r(116) - r(117)},
                         {"Kosten eigen woning", r(138)},
                         {"Betaalde alimentatie", r(397)},
                         {"Ziektekosten e.d.", r(357)},
                         {"Studiekosten", r(383)},
                         {"Giften", r(390) + r(391)}});
}

void SchrijfVoorheffingen(int p)
{
    // Taxes paid count positive and the provisional refund negative, as it is money received. The
    // foreign withholding tax is gathered from six code totals into one line.
    const auto c = [p](int n) { return static_cast<int64_t>(Ct(p, n)); };
    SchrijfPostenSectie(p, "Voorheffingen en belastingen", In(p, 6158),
                        {{"Ingehouden loonheffing", Rk(p, 581)},
                         {"Ingehouden dividendbelasting", Rk(p, 584)},
                         {"Overige ingehouden dividendbelasting", In(p, 6580)},
                         {"Reeds verschuldigde belasting en premie", c(1217)},
                         {"Voorlopige aanslagen belasting en premie", c(1189) + c(1378)},
                         {"Ingehouden bronbelasting", c(1474) + c(1306) + c(1089) + c(1093) + c(1283) + c(1285)},
                         {"Voorlopige teruggaaf", Min(c(1373) + c(1187))}});
}

void SchrijfInkomenEnUitgaven()
{
    // One call with all routines, so the partner's income and expenses begin after the declarant's
    // have been printed completely.
    Personen({&SchrijfInkomenBox12, &SchrijfInkomenBox3, &SchrijfOverigeInkomstenVermogen, &SchrijfUitgavenBox1, &SchrijfVoorheffingen,
              &SchrijfOverigeUitgaven});
}

void SchrijfBenoemdePriveUitgaven()
{
    // A joint total of zero leaves out the breakdown, the total and the card lists.
    if (In(pr::Aangever, 6164) == 0) return;
    int n = 0;
    for (int p = pr::Aangever; p <= (MetPartner() ? pr::Partner : pr::Aangever); ++p)
        n += (Ct(p, 1222) != 0 ? 1 : 0) + (Ct(p, 1223) != 0 ? 1 : 0);
    if (n > 1) {
        SchrijfHoofdKop("Benoemde uitgaven en ontvangsten");
        for (int p = pr::Aangever; p <= (MetPartner() ? pr::Partner : pr::Aangever); ++p) {
            SchrijfLabelBedragNietNul(S("Benoemde privé-uitgaven", p), kKolom3, Ct(p, 1222));
            SchrijfLabelBedragNietNul(S("Benoemde privé-ontvangsten", p), kKolom3, Min(Ct(p, 1223)));
        }
        SchrijfPlusStreep(kKolom3);
    }
    SchrijfLabelBedrag(Tekst(QStringLiteral("Benoemde privé uitgaven en ontvangsten")), kKolom4,
                       In(pr::Aangever, 6164));
    SchrijfTotaalStreep(kKolom4);
    LeegRegelBuffer();
    // The lists of cards come after the flush and print per person, spending before receipts.
    Personen({&SchrijfBenoemdePriveVerteringen, &SchrijfBenoemdePriveOntvangsten});
}

void SchrijfVermogensvergelijking()
{
    // Needs a name: an unnamed object would be gone at the end of this statement and the sections
    // would print with the kind already back at 0.
    const TVermogensContext context;
    SchrijfVermogensoverzicht();
    SchrijfVermogensposten();
    SchrijfVermogensmutaties();
    // Additions and withdrawals have a call each, so both persons' additions come before the first
    // withdrawal.
    Personen({&SchrijfBenoemdeToevoegingen});
    Personen({&SchrijfBenoemdeOnttrekkingen});
    SchrijfInkomenEnUitgaven();
    SchrijfBenoemdePriveUitgaven();
}
