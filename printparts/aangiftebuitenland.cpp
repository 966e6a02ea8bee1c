/*
 * Prints the return-form sections about income that is taxed, or may be taxed, in another country.
 * Each section tests a flag or an amount, writes its heading under the question number of the form
 * kind, adds rows to the shared line buffer and flushes it. Answers come from the form or the
 * person's record, amounts from section items and input fields, and the income tables from cards
 * selected by code and person letters. The lower-rate rows are a building block without a flush,
 * so they must be written before the calling section empties the buffer.
 */
#include "printparts/aangiftebuitenland.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/kaartregels.h"
#include "printparts/taalmodus.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

#include <QString>

namespace {

using ak::Kolom2;
using ak::Kolom4;

// The property heading in the double-tax section has four values and starts its country column
// here; the other tables have three values and start it at Kolom2.
constexpr int kKolom1 = 31;
// Numbers for AangifteVlag, which decide whether a section is printed. They are a separate series
// from the answer numbers below.
constexpr int kVlagDubbeleBelasting = 56;
constexpr int kVlagBelgie = 57;
constexpr int kVlagDuitsland = 58;
// Numbers for BiljetAntwoord, the answers on the form itself.
constexpr int kAntwAlgemeneCompensatie = 2;
constexpr int kAntwBijzondereCompensatie = 4;
constexpr int kAntwWerkgeverBelgie = 16;
constexpr int kAntwNegentigProcent = 17;
constexpr int kAntwAftrekBuitenland = 18;
// Not a form answer: this is an offset that is added to pr::EerstePersoonAntwoord and read through
// PersoonAntwoord.
constexpr int kKeuzeCompensatieDuitsland = 61;

// Only "j" counts as yes, so an unanswered question prints as no.
bool Biljetantwoord(int p, int n) { return BiljetAntwoord(p, n) == u"j"; }

void JaNee(const char* nl, const char* en, bool antwoord) { SchrijfJaNeeVraag(AangifteTekst(nl, en), antwoord, Kolom4); }

QByteArray Veld(const QString& tekst, int breedte) { return MaakGearceerdVeld(AfdrukDataTekst(tekst), breedte); }

// One foreign-income table: the heading row, the cards of the codes, an empty line.
void Tabel(const char* nl, const char* en, bool bronbelasting, const QString& letters, std::initializer_list<const char*> codes,
           int persoon)
{
    // Without withholding tax the middle heading is left empty, which keeps the income heading in
    // its own place.
    SchrijfLabel3Waarden(AangifteTekst(nl, en), AangifteTekst("Landcode", "Country    "), Kolom2,
                         bronbelasting ? AangifteTekst("Bronbelast.", "With.tax") : QByteArray(),
                         AangifteTekst("Inkomsten", "Income"));
    // The amount columns must match the heading above: withholding tax in Kolom3 and income in
    // Kolom4, or income alone in Kolom4. Entries that are not used stay 0.
    const TKaartPosities posities =
        bronbelasting ? TKaartPosities{3, 46, {ak::Kolom3, Kolom4, 0, 0}} : TKaartPosities{3, 46, {Kolom4, 0, 0, 0}};
    // Cards of several codes share one table, in the order of the list; wages, for instance, take
    // 4110.00 first and then 4110.05.
    for (const char* code : codes) KaartRegelsVanCode(persoon, 0, QString::fromLatin1(code), letters, posities);
    VoegLegeRegelToe();
}

}  // namespace

QByteArray PercentageVeldTekst(long double tarief)
{
    if (tarief == 0) return {};
    return AfdrukDataTekst(RealNaarTekstPunten(8, 2, tarief) + u'%').left(15);
}

// Works in three parts: the two opening questions, the income tables c to i, and the carried-over
// amount in j. It juggles three blocks: p for the person's own data, f for the letters of the
// joint tables, and j for the box-3 items that decide on the property rows.
void SchrijfDubbeleBelasting(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagDubbeleBelasting)) return;
    // In section 1 the tables for box 2 and box 3 take the letters of both partners; in other
    // sections they take those of the person alone.
    const int f = s == 1 ? rv::Samen : p;
    const int j = GezamenlijkeKeuze(s, p);
    SchrijfAangifteKop(KiesVraagNummer({"49", "59", "60", "-", "38"}, biljet), " Aftrek om dubbele belasting te voorkomen",
                       " Double tax relief");
    const bool vraagA = Biljetantwoord(p, kAntwNegentigProcent);
    SchrijfAangifteRegel("a_Ontving u 90% van uw verzamelinkomen in een ander land",
                         "a_Did you receive 90% of your total income in another country");
    JaNee(" _dan Nederland?", " _than the Netherlands?", vraagA);
    VoegLegeRegelToe();
    SchrijfAangifteRegel("b_Ontving u in een ander land dan Nederland belastingaftrek voor",
                         "b_Did you receive tax deduction for person-related deductions or");
    SchrijfAangifteRegel(" _persoonsgebonden aftrek of uitgaven voor inkomensvoorzieningen?",
                         " _expenses for income provisions in another country than the Netherlands?");
    // Question b matters only when a was answered with no. After a yes, a remark takes the place
    // of the answer, so no misleading "no" appears.
    if (!vraagA)
        JaNee(" _(en was vraag a niet van toepassing)", " _(and question a did not apply)",
              Biljetantwoord(p, kAntwAftrekBuitenland));
    else
        SchrijfAangifteRegel(" _(beantwoorden indien vraag a niet van toepassing was)", " _(answer if question a did not apply)");
    VoegLegeRegelToe();

    const QString eigen = PersoonLetters(p);
    const QString beide = PersoonLetters(f);
    // Tables c to f carry the person's own letters in every section, while g and h use the joint
    // ones.
    Tabel("c_Loon, pensioen of uitkeringen", "c_Wages, pension or benefits", true, eigen, {"4110.00", "4110.05"}, p);
    Tabel("d_Inkomsten als artiest of beroepssporter", "d_Income as artist or sports professional", true, eigen,
          {"4110.10"}, p);
    Tabel("e_Rente-inkomsten, dividend of royalty's", "e_Interest, dividend or royalties", true, eigen, {"4110.20"}, p);
    Tabel("f_Overige inkomsten", "f_Other income", false, eigen, {"4110.30"}, p);
    Tabel("g_Inkomsten box 2", "g_Box 2 income", true, beide, {"4120.00"}, p);
    Tabel("h_Aandelen/spaartegoeden box 3", "h_Shares, saving accounts box 3", true, beide, {"4130.00"}, p);

    SchrijfLabel4Waarden(AangifteTekst("i_Onroerende zaken box 3", "i_Immovable property box 3"),
                         AangifteTekst("Landcode", "Country    "), kKolom1, AangifteTekst("Bezit", "Property"),
                         AangifteTekst("Schuld", "Debt"), AangifteTekst("Waarde 1-1", "Value 1-1"));
    // The property test looks at the calculation variant chosen for the person, not at the section
    // being printed, so its outcome can differ from what section s would give. Row j below does
    // read section s.
    const int gekozen = RekenToestand().Berekeningsvariant[p];
    // A positive share of the box-3 basis is required. An M form keeps figures per period, so its
    // Dutch-period block is tested as well and either one is enough.
    const bool rendement = Item(gekozen, j, 279) > 0 ||
                           (RekenToestand().IsMBiljet[p] && Item(gekozen, j + rv::OffsetNederland, 279) > 0);
    // Property rows need both a non-zero item 533 and a share of the basis. Otherwise the heading
    // of i stands without rows. The three amount columns follow the heading: property, debt and
    // value.
    if (Item(gekozen, j, 533) != 0 && rendement)
        KaartRegelsVanCode(p, 0, QStringLiteral("4131.00"), PersoonLetters(j), {3, 38, {Kolom2, ak::Kolom3, Kolom4, 0}});
    VoegLegeRegelToe();

    // The form asks this in Dutch only.
    VoegRegelToe("j_Hebt u een 'Doorschuifbeschikking' over 2020 gekregen?");
    VoegRegelToe(" _Vul dan het bedrag aan doorgeschoven buitenlands inkomen in");
    SchrijfLabelGearceerdBedrag(" _dat op de beschikking staat. ", Kolom4, Item(s, p, 633));
    LeegRegelBuffer();
}

// The caller supplies the question letter and does the flush, so these rows can continue a section
// that is already being written.
void SchrijfVerlaagdTarief(int persoon, char letter)
{
    const int p = persoon;
    VoegRegelToe(QByteArray(1, letter) + AangifteTekst("_Als u in 2021 in aanmerking kwam voor een verlaagd tarief op grond van",
                                                       "_If in 2021 you qualified for a lower tax rate based on the Tax "));
    SchrijfAangifteRegel(" _de Belastingregeling voor het Koninkrijk of een belastingverdrag van ",
                         " _Regulation for the Kingdom or a Tax treaty of the Netherlands");
    SchrijfAangifteRegel(" _Nederland met een ander land", " _with another country");
    VoegLegeRegelToe();
    SchrijfLabel3Waarden(AangifteTekst(" _Inkomsten", " _Income"), AangifteTekst("Tarief", "Rate"), Kolom2,
                         AangifteTekst("Landcode", "Country"), AangifteTekst("Inkomsten", "Income"));
    // Row i combines four sources: description 10163 + i, country 10165 + i, rate i and amount
    // 6045 + i. The second row thus reads 10164, 10166, rate 1 and 6046. A third row would take
    // 10165, a country field, as its description, so the count cannot simply be raised.
    for (int i = 0; i < 2; ++i) {
        const QByteArray label = " _" + Veld(PersoonVeld(p, 10163 + i), 37) + "     _" +
                                 MaakGearceerdVeld(PercentageVeldTekst(RekenGegevens().Extended.Andertariefactor(p, i)), 11) +
                                 "   _" + Veld(PersoonVeld(p, 10165 + i), 4);
        SchrijfLabelGearceerdBedrag(label, Kolom4, Invoer(p, 6045 + i));
    }
}

void SchrijfVrijgesteldeInkomsten(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (biljet != rv::BiljetC && biljet != rv::BiljetM) return;
    // Amounts 6045 and 6046 are those of the lower-rate rows, so the section also appears when
    // nothing but these is filled in. The cast makes the whole sum 64-bit.
    const int64_t som = static_cast<int64_t>(Item(s, p, 524)) + Item(s, p, 525) + Invoer(p, 6045) + Invoer(p, 6046);
    if (som == 0) return;
    // After the check on the form kind just C and M remain, so a plain choice between 24 and 39 is
    // enough.
    SchrijfAangifteKop(biljet == rv::BiljetC ? "24" : "39", " Inkomsten waarover Nederland geen inkomstenbelasting mag heffen",
                       " Income on which the Netherlands may not levy any personal income tax");
    const QString letters = PersoonLetters(p);
    SchrijfLabelWaarde(AangifteTekst("a_Inkomsten box 1", "a_Box 1 income"), AangifteTekst("Inkomsten", "Income"), Kolom4);
    KaartRegelsVanCode(p, 0, QStringLiteral("4560.00"), letters, {3, 0, {Kolom4, 0, 0, 0}});
    VoegLegeRegelToe();
    SchrijfLabelWaarde(AangifteTekst("b_Inkomsten box 2", "b_Box 2 income"), AangifteTekst("Inkomsten", "Income"), Kolom4);
    KaartRegelsVanCode(p, 0, QStringLiteral("4570.00"), letters, {3, 0, {Kolom4, 0, 0, 0}});
    VoegLegeRegelToe();
    // Must come before the flush below, as this routine leaves its rows in the buffer.
    SchrijfVerlaagdTarief(p, 'c');
    LeegRegelBuffer();
}

// The two languages break their lines differently. Where a question needs two lines in one
// language and one in the other, the extra line is added by hand first and the answer goes with
// the last line.
void SchrijfLoondienstBelgie(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagBelgie)) return;
    SchrijfAangifteKop(KiesVraagNummer({"50", "60", "61", "-", "67"}, biljet), " Inkomsten uit loondienst in Belgie",
                       " Income from employment in Belgium");
    const bool engels = EngelsAfdrukken();
    if (engels) VoegRegelToe("a_Do you meet the conditions for the general ");
    JaNee("a_In aanmerking voor algemene compensatieregeling?", " _compensatory arrangement?",
          Biljetantwoord(p, kAntwAlgemeneCompensatie));
    if (engels) VoegRegelToe("b_Do you meet the conditions for the special  ");
    const bool bijzonder = Biljetantwoord(p, kAntwBijzondereCompensatie);
    JaNee("b_In aanmerking voor bijzondere compensatieregeling?", " _compensatory scheme?", bijzonder);
    // Question c depends on a yes to b. After a no it is printed as text, without an answer.
    if (!bijzonder)
        SchrijfAangifteRegel("c_Is in Belgie van werkgever veranderd? (en vraag b = Ja)",
                             "c_Changed employer in Belgium (and question b = Yes)");
    else
        JaNee("c_Veranderd van werkgever in Belgie? (indien vraag b = Ja)",
              "c_Did you change employer in Belgium? (and question b = Yes)", Biljetantwoord(p, kAntwWerkgeverBelgie));
    // Here it is the Dutch text that needs two lines; the English label fits on the amount row.
    if (!engels) VoegRegelToe("d_Verschuldigde Belgische belasting en opcentiemen");
    SchrijfAangifteBedrag(" _of ingehouden Belgische bedrijfsvoorheffing in 2021", "d_Belgian tax withheld or due",
                          Item(s, p, 589));
    LeegRegelBuffer();
}

// The rows depend on the form kind and the letters shift along: a C form has just the pension row
// a, an M form has a, b and c, and other kinds start with the scheme question as a and the
// withheld tax as b.
void SchrijfVerdragDuitsland(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagDuitsland)) return;
    SchrijfAangifteKop(KiesVraagNummer({"51", "61", "62", "50", "64"}, biljet), " Belastingverdrag met Duitsland",
                       " Treaty with Germany");
    const TRekenToestand& t = RekenToestand();
    const bool cOfM = t.IsCBiljet[p] || t.IsMBiljet[p];
    if (cOfM)
        SchrijfAangifteBedrag("a_Uw pensioen en lijfrente uit Nederland", "a_Your pension and annuity in the Netherlands",
                              Invoer(p, 6012));
    if (!t.IsCBiljet[p]) {
        const bool compensatie =
            PersoonAntwoord(p, pr::EerstePersoonAntwoord + kKeuzeCompensatieDuitsland) == u"j";
        // The letter moves up by one when the pension row was printed above as a.
        SchrijfJaNeeVraag(QByteArray(1, cOfM ? 'b' : 'a') + AangifteTekst("_Kiest u voor toepassing compensatieregeling?",
                                                                              "_Do you request the compensatory scheme"),
                          compensatie, Kolom4);
        // The withheld Lohnsteuer belongs to the scheme, so an amount that was entered is not
        // shown when the scheme is not requested.
        if (compensatie)
            SchrijfLabelGearceerdBedrag(QByteArray(1, cOfM ? 'c' : 'b') +
                                            AangifteTekst("_Bij compensatieregeling: ingehouden Lohnsteuer",
                                                          "_In case of compensatory scheme: Lohnsteuer withheld"),
                                        Kolom4, Invoer(p, 6014));
    }
    LeegRegelBuffer();
}

void RegistreerAangifteBuitenlandSecties()
{
    using S = TAangifteSectie;
    // These four writers share the three-argument signature and need no wrapper.
    RegistreerAangifteSectie(S::DubbeleBelasting, &SchrijfDubbeleBelasting);
    RegistreerAangifteSectie(S::VrijgesteldeInkomsten, &SchrijfVrijgesteldeInkomsten);
    RegistreerAangifteSectie(S::LoondienstBelgie, &SchrijfLoondienstBelgie);
    RegistreerAangifteSectie(S::VerdragDuitsland, &SchrijfVerdragDuitsland);
}
