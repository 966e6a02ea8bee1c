/*
 * Prints the fiscal statement from tables of sections, each a title, a deciding statement row and
 * a list of typed lines. DrukSectie sends every line through Schrijf to the writer for its type,
 * and the writers add text to the block buffer; closing a section flushes that buffer, so a
 * section stays one block for the page check. JaarstukStaatStaat() carries the current box code,
 * the column-header line and the first-section flag between these calls. ZetKolomkop therefore has
 * to run before the sections that rely on its header.
 */
#include "annualaccounts/jaarstukstaat.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukmodel.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"

#include <initializer_list>
#include <vector>

namespace {

// Amount columns start 12 positions apart: 67, 79, 91 and 103. Lines that leave out the first
// amount start at Positie2, so their remaining amounts stay under the same headings.
constexpr int Positie1 = 67, Positie2 = 79;

int64_t Item(int item) { return JaarstukTotaal(item); }
int64_t Kolom(int rij, int kolom) { return Jaarstukdata().Post(rij, kolom); }

QByteArray Tekst(const QString& t) { return AfdrukDataTekst(t); }

// One line of a section of the fiscal statement.
enum class TSoort { Code2, Code3, Code4, Post, Totaal, Fiscaal, Item, Leeg };
struct TStaatRegel {
    TSoort soort;
    const char* tekst;  // the code, or the label
    int waarde;         // the statement row or the base item
};

// Short constructors that keep the section tables readable. For the code lines waarde stays 0,
// because the items are looked up from the code when the line is written.
TStaatRegel C(const char* code) { return {TSoort::Code4, code, 0}; }
TStaatRegel C2(const char* code) { return {TSoort::Code2, code, 0}; }
TStaatRegel C3(const char* code) { return {TSoort::Code3, code, 0}; }
TStaatRegel P(const char* label, int rij) { return {TSoort::Post, label, rij}; }
TStaatRegel T(const char* label, int rij) { return {TSoort::Totaal, label, rij}; }
TStaatRegel F(const char* label, int rij) { return {TSoort::Fiscaal, label, rij}; }
TStaatRegel I(const char* label, int item) { return {TSoort::Item, label, item}; }
const TStaatRegel L{TSoort::Leeg, "", 0};

// Labels are UTF-8 literals, some with characters such as ë, so they are decoded as UTF-8 before
// Tekst converts them for printing. The box codes are plain ASCII, for which Latin-1 is enough.
void Schrijf(const TStaatRegel& r)
{
    switch (r.soort) {
    case TSoort::Code2: SchrijfJaarstukCode(QString::fromLatin1(r.tekst), 2); break;
    case TSoort::Code3: SchrijfJaarstukCode(QString::fromLatin1(r.tekst), 3); break;
    case TSoort::Code4: SchrijfJaarstukCode(QString::fromLatin1(r.tekst), 4); break;
    case TSoort::Post: SchrijfPostRegel(Tekst(QString::fromUtf8(r.tekst)), r.waarde, false); break;
    case TSoort::Totaal: SchrijfPostRegel(Tekst(QString::fromUtf8(r.tekst)), r.waarde, true); break;
    case TSoort::Fiscaal: SchrijfFiscalePostRegel(Tekst(QString::fromUtf8(r.tekst)), r.waarde); break;
    case TSoort::Item: SchrijfItemRegel(Tekst(QString::fromUtf8(r.tekst)), r.waarde); break;
    case TSoort::Leeg: VoegLegeRegelToe(); break;
    }
}

struct TSectie {
    const char* titel;
    int rij;  // skipped when this statement row is empty
    std::vector<TStaatRegel> regels;
    bool direct = false;  // flushed at once, the column header kept for the next section
};

// A direct section is flushed without SluitSectieAf, which leaves EersteSectieNaKop set. The
// section after it is then also flushed without a repeated column header, and only that one clears
// the flag.
void DrukSectie(const TSectie& s)
{
    if (!JaarstukRijGevuld(s.rij)) return;
    SchrijfStaatSectieKop(Tekst(QString::fromUtf8(s.titel)));
    for (const TStaatRegel& r : s.regels) Schrijf(r);
    if (s.direct)
        LeegRegelBuffer();
    else
        SluitSectieAf();
}

// A total row without heading: an empty line and the row with a bold label.
void DrukTotaal(const char* label, int rij)
{
    VoegLegeRegelToe();
    // The label goes to the printer bytes without the Tekst conversion, so it has to stay plain
    // ASCII.
    SchrijfPostRegel(MaakVetTekst(label), rij, false);
    SluitSectieAf();
}

QByteArray MaakKolomkopregel(const char* eerste, const char* tweede)
{
    const int breedte = AfdrukStaat().Bedraglengte;
    // The 90 blanks skip the label and the first two amount columns. With amounts 11 wide the
    // headers start at 91 and 103, above the two fiscal columns.
    return LinksUitlijnen(QByteArray(), 90) + MaakRechtsVeld(eerste, breedte) + ' ' + MaakRechtsVeld(tweede, breedte);
}

// The line is kept as well as printed, because LeegSectieMetKolomkop repeats it on a later page.
// It stays in the buffer until the next flush, so it leaves in one block with the first section
// that is printed.
void ZetKolomkop(const char* eerste, const char* tweede)
{
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    s.Kolomkopregel = MaakKolomkopregel(eerste, tweede);
    VoegRegelToe(s.Kolomkopregel);
    s.EersteSectieNaKop = true;
}

// Built once, on the first call. A T line normally repeats the row that decides on the section; a
// section of a single line, such as Effecten, goes without a total. Bedrijfsgebouwen takes its
// amounts from statement row 21045 instead of a box code.
const std::vector<TSectie>& Activa()
{
    static const std::vector<TSectie> secties = {
        {"Immateriele vaste activa", 21001,
         {C("301.00"), C("302.00"), C("303.00"), C("305.00"), C("305.10"), C("306.00"),
          T("Totaal immateriele vaste activa", 21001)},
         true},
        {"Materiele vaste activa", 21002,
         {P("Bedrijfsgebouwen ", 21045), C("401.50"), C("402.00"), C("403.00"), C("404.00"), C("405.00"),
          C("405.10"), C("405.20"), C("405.30"), C("406.00"), T("Totaal materiele vaste activa", 21002)}},
        {"Financiele vaste activa", 21003,
         {C("503.00"), C("504.00"), C("505.00"), C("506.00"), T("Totaal financiele vaste activa", 21003)}},
        {"Voorraden", 21004,
         {C("600.50"), C("601.00"), C("603.00"), C("604.00"), C("604.10"), C("604.20"), C("604.30"), C("604.40"),
          C("604.50"), T("Totaal voorraden", 21004)}},
        {"Vorderingen en overlopende activa", 21005,
         {C("701.00"), C("702.00"), C("703.00"), C("704.00"), C("705.00"), C("707.00"),
          T("Totaal vorderingen en overlopende activa", 21005)}},
        {"Effecten", 21006, {C("801.00")}},
        {"Liquide middelen", 21007, {C("901.00"), C("902.00"), T("Totaal liquide middelen", 21007)}},
    };
    return secties;
}

// F lines fill only the columns from position 79, so these reserves show no commercial amount. The
// provisions are read straight from base items, without a box code.
const std::vector<TSectie>& Passiva()
{
    static const std::vector<TSectie> secties = {
        {"Ondernemingsvermogen", 21035,
         {C2("1104.00"), F("Egalisatiereserve", 21026), F("Herinvesteringsreserve", 21029),
          F("Oudedagsreserve", 21030), P("Ondernemingsvermogen", 21033),
          T("Eigen vermogen/Fiscaal ondernemingsvermogen", 21035)}},
        {"Terugkeerreserve", 21036, {F("Terugkeerreserve", 21036)}},
        {"Voorzieningen", 21037,
         {I("Garantievoorziening", 17204), I("Overige voorzieningen", 17210), T("Totaal voorzieningen", 21037)}},
        {"Schulden en overlopende passiva", 21121,
         {C("1400.10"), C("1401.00"), C("1403.00"), C("1403.50"), L, C("1405.00"), C("1406.00"), C("1409.00"),
          C("1410.00"), C("1411.70"), C("1411.80"), C("1412.00"), C("1413.00"), T("Totaal schulden", 21121)}},
    };
    return secties;
}

// The profit-and-loss sections are split over two tables because the staff costs, whose layout
// depends on the amounts, are printed between them by DrukPersoneelskosten.
const std::vector<TSectie>& Resultaat()
{
    static const std::vector<TSectie> secties = {
        {"Opbrengsten", 21012,
         {C("1601.00"), C("1602.00"), C("1603.00"), C("1613.10"), C("1613.20"), C("1613.30"), C("1614.00"),
          T("Totaal opbrengsten", 21012)},
         true},
        {"Kosten van grond en hulpstoffen e.d.", 21013,
         {C("1701.00"), C("1702.00"), T("Totaal kosten van grond- en hulpstoffen, uitbesteed werk e.d.", 21013)}},
    };
    return secties;
}

const std::vector<TSectie>& ResultaatNaPersoneel()
{
    static const std::vector<TSectie> secties = {
        {"Afschrijvingen", 21015,
         {C("1901.00"), C("1901.10"), P("Bedrijfsgebouwen ", 21046), C("1902.50"), C("1903.00"), C("1904.00"),
          C("1905.00"), C("1905.10"), C("1906.00"), T("Totaal afschrijvingen", 21015)}},
        {"Overige waardeveranderingen vaste activa", 21113,
         {C("1951.00"), C("1951.10"), T("Saldo waardeveranderingen vaste activa (kosten)", 21113)}},
        {"Overige waardeveranderingen vlottende activa", 21114,
         {C("1961.00"), C("1961.10"), T("Saldo waardeveranderingen vlottende activa (kosten)", 21114)}},
        {"Overige bedrijfskosten", 21017,
         {C("2001.00"), C("2002.00"), C("2003.00"), C("2004.00"), C("2014.00"),
          T("Totaal overige bedrijfskosten", 21017)}},
        {"Financiële baten en lasten", 21018,
         {C("2051.00"), C("2051.10"), C("2051.20"), C("2055.00"), C("2056.00"), C("2057.00"), C("2060.00"),
          C("2060.10"), C("2070.00"), C("2070.10"), C("2080.00"), C("2080.10"), C("2080.20"),
          T("Totaal financiële baten en lasten", 21018)}},
    };
    return secties;
}

void DrukPersoneelskosten()
{
    if (!JaarstukRijGevuld(21014)) return;
    SchrijfStaatSectieKop("Personeelskosten");
    for (const char* code : {"1801.00", "1801.50", "1802.00", "1803.00", "1804.00"}) Schrijf(C(code));
    // With these three items all zero there is nothing to add to the subtotal, so one total line
    // is enough. Otherwise row 21023 is printed as subtotal, then code 1806.00, and row 21014 as
    // the final total below its own rules.
    if (Item(17790) == 0 && Item(17792) == 0 && Item(17795) == 0) {
        Schrijf(T("Totaal personeelskosten", 21014));
    } else {
        Schrijf(T("Subtotaal", 21023));
        Schrijf(C("1806.00"));
        // The rules are written here because a P line never draws them; it passes strepen as
        // false.
        SchrijfMinStrepen4(Positie1, Positie1 + 12, Positie1 + 24, Positie1 + 36);
        Schrijf(P("Totaal personeelskosten", 21014));
    }
    SluitSectieAf();
}

void DrukBuitengewoneResultaten()
{
    // Income and charges have separate deciding rows, so either half can appear alone under the
    // shared heading. The empty line L closes the income half.
    const bool baten = JaarstukRijGevuld(21042), lasten = JaarstukRijGevuld(21043);
    if (!baten && !lasten) return;
    SchrijfStaatSectieKop("Buitengewone resultaten");
    if (baten) {
        for (const TStaatRegel& r : {C("2100.50"), C3("2100.70"), C("2101.00"), T("Totaal buitengewone baten", 21042), L})
            Schrijf(r);
    }
    if (lasten) {
        for (const TStaatRegel& r :
             {C3("2102.00"), C3("2102.10"), C("2102.20"), C("2102.30"), T("Totaal buitengewone lasten", 21043)})
            Schrijf(r);
    }
    SluitSectieAf();
}

}  // namespace

TJaarstukStaatStaat& JaarstukStaatStaat()
{
    static TJaarstukStaatStaat staat;
    return staat;
}

// Assigning a fresh object puts every field back to its default, including the card cursor and the
// stored column header.
void HerstelJaarstukStaatStaat() { JaarstukStaatStaat() = TJaarstukStaatStaat{}; }

bool KiesJaarstukCode(const QString& code) { return JaarstukCodeRij(code) > 0; }

// A lookup with side effects: a found code replaces the current code and base item and restarts
// the card cursor. An unknown code returns 0 and leaves the earlier choice as it was, so callers
// must test the result before they use the state.
int JaarstukCodeRij(const QString& code)
{
    const int rij = IndexInCodelijst(code);
    if (rij <= 0) return 0;
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    LeesJaarstukCode(code, s.HuidigeCode);
    // The row is 1-based and the table 0-based, so row 1 reads Rijen[0].
    s.BasisItem = jdt::Rijen[rij - 1].items[0];
    s.KaartNummer = 0;
    s.GedrukteKaarten = 0;
    return rij;
}

void SchrijfJaarstukCode(const QString& code, int regelSoort)
{
    if (!KiesJaarstukCode(code)) return;
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    QString label = s.HuidigeCode.Titel.left(79);
    QString eersteRegel;
    // True from 66 characters on, when the title would run into the first amount column at 67. The
    // search goes back from position 65 to the last blank: a title of 70 characters with its last
    // such blank at 60 gives a first line of 60, blank included, and a second of 10. Without a
    // blank the title stays whole and is cut at 70 below.
    if (label.size() >= Positie1 - 1) {
        for (int p = 65; p >= 2; --p)
            if (label.at(p - 1) == u' ') {
                eersteRegel = label.left(p);
                label = label.mid(p);
                break;
            }
    }
    const int b = s.BasisItem;
    // The order follows the column headings: commercial, adjustment, fiscal and last the second
    // fiscal amount at b + 5. For base item 17204, type 4 would read 17204, 17205, 17206 and
    // 17209. The items at b + 3 and b + 4 are not printed.
    const std::vector<int64_t> bedragen = regelSoort == 2   ? std::vector<int64_t>{Item(b), Item(b + 1)}
                                          : regelSoort == 3 ? std::vector<int64_t>{Item(b + 1), Item(b + 2), Item(b + 5)}
                                                            : std::vector<int64_t>{Item(b), Item(b + 1), Item(b + 2), Item(b + 5)};
    bool nul = true;
    for (int64_t w : bedragen) nul = nul && w == 0;
    // Tested before the first title line is written, so a code without amounts leaves no loose
    // half title behind. The code has become the current one all the same.
    if (nul) return;
    if (!eersteRegel.isEmpty()) VoegRegelToe(Tekst(eersteRegel.left(70)));
    const QByteArray l = Tekst(label.left(70));
    if (regelSoort == 2)
        SchrijfLabel2Bedragen(l, Positie1, bedragen[0], bedragen[1]);
    else if (regelSoort == 3)
        SchrijfLabel3Bedragen(l, Positie2, bedragen[0], bedragen[1], bedragen[2]);
    else
        SchrijfLabel4Bedragen(l, Positie1, bedragen[0], bedragen[1], bedragen[2], bedragen[3]);
    ++s.Regelteller;
}

void SchrijfPostRegel(const QByteArray& label, int rij, bool strepen)
{
    const int64_t a = Kolom(rij, 1), b = Kolom(rij, 2), c = Kolom(rij, 3), d = Kolom(rij, 6);
    // Leaves before the rules are drawn, so an empty total does not put rules under the lines
    // above it. Columns 4 and 5 do not count here, although JaarstukRijGevuld looks at all six.
    if (a == 0 && b == 0 && c == 0 && d == 0) return;
    if (strepen) SchrijfPlusStrepen4(Positie1, Positie1 + 12, Positie1 + 24, Positie1 + 36);
    SchrijfLabel4BedragenNietNul(label, Positie1, a, b, c, d);
}

void SchrijfFiscalePostRegel(const QByteArray& label, int rij)
{
    SchrijfLabel3BedragenNietNul(label, Positie2, Kolom(rij, 2), Kolom(rij, 3), Kolom(rij, 6));
}

void SchrijfItemRegel(const QByteArray& label, int b)
{
    SchrijfLabel4BedragenNietNul(label, Positie1, Item(b), Item(b + 1), Item(b + 2), Item(b + 5));
}

// The field is exactly as wide as the visible text, so a caller that wants a fixed width has to
// pad the text first, as SchrijfStaatSectieKop does.
QByteArray MaakVetTekst(const QByteArray& tekst)
{
    return QByteArray(1, ac::VetAan) + MaakLinksVeld(tekst, ZichtbareLengte(tekst)) + QByteArray(1, ac::VetUit);
}

void SchrijfStaatSectieKop(const QByteArray& titel)
{
    VoegLegeRegelToe();
    const int breedte = AfdrukStaat().Bedraglengte;
    const QByteArray kop = titel.left(48);
    QByteArray regel = MaakVetTekst(kop + AfdrukSpaties(48 - kop.size()));
    // The title takes 48 visible positions and these 18 blanks bring the line to 66, so the first
    // heading starts at 67. The bold codes are extra bytes and are left out of this sum.
    regel += AfdrukSpaties(Positie1 - 1 - 48);
    for (const char* kop : {"Commercieel", "+/-", "Fiscaal", "Fiscaal"}) regel += MaakRechtsVeld(kop, breedte) + ' ';
    // Removes the blank the loop adds after the last heading, which would make the line one
    // position longer than the columns.
    regel.chop(1);
    VoegRegelToe(regel);
}

void LeegSectieMetKolomkop()
{
    const TAfdrukStaat& a = AfdrukStaat();
    // The block has more lines than the page has left. The two lines are added at the end and then
    // moved to the front one by one: A B blank header becomes header A B blank, then blank header
    // A B. Adding them in the other order would put the header above the blank line.
    if (PassendeRegels() < a.RegelAantal) {
        VoegLegeRegelToe();
        VoegRegelToe(JaarstukStaatStaat().Kolomkopregel);
        HaalLaatsteRegelVoor();
        HaalLaatsteRegelVoor();
    }
    LeegRegelBuffer();
}

// The first section after ZetKolomkop still has the header near it, so it is flushed as it is.
// From the second on, the header is repeated whenever the block does not fit.
void SluitSectieAf()
{
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    if (s.EersteSectieNaKop) {
        LeegRegelBuffer();
        s.EersteSectieNaKop = false;
    } else {
        LeegSectieMetKolomkop();
    }
}

bool JaarstukRijGevuld(int rij) { return !JaarstukPostLeeg(rij); }

void DrukJaarstukBalansEnResultaat()
{
    TAfdrukStaat& a = AfdrukStaat();
    // Kept to be put back at the end, since the print state is shared with whatever prints next.
    const int regellengte = a.Regellengte;
    // The last amount column starts at 103; 11 positions wide, it ends at 113.
    a.Regellengte = 113;
    KleinLettertypeAan();
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    s.EersteSectieNaKop = false;
    s.Regelteller = 0;

    if (JaarstukRijGevuld(21020)) SchrijfHoofdKop("ACTIVA");
    ZetKolomkop("Eind jaar", "Begin jaar");
    for (const TSectie& sectie : Activa()) DrukSectie(sectie);
    if (JaarstukRijGevuld(21020)) DrukTotaal("Totaal activa", 21020);
    if (JaarstukRijGevuld(21021) || JaarstukRijGevuld(21035)) {
        // No new column header is set here: the liabilities keep "Eind jaar" and "Begin jaar" from
        // the assets, also when a page break repeats the line.
        SchrijfHoofdKop("PASSIVA");
        for (const TSectie& sectie : Passiva()) DrukSectie(sectie);
        DrukTotaal("Totaal passiva", 21021);
    }

    if (JaarstukRijGevuld(21022)) SchrijfHoofdKop("RESULTATENREKENING");
    ZetKolomkop("Dit jaar", "Vorig jaar");
    for (const TSectie& sectie : Resultaat()) DrukSectie(sectie);
    DrukPersoneelskosten();
    for (const TSectie& sectie : ResultaatNaPersoneel()) DrukSectie(sectie);
    DrukBuitengewoneResultaten();
    if (JaarstukRijGevuld(21022)) DrukTotaal("Saldo winstberekening", 21022);

    // When neither statement printed a heading or section, a buffer that began empty holds just
    // the two column-header lines. That is fewer than 3, so they are dropped instead of printed
    // alone.
    if (a.RegelAantal < 3) WisRegelBuffer();
    KleinLettertypeUit();
    a.Regellengte = regellengte;
}
