/*
 * Prints the box-3 assets and debts as one table per box of the return. For each table the rows
 * are first collected into the shared specification rows; the layout is then derived from which of
 * their columns are filled, and the printing walks the same rows. Collecting must therefore come
 * first, and no other box may be collected before the table is printed. The last routine decides
 * whose rows are used and fixes the order of the tables.
 */
#include "printparts/box3details.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

#include <array>
#include <tuple>
#include <vector>

namespace {

constexpr int kAntwGeenDetailsZonderGrondslag = 88;
constexpr int kAntwGeenEindkolom = 90;
constexpr int kAntwPerPersoon = 91;
// The default maximum of rows for one collection; the table of real estate abroad passes a
// larger-purpose limit of its own.
constexpr int kLimiet = 99;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
int Bedraglengte() { return AfdrukStaat().Bedraglengte; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
// The answers count from 1: answer k is field 12000 + k.
bool AntwoordJa(int k) { return PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + k - 1) == u"j"; }

// Positions in these layouts count from 1, so text at position 20 has 19 characters before it.
struct TTekstKolom {
    QByteArray titel;
    bool getoond = false;
    int positie = 0;
};
struct TBedragKolom {
    QByteArray titel;
    bool getoond = false;
    int positie = 0;
    int kolom = 0;  // the amount column of the collected rows
};
// The extra column stands before the three regular ones. Their order in the array has meaning: 0
// is the income or interest, 1 the value at 01/01 and 2 the value at 31/12.
struct TBox3Indeling {
    QByteArray kop;
    TTekstKolom tekst;
    TTekstKolom tweede;
    TBedragKolom extra;
    std::array<TBedragKolom, 3> bedragen;
};

bool ZonderEindkolom() { return AntwoordJa(kAntwGeenEindkolom); }

// Text column "Omschrijving"; amount column 1 at Kolom2 when filled, 2 at
// Kolom3 always, 3 at Kolom4 when filled and year-end figures are wanted.
TBox3Indeling Standaard(const QByteArray& kop, int k1, int k2, int k3)
{
    TBox3Indeling l;
    l.kop = kop;
    l.tekst = {"Omschrijving", true, 1};
    l.tweede = {"", false, K(2) - 15};
    // KolomGevuld looks at the rows collected last, so a layout made before the collection would
    // show the columns of the previous table.
    l.bedragen[0] = {"", KolomGevuld(k1), K(2), k1};
    l.bedragen[1] = {"01/01", true, K(3), k2};
    l.bedragen[2] = {"31/12", KolomGevuld(k3) && !ZonderEindkolom(), K(4), k3};
    return l;
}
TBox3Indeling StandaardIndeling(const QByteArray& kop) { return Standaard(kop, 1, 2, 3); }
// The same three roles, taken from amount columns 5, 8 and 13 of the rows instead of 1, 2 and 3.
TBox3Indeling AlternatieveIndeling(const QByteArray& kop) { return Standaard(kop, 5, 8, 13); }

// The position of the first shown amount column.
int EersteBedragKolom(const TBox3Indeling& l)
{
    // Everything left of this position is room for text. The column of 01/01 is shown in every
    // layout and so serves as the last resort.
    if (l.extra.getoond) return l.extra.positie;
    if (l.bedragen[0].getoond) return l.bedragen[0].positie;
    return l.bedragen[1].positie;
}

// Pads so that the next character lands on the position: 12 visible characters and position 20
// give 7 spaces. A line that already reaches that far is returned unchanged, not cut.
QByteArray VulTot(QByteArray regel, int positie)
{
    const int lengte = ZichtbareLengte(regel);
    if (lengte < positie - 1) regel += AfdrukSpaties(positie - 1 - lengte);
    return regel;
}

QByteArray RechtsAf(QByteArray regel)
{
    while (regel.endsWith(' ')) regel.chop(1);
    return regel;
}

// Prints the collected rows: heading, titles, rows, a sum from two rows on, and a closing rule.
// Heading, rules and totals are built in one loop over the same list of shown columns, which keeps
// them aligned. An address table may also print on a filled text column 5, the street, when there
// are no text rows.
void SchrijfBox3Tabel(bool adres, bool tweedeRegel, const TBox3Indeling& l)
{
    const TSpecificatieRegels& regels = SpecificatieRegels();
    const int n = regels.AantalSpecificatieRegels;
    if (regels.AantalTekstRegels == 0 && !(adres && TekstKolomGevuld(5))) return;
    SchrijfSectieKop(l.kop);
    const int eerste = EersteBedragKolom(l);
    std::vector<const TBedragKolom*> kolommen;
    if (l.extra.getoond) kolommen.push_back(&l.extra);
    for (const TBedragKolom& b : l.bedragen)
        if (b.getoond) kolommen.push_back(&b);

    QByteArray kop = l.tekst.titel;
    if (l.tweede.getoond) kop = VulTot(kop, l.tweede.positie) + l.tweede.titel;
    kop = VulTot(kop, eerste);
    QByteArray streep = AfdrukSpaties(eerste - 1);
    QByteArray totalen = streep;
    QByteArray totaalStreep = streep;
    for (const TBedragKolom* b : kolommen) {
        kop += RechtsUitlijnen(b->titel, Bedraglengte()) + ' ';
        streep += MaakPlusStreepVeld() + ' ';
        totalen += MaakBedragVeld(KolomTotaal(b->kolom)) + ' ';
        // Compares addresses, which works because the list points to the members of l itself and
        // not to copies. The closing rule goes under the two value columns; the others get spaces
        // of the same width to keep the line in step.
        const bool onderTotaal = b == &l.bedragen[1] || b == &l.bedragen[2];
        totaalStreep += (onderTotaal ? MaakTotaalStreepVeld() : AfdrukSpaties(Bedraglengte())) + ' ';
    }
    VoegRegelToe(RechtsAf(kop));

    for (int i = 1; i <= n; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        QString omschrijving = r.T(1);
        QString tweedeAdres;
        if (adres) {
            const auto [a1, a2] = MaakAdresRegels(r.T(5), r.T(6), r.T(7), r.T(8), r.T(9), r.T(10));
            // In an address table the address takes the place of the row's own description, and
            // its second line follows below the amounts.
            omschrijving = a1;
            tweedeAdres = a2;
        }
        QByteArray regel;
        if (l.tweede.getoond) {
            // A description that does not fit before the second column is split: the first part
            // gets its own line, and the rest shares a line with the second text and the amounts.
            const TTekstSplitsing splitsing = SplitsTekstOpSpatie(omschrijving, l.tweede.positie + 3);
            if (splitsing.gesplitst) {
                VoegRegelToe(RechtsAf(T(splitsing.eerste)));
                omschrijving = splitsing.rest;
            }
            regel = LinksUitlijnen(T(omschrijving), l.tweede.positie - 1) + T(r.T(2));
        } else {
            regel = T(omschrijving);
        }
        regel = VulTot(regel, eerste);
        for (const TBedragKolom* b : kolommen) regel += MaakBedragVeld(r.B(b->kolom)) + ' ';
        VoegRegelToe(RechtsAf(regel));
        if (adres) VoegRegelToe(T(tweedeAdres));
        if (tweedeRegel) VoegRegelToe(T(r.T(2)));
    }
    // With a single row the sum would repeat that row, so just the closing rule follows.
    if (n > 1) {
        VoegRegelToe(RechtsAf(streep));
        VoegRegelToe(RechtsAf(totalen));
    }
    VoegRegelToe(RechtsAf(totaalStreep));
    LeegRegelBuffer();
}

int Verzamel(int b, const char* code, int indeling = 2, int limiet = kLimiet, int modus = srmodus::Fout)
{
    // All amount columns, texts and address parts of each row.
    return VerzamelSpecificaties(b, 0, indeling, QString::fromLatin1(code), limiet, modus, false, QStringLiteral("*"),
                                 0);
}

// Call this after the layout is made and before other columns are placed relative to it. With an
// income column shown, the extra one goes 12 positions to its left; without it, it takes over that
// place at column 2.
void ZetExtraKolom(TBox3Indeling& l)
{
    if (!KolomGevuld(4)) return;
    l.extra = {"Div.bel", true, l.bedragen[0].getoond ? K(2) - 12 : K(2), 4};
}

// Covers the tables that need nothing special: collect, choose the layout, fill in the titles. A
// null second title means that text column 2 is not shown, even if filled; otherwise the column
// appears when a row has text there.
void SchrijfTabel(int b, const char* code, const char* kop, const char* tekst, const char* tweede, const char* eerste,
                  bool alternatief, bool adres = false)
{
    Verzamel(b, code);
    TBox3Indeling l = alternatief ? AlternatieveIndeling(kop) : StandaardIndeling(kop);
    l.tekst.titel = tekst;
    if (tweede != nullptr && TekstKolomGevuld(2)) l.tweede = {tweede, true, K(2) - 15};
    l.bedragen[0].titel = eerste;
    SchrijfBox3Tabel(adres, false, l);
}

// The cards are tried when total 1504 is positive and the box exists in the table. The heading
// waits in the buffer until the number of printed cards is known; after emptying there is nothing
// left for the wipe to remove.
void SchrijfKaartenOnroerendBuitenland(int b)
{
    if (cTotS(b, 1504) <= 0) return;
    const int index = ZoekCodeIndex(QStringLiteral("3050.10"));
    if (index <= 0) return;
    const TCode& rij = Doostabel().Regel(index);
    SchrijfSectieKop(AfdrukDataTekst(rij.Titel));
    if (DrukKaartTabel(rij, PersoonLetters(b), 14, K(2) - 12, QStringLiteral("4813")) > 0) LeegRegelBuffer();
    // A heading without cards does not print.
    WisRegelBuffer();
}

}  // namespace

// Without partner rows the person's own rows are used. With them the joint rows are used, unless
// this is the report and the declarant asked for details per person.
void SchrijfBox3Details(int p, bool rapport)
{
    int b = p;
    if (MetPartnerRegels(p)) {
        const int ander = AnderePersoon(p);
        // Leaves out all tables when the person has no yield base in section 1, the partner does,
        // and the answer is "n". An empty answer does not suppress them.
        if (Item(1, p, 279) == 0 && Item(1, ander, 279) != 0 &&
            PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + kAntwGeenDetailsZonderGrondslag - 1) == u"n")
            return;
        b = rv::Samen;
    }
    if (rapport && AntwoordJa(kAntwPerPersoon)) b = p;

    // The rows of both partners are walked person by person (the declarant's
    // cards first), not in the order they were entered; the card walk goes
    // back to entry order afterwards, also when a table raises.
    struct TPerPersoon {
        TPerPersoon() { Doostabel().VolgendeKaartPerLetter = true; }
        ~TPerPersoon() { Doostabel().VolgendeKaartPerLetter = false; }
        TPerPersoon(const TPerPersoon&) = delete;
        TPerPersoon& operator=(const TPerPersoon&) = delete;
    } perPersoon;
    SchrijfTabel(b, "3010.00", "Bank- en spaartegoeden, premiedepots in Nederland", "Rekeningnummer", "Naam bank",
                 "Rente", false);
    {
        Verzamel(b, "3010.10");
        TBox3Indeling l = StandaardIndeling("Bank- en spaartegoeden, premiedepots in het buitenland");
        l.tekst.titel = "Naam bank";
        // The country is shown here without a test on text column 2, unlike in the tables below.
        l.tweede = {"Land", true, K(2) - 7};
        l.bedragen[0].titel = "Rente";
        SchrijfBox3Tabel(false, false, l);
    }
    {
        Verzamel(b, "3022.00");
        TBox3Indeling l = StandaardIndeling("Groene beleggingen");
        l.tekst.titel = "Omschrijving/bankrekening";
        l.bedragen[0].titel = "Div/rente";
        ZetExtraKolom(l);
        // This layout has no second text column, so the second text is printed on a line below
        // each row.
        SchrijfBox3Tabel(false, true, l);
    }
    {
        Verzamel(b, "3024.00");
        TBox3Indeling l = StandaardIndeling("Aandelen, obligaties");
        l.bedragen[0].titel = "Div/rente";
        ZetExtraKolom(l);
        if (TekstKolomGevuld(2)) {
            // The country ends up 7 positions before whichever amount column comes first. With
            // both the extra and the income column shown, that is K(2) - 12 - 7 = K(2) - 19, so
            // the extra column must be placed first.
            const int positie = l.extra.getoond ? l.extra.positie - 7 : (l.bedragen[0].getoond ? K(2) - 7 : K(3) - 7);
            l.tweede = {"Land", true, positie};
        }
        SchrijfBox3Tabel(false, false, l);
    }
    SchrijfTabel(b, "3030.00", "Contant geld", "Omschrijving", nullptr, "", false);
    SchrijfTabel(b, "3031.00", "Vorderingen", "Omschrijving", nullptr, "Rente", false);
    {
        Verzamel(b, "3040.00");
        TBox3Indeling l = AlternatieveIndeling("Onroerende zaken in Nederland");
        // The year-end value of Dutch real estate shows whenever it is filled.
        l.bedragen[2].getoond = KolomGevuld(13);
        if (TekstKolomGevuld(2)) l.tweede = {"WOZ-objectnr.", true, K(2) - 15};
        l.bedragen[0].titel = "Opbrengst";
        SchrijfBox3Tabel(true, false, l);
    }
    {
        // Takes its own row limit and stop mode instead of the defaults that the other tables use.
        Verzamel(b, "3050.00", 2, sr::MaxRegels, srmodus::Stop);
        TBox3Indeling l = AlternatieveIndeling("Onroerende zaken in het buitenland");
        if (TekstKolomGevuld(2)) l.tweede = {"Landcode", true, K(2) - 15};
        l.bedragen[0].titel = "Opbrengst";
        SchrijfBox3Tabel(true, false, l);
    }
    // Collects nothing into the layout above, so it follows once that table has been printed.
    SchrijfKaartenOnroerendBuitenland(b);
    SchrijfTabel(b, "3060.00", "Niet-vrijgesteld deel kapitaalverzekeringen", "Verzekeraar", "Polisnummer ", "", false);
    SchrijfTabel(b, "3060.50", "Vrijgesteld deel kapitaalverzekeringen", "Verzekeraar", "Polisnummer ", "", false);
    SchrijfTabel(b, "3070.00", "Rechten op periodieke uitkeringen", "Omschrijving", nullptr, "", false);
    SchrijfTabel(b, "3080.00", "Overige bezittingen", "Omschrijving", nullptr, "Opbrengst", true);
    SchrijfTabel(b, "3080.50", "Winstrechten", "Omschrijving", nullptr, "", true);
    if (rapport)
        SchrijfTabel(b, "3090.00", "Belastbare afkoopwaarde netto lijfrente/pensioenregeling", "Omschrijving", nullptr, "",
                     false);
    // Both debt tables identify a row by its address, hence the empty text title; they differ in
    // box, heading and collection arrangement.
    for (const auto& [code, kop, indeling] :
         {std::tuple{"3110.00", "Schulden i.v.m. onroerende zaken in Nederland", 2},
          std::tuple{"3120.00", "Schulden i.v.m. onroerende zaken in buitenland", 139}}) {
        Verzamel(b, code, indeling);
        TBox3Indeling l = AlternatieveIndeling(kop);
        l.tekst.titel = "";
        // The title is 19 characters long. From the usual K(2) - 15 it would run past column 2, so
        // it starts at K(2) - 22.
        if (TekstKolomGevuld(2)) l.tweede = {"Identificatienummer", true, K(2) - 22};
        l.bedragen[0].titel = "Bet.rente";
        SchrijfBox3Tabel(true, false, l);
    }
    SchrijfTabel(b, "3130.00", "Schulden i.v.m. overige bezittingen", "Omschrijving", nullptr, "Bet.rente", true);
    SchrijfTabel(b, "3140.00", "Andere schulden", "Omschrijving", nullptr, "Bet.rente", true);
    SchrijfTabel(b, "3150.00", "Schulden i.v.m. winstrechten", "Omschrijving", nullptr, "", true);
}
