/*
 * Prints the full annual accounts of the current enterprise, from its details and questions
 * through balance sheet and profit calculation to the specifications behind them.
 * DrukJaarstukVolledig fixes the order of the blocks and the column titles. Most amounts come from
 * the accounts data as finished totals, while the partnership figures are read per person from the
 * enterprise's own records. Blocks fill a shared line buffer and flush it when they are done, so
 * lines that must stay together may not have a flush between them. The blocks for cessation profit
 * and real estate also serve the input listing, with another heading.
 */
#include "printparts/jaarstukvolledig.h"

#include "printparts/jaarstukcontroles.h"

#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukkaarten.h"
#include "annualaccounts/jaarstukstaat.h"
#include "calc/winstoverdracht.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "returndoc/ondernemingen.h"
#include "xbrl/specificatieregels.h"

#include <initializer_list>

namespace {

// The positions line up across layouts: three amounts stand at 43, 55 and 67, two at 55 and 67,
// and a lone total at 67.
constexpr int K43 = 43, K55 = 55, K67 = 67;

// Reads the literal as UTF-8 before it is converted for printing. Literals with accented letters,
// such as "Immateriële", have to go through here.
QByteArray L(const char* tekst) { return AfdrukDataTekst(QString::fromUtf8(tekst)); }
QByteArray L(const QString& tekst) { return AfdrukDataTekst(tekst); }

int32_t T(int item) { return JaarstukTotaal(item); }
int32_t Kolom(int rij, int kolom) { return Jaarstukdata().Post(rij, kolom); }
// Supplies the cost or nominal column of the balance lines, and for detail rows 71 to 81 the
// amounts of the cessation profit.
int32_t Eerste(int detailRij) { return Jaarstukdata().Nom(detailRij); }
// The residual value that belongs to the same detail row.
int32_t Tweede(int detailRij) { return Jaarstukdata().RestWaarde(detailRij); }
// Trimmed here, so callers can test for an empty field or compare with a code directly.
QString Veld(int n) { return Jaarstukdata().Veld(n).trimmed(); }
// Only a lower-case "j" is a yes; an empty field or any other text prints as no.
bool Ja(int veld) { return Veld(veld) == QLatin1String("j"); }
// Index of the person being printed. It picks the slot in fields stored per person, which lie 2, 4
// or 8 bytes apart depending on the field.
int Persoon() { return OnderdeelStaat().AfdrukPersoon; }

// The link record of the current enterprise; an empty record without one.
const ib::TRecordBytes& Link()
{
    // The fallback has the size of a real record, so the offsets read by callers stay within it,
    // and it is static because a reference to it is returned.
    static const ib::TRecordBytes leeg(ond::LinkRecordGrootte);
    TOndernemingen& lijst = Ondernemingen();
    return lijst.HuidigeIndex() >= 0 ? lijst.HuidigeOnderneming().Link : leeg;
}

const ib::TRecordBytes& Aandeelrecord()
{
    // The same fallback as in Link, for the record with the capital and profit share of each
    // person.
    static const ib::TRecordBytes leeg(ond::JaarcijfersGrootte);
    TOndernemingen& lijst = Ondernemingen();
    return lijst.HuidigeIndex() >= 0 ? lijst.HuidigeOnderneming().Jaarcijfers : leeg;
}

// A question: an optional first line, then the question with its answer at 67.
void Vraag(const char* eerste, const char* vraag, bool antwoord)
{
    // Long questions are split over two lines and the answer goes on the second. An empty first
    // part adds no line.
    if (*eerste) VoegRegelToe(L(eerste));
    SchrijfLabelTekst(L(vraag), JaNeeTekst(antwoord), K67);
}

// A data line: the label ends a field with "_", the value follows.
void Gegeven(const char* label, const QString& waarde, int maxLengte = 0)
{
    QByteArray regel = L(label) + L(waarde);
    // The limit covers the label too. For the enterprise name, 73 minus a label of 33 leaves 40
    // bytes of the name.
    if (maxLengte > 0) regel = regel.left(maxLengte);
    VoegRegelToe(regel);
}

// --- Enterprise, answers and sending --------------------------------------------

void DrukOndernemingsgegevens()
{
    SchrijfHoofdKop("Gegevens onderneming");
    // The index counts from 0, the printed number from 1.
    Gegeven("Volgnummer onderneming          _", QString::number(Ondernemingen().HuidigeIndex() + 1));
    Gegeven("Begin boekjaar onderneming      _", JaarstukDatumTekst(Veld(2)));
    Gegeven("Einde boekjaar onderneming      _", JaarstukDatumTekst(Veld(3)));
    Gegeven("Naam onderneming                _", Veld(4), 73);
    // The old name is shown only when it is filled in and really differs from the present name in
    // field 4.
    if (!Veld(6).isEmpty() && Veld(6) != Veld(4)) {
        VoegRegelToe("Naam onderneming gewijzigd      _" + JaNeeTekst(true));
        Gegeven("Oude naam onderneming           _", Veld(6));
    }
    Gegeven("Activiteiten onderneming        _", Veld(31));

    SchrijfHoofdKop("Aard van de onderneming");
    const QString soort = Veld(1);
    // Kind "1" is a business run by one person, so the partnership lines below do not apply. This
    // branch must flush for itself, as it returns before the flush at the end.
    if (soort == QLatin1String("1")) {
        VoegRegelToe("De onderneming wordt geheel gedreven voor eigen rekening en risico");
        LeegRegelBuffer();
        return;
    }
    VoegRegelToe("Samenwerkingsverband");
    SchrijfLabelTekst("RSIN van het samenwerkingsverband", L(FormatteerBSN(Veld(42))), K55);
    // The co-entitlement code of the print person: "s" profit from a claim,
    // "a" co-entitled otherwise.
    const QString code = Link().Tekst(ond::OffMedegerechtigd + 2 * Persoon(), 1).trimmed();
    // Kind "2" counts as co-entitled whatever the code says. For kind "3", code "s" answers yes to
    // both questions, "a" answers yes and then no, and any other code answers no twice.
    const bool medegerechtigd = soort == QLatin1String("2") || code == QLatin1String("s") || code == QLatin1String("a");
    SchrijfLabelTekst("Winst als medegerechtigde?", JaNeeTekst(medegerechtigd), K55);
    SchrijfLabelTekst("Winst uit hoofde van een schuldvordering? ",
                      JaNeeTekst(medegerechtigd && code == QLatin1String("s")), K55);
    SchrijfHoofdKop("Invulmethode balans en winst- en verliesrekening bij samenwerkingsverbanden");
    if (soort == QLatin1String("2")) {
        VoegRegelToe("Winst op basis van jaaropgave film-cv of scheepvaart-cv (NIET MEER MOGELIJK!)");
    } else if (soort == QLatin1String("3")) {
        // Field 14 matters only for kind "3". A value other than 1 to 5 adds no line under the
        // heading.
        const QString vorm = Veld(14);
        if (vorm == QLatin1String("3")) {
            VoegRegelToe("Samenwerkingsverband met jaarstukken op persoonlijk niveau");
        } else if (vorm == QLatin1String("1")) {
            VoegRegelToe("Samenwerkingsverband met jaarstukken van het hele samenwerkingsverband");
            VoegRegelToe("met herleiding van kapitaal en winstaandeel op persoonlijk niveau");
        } else if (vorm == QLatin1String("2")) {
            VoegRegelToe("Jaarstuk met het buitenvennootschappelijke ondernemingsvermogen");
        } else if (vorm == QLatin1String("4")) {
            VoegRegelToe("Samenwerkingsverband met jaarstukken van het hele samenwerkingsverband");
            VoegRegelToe("zonder herleiding van kapitaal en winstaandeel op persoonlijk niveau");
        } else if (vorm == QLatin1String("5")) {
            VoegRegelToe("Samenwerkingsverband met jaarstukken op persoonlijk niveau met");
            VoegRegelToe("verdicht aandeel in het samenwerkingsverband");
        }
    }
    LeegRegelBuffer();
}

void DrukAlgemeneGegevens()
{
    SchrijfVetKop("Algemene gegevens");
    // Totals serve as flags for several of these questions: any value other than 0 is a yes. The
    // other questions read a "j" from a field.
    Vraag("Heeft in dit boekjaar het stelsel van waardering van activa en/of",
          "passiva een wijziging ondergaan?", T(17624) != 0);
    Vraag("Heeft in dit boekjaar willekeurige afschrijving plaatsgevonden", "van bedrijfsmiddelen?", T(17625) != 0);
    Vraag("Hebt u een toegekende of ontvangen schadeloosstellingen geheel of",
          "gedeeltelijk buiten de fiscale winst gehouden?", T(17619) != 0);
    SchrijfVetKop("Onttrekking/inbreng");
    Vraag("Hebt u in dit boekjaar onroerende zaken anders dan met staking", "aan de onderneming onttrokken?",
          T(17641) != 0);
    Vraag("Hebt u in dit boekjaar onroerende zaken vanuit het privé-", "vermogen ingebracht?", T(17640) != 0);
    Vraag("Hebt u in dit boekjaar overige activa vanuit het privévermogen ingebracht",
          "of (anders dan door staken) aan de onderneming onttrokken?", T(17642) != 0);
    VoegLegeRegelToe();
    Vraag("", "Hebt u een onderneming met agrarische activiteiten?", Ja(22));
    LeegRegelBuffer();
    // Field 34 is the cessation date. Without it the block ends here, with the general questions
    // already flushed, so nothing is left waiting in the buffer.
    if (Veld(34).isEmpty()) return;
    SchrijfVetKop("Staken of doorschuiven van de onderneming");
    SchrijfLabelTekst("Indien dit boekjaar geheel of gedeeltelijk is gestaakt, de datum", L(JaarstukDatumTekst(Veld(34))), K67);
    VoegRegelToe("Met betrekking tot staking in dit boekjaar:");
    Vraag("", "Is (een deel van) de onderneming overgedragen?", Ja(35));
    Vraag("Zijn er onroerende zaken overgebracht naar een derde", "of overgegaan naar privé?", Ja(36));
    Vraag("Zijn er overige bestanddelen van het ondernemingsvermogen", "overgegaan naar privé?", Ja(41));
    Vraag("", "Is (een deel van) de onderneming ingebracht in een BV/NV?", Ja(37));
    Vraag("Is (een deel van) de onderneming geruisloos overgedragen", "aan een mede-ondernemer of werknemer?", Ja(38));
    Vraag("Is (een deel van) de onderneming doorgeschoven in verband", "met overlijden of ontbinding huwelijk?", Ja(39));
    Vraag("", "Is de onderneming geruisloos ingebracht in een BV/NV?", Ja(40));
    LeegRegelBuffer();
}

void DrukVerzendBijzonderheden()
{
    SchrijfVetKop("Bijzonderheden met betrekking tot verzending");
    // The opening of a sentence that one of the two branches below completes. The outcome depends
    // on the person being printed, not on the enterprise alone.
    VoegRegelToe("De kolom fiscaal begin boekjaar (balans) wordt");
    if (AfwijkendBeginvermogen(Persoon()))
        VoegRegelToe("ook verzonden in verband met afwijking(en) van de aangifte van vorig jaar.");
    else
        VoegRegelToe("niet verzonden daar deze niet afwijkt van de aangifte van vorig jaar.");
    LeegRegelBuffer();
}

// --- Balance sheet ------------------------------------------------------------------

// One line of a balance group: two amounts (end, start) at 55, or three
// (cost, end, start) at 43; left out when all are zero.
struct TBalansRegel {
    // Points to a string literal and is not owned; the conversion for printing takes place when
    // the line is written.
    const char* label;
    int64_t kosten;
    int64_t eind;
    int64_t begin;
    // A separate flag, because a cost of 0 says nothing about the layout. A line with cost 0,
    // closing 100 and opening 50 still has to be written as a three-amount line.
    bool metKosten;
};
TBalansRegel Twee(const char* label, int64_t eind, int64_t begin) { return {label, 0, eind, begin, false}; }
TBalansRegel Drie(const char* label, int64_t kosten, int64_t eind, int64_t begin) { return {label, kosten, eind, begin, true}; }
// Takes both amounts from one statement row: column 3 is the fiscal closing amount, column 6 the
// fiscal opening amount.
TBalansRegel Rij(const char* label, int rij) { return Twee(label, Kolom(rij, 3), Kolom(rij, 6)); }

void SchrijfBalansRegel(const TBalansRegel& r)
{
    // The two layouts start at different positions, yet closing and opening amounts end up in the
    // same columns, 55 and 67.
    if (r.metKosten)
        SchrijfLabel3BedragenNietNul(L(r.label), K43, r.kosten, r.eind, r.begin);
    else
        SchrijfLabel2BedragenNietNul(L(r.label), K55, r.eind, r.begin);
}

bool FiscaalGevuld(int rij) { return !JaarstukPostFiscaalLeeg(rij); }

// A group with a heading: its lines, addition rules, the total of the row and a flush.
bool DrukBalansGroep(const char* kop, const char* kolomTitel, int rij, std::initializer_list<TBalansRegel> regels,
                     const char* totaal)
{
    // The group is judged by its total row, not by its lines. The result tells the caller whether
    // a heading was printed.
    if (!FiscaalGevuld(rij)) return false;
    SchrijfGroepKop(L(kop), L(kolomTitel));
    for (const TBalansRegel& r : regels) SchrijfBalansRegel(r);
    // Rules and totals cover the closing and opening columns only; the cost column is not
    // totalled.
    SchrijfPlusStrepen2(K55, K67);
    // The total is the statement row itself. Changing the list of lines therefore does not change
    // the total.
    SchrijfLabel2Bedragen(L(totaal), K55, Kolom(rij, 3), Kolom(rij, 6));
    LeegRegelBuffer();
    return true;
}

// A single bold line for a row without a heading.
bool DrukBalansEnkel(const char* label, int rij, bool legen)
{
    if (!FiscaalGevuld(rij)) return false;
    VoegLegeRegelToe();
    SchrijfLabel2Bedragen(MaakVetTekst(L(label)), K55, Kolom(rij, 3), Kolom(rij, 6));
    // With legen false the line stays in the buffer and leaves with the next flush, together with
    // whatever is added after it.
    if (legen) LeegRegelBuffer();
    return true;
}

// Has no test on an empty row, unlike the groups, so the sheet ends with its total in every case.
// Its flush also takes along single lines that are still waiting.
void DrukBalansTotaal(const char* label, int rij)
{
    VoegLegeRegelToe();
    SchrijfLabel2Bedragen(MaakVetTekst(L(label)), K55, Kolom(rij, 3), Kolom(rij, 6));
    LeegRegelBuffer();
}

void DrukBalansActiva()
{
    bool metKop = false;
    // The operator |= calls the function whatever metKop already holds. Rewriting it with a
    // short-circuit || would stop printing the groups after the first one that succeeded.
    metKop |= DrukBalansGroep("Immateriële vaste activa", "Kosten", 21001,
                              {Drie("Goodwill", Eerste(1), T(17008), T(17011)),
                               Drie("Overige immateriële vaste activa", Eerste(7), Kolom(21091, 3), Kolom(21091, 6))},
                              "Totaal immateriële vaste activa");
    metKop |= DrukBalansGroep("Materiële vaste activa", "Kosten", 21002,
                              {Rij("Gebouwen en terreinen", 21092),
                               Drie("Machines en installaties", Eerste(13), T(17056), T(17059)),
                               Drie("Overige materiële vaste activa", Eerste(8), Kolom(21093, 3), Kolom(21093, 6))},
                              "Totaal materiële vaste activa");
    // Single lines are flushed at once only after a headed group has been printed. If liquid
    // assets are the only item, for instance, that line waits and is printed in one block with the
    // total.
    DrukBalansEnkel("Financiële vaste activa", 21003, metKop);
    metKop |= DrukBalansGroep("Voorraden", "", 21004,
                              {Twee("Onderhanden werk", T(17702), T(17705)), Rij("Voorraden", 21094)},
                              "Totaal voorraden");
    // Only trade debtors have a nominal amount, from detail row 50; the other two lines leave that
    // column blank.
    metKop |= DrukBalansGroep("Vorderingen", "Nominaal", 21005,
                              {Drie("Vorderingen op handelsdebiteuren", Eerste(50), T(17116), T(17119)),
                               Twee("Vorderingen omzetbelasting", T(17110), T(17113)), Rij("Overige vorderingen", 21095)},
                              "Totaal vorderingen");
    DrukBalansEnkel("Effecten", 21006, metKop);
    DrukBalansEnkel("Liquide middelen", 21007, metKop);
    DrukBalansTotaal("Totaal activa", 21020);
}

void DrukBalansPassiva()
{
    DrukBalansGroep("Ondernemingsvermogen", "", 21035,
                    {Rij("Egalisatiereserve", 21026), Rij("Herinvesteringsreserve", 21029),
                     Rij("Fiscale oudedagsreserve", 21030), Rij("Ondernemingsvermogen", 21033)},
                    "Eigen vermogen/Fiscaal ondernemingsvermogen");
    // Flushed at once here, whether or not the group above was printed, so on this side no single
    // line waits for the total.
    DrukBalansEnkel("Terugkeerreserve", 21036, true);
    DrukBalansGroep("Voorzieningen", "", 21037,
                    {Twee("Garantievoorziening", T(17206), T(17209)), Twee("Overige voorzieningen", T(17212), T(17215))},
                    "Totaal voorzieningen");
    DrukBalansGroep("Langlopende schulden ", "", 21038,
                    {Twee("Schulden aan kredietinstellingen", T(17224), T(17227)),
                     Rij("Overige langlopende schulden", 21097)},
                    "Totaal langlopende schulden");
    DrukBalansGroep("Kortlopende schulden ", "", 21039,
                    {Twee("Schulden aan leveranciers en handelskredieten", T(17254), T(17257)),
                     Twee("Omzetbelasting", T(17260), T(17263)), Rij("Loonheffingen", 21099),
                     Rij("Overige kortlopende schulden", 21100)},
                    "Totaal kortlopende schulden");
    DrukBalansTotaal("Totaal passiva", 21021);
}

// --- Fiscal profit calculation -------------------------------------------------------

struct TWinstRegel {
    const char* label;
    // Printed with the sign it is given. Callers negate the amounts that have to appear as
    // deductions.
    int64_t bedrag;
};

class TWinstberekening {
public:
    // A group, printed when column 3 of its row is not zero; every group but
    // the first starts by flushing.
    bool Groep(int rij, const char* kop, std::initializer_list<TWinstRegel> regels)
    {
        if (JaarstukPostFiscaalEindLeeg(rij)) return false;
        // Flushing at the start of the next group, not at the end of this one, keeps the rules,
        // extra lines and subtotals that the caller adds after Groep in the same block as the
        // group.
        if (!m_eerste) LeegRegelBuffer();
        m_eerste = false;
        SchrijfGroepKop(L(kop), QByteArray());
        Regels(regels);
        return true;
    }
    static void Regels(std::initializer_list<TWinstRegel> regels)
    {
        // Each line handed in is written, without a test on zero; leaving out happens for the
        // group as a whole. Details stand at 55 and subtotals at 67.
        for (const TWinstRegel& r : regels) SchrijfLabelBedrag(L(r.label), K55, r.bedrag);
    }
    static void Subtotaal(const char* label, int64_t bedrag) { SchrijfLabelBedrag(MaakVetTekst(L(label)), K67, bedrag); }
    static void SubtotaalOfNihil(const char* label, int64_t bedrag)
    {
        SchrijfLabelBedragOfNihil(MaakVetTekst(L(label)), K67, bedrag);
    }

private:
    // Cleared by the first group that is really printed; a skipped group leaves it as it was.
    bool m_eerste = true;
};

void DrukWinstberekening()
{
    TWinstberekening w;
    // The rule belongs to the detail lines and appears only with them, whereas the subtotal after
    // it is written even when the group was skipped.
    if (w.Groep(21012, "Opbrengsten",
                {{"Netto-omzet", T(17322)},
                 {"Wijziging voorraden gereed product/onderhanden werk", T(17328)},
                 {"Geactiveerde productie voor eigen bedrijf", T(17334)},
                 {"Overige opbrengsten", Kolom(21104, 3)}}))
        SchrijfPlusStreep(K55);
    w.Subtotaal("Som van de bedrijfsopbrengsten", Kolom(21012, 3));
    w.Groep(21013, "Kosten grond-/hulpstoffen e.d.",
            {{"Kosten van grond- en hulpstoffen, inkoopprijs verkopen", T(17686)},
             {"Kosten uitbesteed werk en andere kosten", T(17692)}});
    if (w.Groep(21023, "Personeelskosten",
                {{"Lonen en salarissen", T(17762)},
                 {"Arbeidsbeloning fiscale partner", T(17768)},
                 {"Sociale lasten", T(17774)},
                 {"Pensioenlasten", T(17780)},
                 {"Overige personeelskosten", T(17786)}})) {
        VoegLegeRegelToe();
        // Wage subsidies reduce the staff costs, so 500 is shown as -500. The cast comes before
        // the minus sign because the lowest 32-bit value has no positive counterpart in 32 bits.
        w.Regels({{"Ontvangen loonsubsidies", -static_cast<int64_t>(T(17792))}});
    }
    w.Groep(21015, "Afschrijvingen",
            {{"Goodwill", T(17452)},
             {"Overige immateriële vaste activa", T(17458)},
             {"Gebouwen en terreinen", Kolom(21111, 3)},
             {"Machines en installaties", T(17476)},
             {"Andere vaste bedrijfsmiddelen", Kolom(21112, 3)}});
    // These two rows have no detail lines. They bypass Groep and so cause no flush, which makes
    // them join the block that is already in the buffer.
    for (const auto& [rij, label] : {std::pair{21113, "Overige waardeveranderingen (im)materiële vaste activa"},
                                     std::pair{21114, "Bijzondere waardevermindering vlottende activa"}})
        if (Kolom(rij, 3) != 0) {
            VoegLegeRegelToe();
            SchrijfLabelBedrag(MaakVetTekst(L(label)), K55, Kolom(rij, 3));
        }
    w.Groep(21017, "Overige bedrijfskosten",
            {{"Autokosten en transportkosten", T(17506)},
             {"Huisvestingskosten", T(17512)},
             {"Onderhoudskosten overige materiële vaste activa", T(17518)},
             {"Verkoopkosten", T(17524)},
             {"Andere kosten", T(17530)}});
    VoegLegeRegelToe();
    // The rule depends on the total costs, not on whether the last group above was printed.
    if (Kolom(21108, 3) != 0) SchrijfPlusStreep(K55);
    w.SubtotaalOfNihil("Som der bedrijfslasten", Kolom(21108, 3));
    // Here the subtotal stands inside the condition as well, so without financial income or
    // expense the whole section disappears.
    if (w.Groep(21018, "Financiële baten en lasten",
                {{"Opbrengst van overige vorderingen", Kolom(21116, 3)},
                 {"Opbrengst van banktegoeden", T(17382)},
                 {"Ontvangen dividend", T(17388)},
                 {"Kwijtscheldingswinst", T(17394)},
                 {"Waardeveranderingen van vorderingen", Kolom(21119, 3)},
                 {"Waardeveranderingen van effecten", Kolom(21120, 3)},
                 {"Kosten van schulden, andere rentelasten e.d.", Kolom(21118, 3)}})) {
        SchrijfPlusStreep(K55);
        w.Subtotaal("Som der financiële baten en lasten", Kolom(21018, 3));
    }
    SchrijfPlusStreep(K67);
    w.SubtotaalOfNihil("Resultaat uit gewone bedrijfsuitoefening", Kolom(21105, 3));
    // Income and charges hang on one test, row 21019. The second heading is written directly and
    // not through Groep, which would flush between the two halves.
    if (w.Groep(21019, "Buitengewone baten",
                {{"Boekwinst op activa", T(17578)},
                 {"Opheffing terugkeerreserve", T(17584)},
                 {"Overige buitengewone baten", T(17590)}})) {
        SchrijfGroepKop("Buitengewone lasten", QByteArray());
        // Charges get the opposite sign, so a book loss of 300 prints as -300 beneath the income
        // lines. The casts serve the same purpose as with the wage subsidies.
        TWinstberekening::Regels({{"Afboeking herinvesteringsreserve op gekochte activa", -static_cast<int64_t>(T(17798))},
                                  {"Opheffing negatieve terugkeerreserve", -static_cast<int64_t>(T(17804))},
                                  {"Boekverlies op activa", -static_cast<int64_t>(T(17810))},
                                  {"Overige buitengewone lasten", -static_cast<int64_t>(T(17816))}});
        SchrijfPlusStreep(K55);
        w.SubtotaalOfNihil("Buitengewone resultaten", Kolom(21019, 3));
    }
    SchrijfPlusStreep(K67);
    w.SubtotaalOfNihil("Saldo fiscale winstberekening", Kolom(21022, 3));
    // Groep flushes only what came before it, so the last block has to be flushed here.
    LeegRegelBuffer();
}

// --- Partnership capital and profit share ---------------------------------------------

void DrukKapitaalSamenwerking()
{
    // Levels 1 (personal) and 3 (other statements) have no partnership share.
    const int32_t niveau = Link().Int32(ond::OffStaatNiveau);
    if (niveau == 1 || niveau == 3) return;
    const int p = Persoon();
    const ib::TRecordBytes& a = Aandeelrecord();
    SchrijfVetKop("Specificatie kapitaal belastingplichtige bij samenwerkingsverband");
    // The amounts in this record lie 8 bytes apart per person: person 0 reads the contract share
    // at 4 and other capital at 20, person 1 at 12 and 28.
    SchrijfLabelBedrag("Aandeel kapitaal belastingplichtige volgens contract", K67, a.Int32(4 + 8 * p));
    SchrijfLabelBedrag("Overig kapitaal belastingplichtige", K67, a.Int32(20 + 8 * p));
    SchrijfPlusStreep(K67);
    // This total comes from the link record, where persons are 4 bytes apart, and is not added up
    // from the two lines above.
    SchrijfLabelBedrag("Aandeel kapitaal belastingplichtige", K67, Link().Int32(ond::OffAandeelKapitaalEind + 4 * p));
    SchrijfVetKop("Winstaandeel belastingplichtige bij VOF, maatschap e.d.");
    SchrijfLabelBedrag("Vergoeding arbeid belastingplichtige", K67, a.Int32(52 + 8 * p));
    SchrijfLabelBedrag("Overige vergoedingen belastingplichtige", K67, a.Int32(68 + 8 * p));
    // Two parts of the remaining profit are printed as one amount. The cast on the first operand
    // makes the addition 64-bit, so two large amounts cannot overflow.
    SchrijfLabelBedrag("Verdeling restant winst aan belastingplichtige", K67,
                       static_cast<int64_t>(a.Int32(84 + 8 * p)) + a.Int32(116 + 8 * p));
    SchrijfPlusStreep(K67);
    SchrijfLabelBedrag("Winstaandeel belastingplichtige", K67, a.Int32(100 + 8 * p));
    LeegRegelBuffer();
}

// --- Real estate --------------------------------------------------------------------

enum class TPandSoort { Onttrokken, OnttrokkenInvoer, Ingebracht };

// The kind decides which lines appear. Contributed property has no book value, book result or
// question about a third party; the input listing of withdrawn property adds the question about
// cessation.
void DrukPand(const ib::TRecordBytes& r, TPandSoort soort)
{
    const auto tekst = [&r](int offset, int lengte) { return r.Tekst(offset, lengte).trimmed(); };
    // With full fields the address is 40 + 1 + 11 + 1 + 11 = 64 characters, exactly the limit.
    // Empty parts still leave their separating space.
    SchrijfLabelTekst("Adres ",
                      L((tekst(pand::Straat, 40) + u' ' + tekst(pand::Huisnummer, 11) + u' ' + tekst(pand::Toevoeging, 11))
                            .left(64)),
                      K55);
    const QString land = (soort == TPandSoort::Ingebracht ? QStringLiteral("  ") : QStringLiteral(" ")) + tekst(pand::Land, 3);
    SchrijfLabelTekst("Postcode en plaats ", L(tekst(pand::Postcode, 11) + u' ' + tekst(pand::Plaats, 40) + land), K55);
    SchrijfLabelBedrag("Waarde economisch verkeer", K55, r.Int32(pand::WaardeEconomisch));
    if (soort != TPandSoort::Ingebracht) {
        SchrijfLabelBedrag("Boekwaarde", K55, r.Int32(pand::Boekwaarde));
        SchrijfLabelBedrag("Boekresultaat ", K55, r.Int32(pand::Boekresultaat));
    }
    const QString taxateur = tekst(pand::Taxateur, 40);
    // The answer is derived: a filled name of the appraiser means yes, and only then is the name
    // printed.
    SchrijfLabelTekst("Waardebepaling door taxateur?", JaNeeTekst(!taxateur.isEmpty()), K55);
    if (!taxateur.isEmpty()) SchrijfLabelTekst("Naam taxateur", L(taxateur), K55);
    if (soort != TPandSoort::Ingebracht)
        SchrijfLabelTekst("Is onroerende zaak overgedragen aan derde?",
                          JaNeeTekst(tekst(pand::AanDerde, 1) == QLatin1String("j")), K55);
    if (soort == TPandSoort::OnttrokkenInvoer)
        SchrijfLabelTekst("Is onroerende zaak overgedragen ivm staking?",
                          JaNeeTekst(tekst(pand::BijStaking, 1) == QLatin1String("j")), K55);
    VoegLegeRegelToe();
    LeegRegelBuffer();
}

// The title of a shared block: a level-1 heading, or the code heading of the
// current box row in the input listing.
void BlokKop(const char* titel, bool metKop)
{
    if (metKop)
        SchrijfHoofdKop(L(titel));
    else
        SchrijfCodeKop(QString::fromUtf8(titel));
}

void DrukPanden(const std::vector<ib::TRecordBytes>& panden, const char* titel, bool metKop, TPandSoort soort)
{
    BlokKop(titel, metKop);
    // Records that are not marked complete are passed over. The heading is still in the buffer
    // here and leaves with the first property, since DrukPand flushes after each one.
    for (const ib::TRecordBytes& r : panden)
        if (r.Byte(pand::Compleet) != 0) DrukPand(r, soort);
    // Needed for the heading when no property was printed.
    LeegRegelBuffer();
}

// --- Buildings, provisions, VAT ---------------------------------------------------------

void DrukBedrijfsgebouwen()
{
    SchrijfVetKop("Bedrijfsgebouwen inclusief ondergrond en/of andere activa");
    SchrijfLabel5Waarden(QByteArray(), "Kosten", 19, "Eindbalans", "Restwaarde", "Afschrijv.", "Bodemwaarde");
    // Remembers the line count after the titles. The writers used below leave out lines whose
    // amounts are all zero, so an unchanged count at the end means there was nothing to show.
    const int voor = AfdrukStaat().RegelAantal;
    const auto regel = [](const char* label, std::initializer_list<int64_t> b) {
        const QByteArray l = LinksUitlijnen(L(label), 18);
        const auto* v = b.begin();
        // The list has to hold 2, 4 or 5 amounts, in the order of the column titles. Any other
        // number ends up in the default branch, which reads five elements.
        switch (b.size()) {
        case 2: SchrijfLabel2BedragenNietNul(l, 19, v[0], v[1]); break;
        case 4: SchrijfLabel4BedragenNietNul(l, 19, v[0], v[1], v[2], v[3]); break;
        default: SchrijfLabel5BedragenNietNul(l, 19, v[0], v[1], v[2], v[3], v[4]); break;
        }
    };
    // Four amounts only: this line has no ground value, so the last column stays blank.
    regel("Milieu", {T(17841), T(17846), T(17842), T(17852)});
    regel("In eigen gebruik", {T(17861), T(17866), T(17862), T(17872), T(17863)});
    regel("Ter bes.gesteld", {T(17881), T(17886), T(17882), T(17892), T(17883)});
    // Cost and closing balance only, as nothing is depreciated on these buildings.
    regel("Niet afgeschreven", {Eerste(11), T(17044)});
    regel("Terreinen", {Eerste(12), T(17050), Tweede(12), T(17470)});
    // For these two only the residual value is shown. Columns are 12 positions apart, so from 19
    // the third one is at 43, under "Restwaarde".
    SchrijfLabelBedragNietNul("Machines e.d.", K43, Tweede(13));
    SchrijfLabelBedragNietNul("Andere activa", K43, Tweede(8));
    // Without any line the heading and the column titles go as well.
    if (AfdrukStaat().RegelAantal == voor)
        WisRegelBuffer();
    else
        LeegRegelBuffer();
}

void DrukMutatiesVoorziening(int64_t som, const char* kop, const char* code)
{
    // The caller passes a sum of several totals; when that is 0 no cards are collected and no
    // heading is written.
    if (som == 0) return;
    SchrijfHoofdKop(L(kop));
    // Collects the cards of this code into the rows that SpecRegel returns below, numbered from 1
    // up to the returned count.
    const int aantal = VerzamelWinstSpecificaties(2, 124, QString::fromLatin1(code), 99, srmodus::Fout);
    SchrijfLabel3Waarden(QByteArray(), "Dotatie", K43, "Onttrekking", "Eind jaar");
    // Card columns 6, 7 and 4 arrive as row amounts 7, 8 and 5.
    for (int i = 1; i <= aantal; ++i) {
        const TSpecRegel& r = SpecRegel(i);
        SchrijfLabel3Bedragen(L(r.T(1)), K43, r.B(7), r.B(8), r.B(5));
    }
    LeegRegelBuffer();
}

void DrukOmzetbelastingSpecificatie()
{
    // Looks at the closing debt and the closing claim. An opening balance alone does not print
    // this specification.
    if (T(17260) == 0 && T(17110) == 0) return;
    const ib::TRecordBytes& btw = Jaarstukdata().Btw;
    SchrijfHoofdKop("Specificatie omzetbelasting");
    // The print order runs from this year back to older years and differs from the order in the
    // record: 80, 48, 64.
    SchrijfLabelBedrag("Schuld/vordering (-/-) over dit boekjaar ", K55, btw.Int32(80));
    SchrijfLabelBedrag("Schuld/vordering (-/-) over vorige boekjaar ", K55, btw.Int32(48));
    SchrijfLabelBedrag("Schuld/vordering (-/-) over oudere boekjaren ", K55, btw.Int32(64));
    LeegRegelBuffer();
}

// Translates a box code into the row number that DrukCodeSpecificatie expects and checks.
void DrukCode(const char* code, int layout) { DrukCodeSpecificatie(JaarstukCodeRij(QString::fromLatin1(code)), layout); }

// --- Agricultural activities --------------------------------------------------------------

void DrukAgrarischeActiviteiten()
{
    if (!Ja(22)) return;
    SchrijfHoofdKop("SPECIFICATIE AGRARISCHE ACTIVITEITEN");
    SchrijfLabelTekst("Aard onderneming", L(Veld(25) + u' ' + Veld(26)), 20);
    // One total drives two things: the answer to the question and whether the cards of 101.00 are
    // printed after it.
    const bool afwijking = T(17626) != 0;
    Vraag("", "Was er sprake van een afwijking van de landbouwnormen?", afwijking);
    if (afwijking) {
        DrukCode("101.00", 3);
        VoegLegeRegelToe();
    }
    Vraag("", "Ligt deel van gebruikte landbouwgronden in België/Duitsland?", Ja(32));
    Vraag("Was er sprake van onttrekking van agrarische grond, erf en/of", "ondergrond van opstallen?", T(17627) != 0);
    LeegRegelBuffer();

    // The land section follows the answer given just above: parcels and follow-up questions appear
    // only after a yes.
    if (T(17627) != 0) {
        SchrijfHoofdKop("Vervreemding of onttrekking gronden");
        for (const ib::TRecordBytes& p : Jaarstukdata().Percelen) {
            // Parcels not marked complete are skipped. Each printed parcel is flushed separately,
            // so its lines form one block.
            if (p.Byte(perceel::Compleet) == 0) continue;
            SchrijfLabelTekst("Kadastrale gegevens gemeente", L(p.Tekst(perceel::Gemeente, 40).trimmed()), K55);
            SchrijfLabelTekst("Kadastrale gegevens sectie en nummer", L(p.Tekst(perceel::SectieEnNummer, 40).trimmed()), K55);
            SchrijfLabelTekst("Kadastrale maat", L(p.Tekst(perceel::KadastraleMaat, 40).trimmed()), K55);
            SchrijfLabelTekst("Datum vervreemding", L(JaarstukDatumTekst(p.Tekst(perceel::DatumVerkoop, 20).trimmed())), K55);
            // A parcel that was withdrawn and not sold has no price, so a zero price is left out
            // while the book value is written in any case.
            SchrijfLabelBedragNietNul("Verkoopprijs vervreemd perceel", K55, p.Int32(perceel::Verkoopprijs));
            SchrijfLabelBedrag("Boekwaarde vervreemd perceel", K55, p.Int32(perceel::Boekwaarde));
            VoegLegeRegelToe();
            LeegRegelBuffer();
        }
        // Shared first line of the next two questions, which differ only in their second line.
        const char* vervreemd = "Hebt u in dit boekjaar grond, erf of ondergrond van opstallen vervreemd/onttrokken,";
        Vraag(vervreemd, "waarvan u bij eigendomsverkrijging huurder of pachter was?", Ja(10));
        Vraag(vervreemd, "waarop vervangings-/herinvesteringsreserve is afgeboekt?", Ja(11));
        Vraag("Indien u grond hebt vervreemd, is de grond vervreemd ", "aan een agrariër?", Ja(28));
        Vraag("Indien u grond hebt vervreemd aan een agrariër, zijn in verband met deze",
              "vervreemding opstallen gesloopt?", Ja(30));
        LeegRegelBuffer();
    }

    // From here on the headings are written without a test; only amount lines that are zero drop
    // out.
    SchrijfVetKop("Balans onderneming met agrarische activiteiten: activa");
    SchrijfLabel2Waarden(QByteArray(), "Eind jaar", K55, "Begin jaar");
    SchrijfGroepKop(L("Immateriële vaste activa"), "Kosten");
    SchrijfLabel3BedragenNietNul("Productierechten", K43, Eerste(5), T(17032), T(17035));
    SchrijfGroepKop(L("Materiële vaste activa"), "Kosten");
    SchrijfLabel3BedragenNietNul("Dieren", K43, Eerste(17), T(17080), T(17083));
    SchrijfLabel3BedragenNietNul("Plant en pootgoed en boomopstanden", K43, Eerste(18), T(17086), T(17089));
    SchrijfLabel3BedragenNietNul("Overige activa landbouw", K43, Eerste(19), T(17092), T(17095));
    // The lines above already use all three columns for cost, closing and opening amount, so the
    // residual values get a small list of their own.
    SchrijfLabelWaarde(QByteArray(), " Restwaarde", K43);
    SchrijfLabelBedragNietNul("Dieren", K43, Tweede(17));
    SchrijfLabelBedragNietNul("Plant en pootgoed en boomopstanden", K43, Tweede(18));
    SchrijfLabelBedragNietNul("Overige activa landbouw", K43, Tweede(19));
    SchrijfGroepKop("Voorraden", QByteArray());
    SchrijfLabel2BedragenNietNul("Dieren", K55, T(17726), T(17729));
    SchrijfLabel2BedragenNietNul("Bloembollenkraam", K55, T(17732), T(17735));
    SchrijfLabel2BedragenNietNul("Champignons", K55, T(17738), T(17741));
    SchrijfLabel2BedragenNietNul("Veldinventaris", K55, T(17744), T(17747));
    SchrijfLabel2BedragenNietNul("Overige voorraad landbouw", K55, T(17750), T(17753));
    LeegRegelBuffer();

    SchrijfVetKop("Resultatenrekening onderneming met agrarische activiteiten");
    // The results have one amount column, at 55, where the balance above had a closing and an
    // opening column.
    SchrijfLabelWaarde(QByteArray(), "Dit jaar", K55);
    SchrijfGroepKop("Opbrengsten", QByteArray());
    SchrijfLabelBedragNietNul("Subsidie agrarisch natuurbeheer", K55, T(17340));
    SchrijfLabelBedragNietNul("Werk voor derden", K55, T(17346));
    SchrijfLabelBedragNietNul("Voergeld", K55, T(17352));
    SchrijfGroepKop("Afschrijvingen", QByteArray());
    SchrijfLabelBedragNietNul("Afschrijving productierechten", K55, T(17494));
    LeegRegelBuffer();
}

}  // namespace

void SchrijfVetKop(const QByteArray& tekst)
{
    VoegLegeRegelToe();
    // The title is padded to its width first and the bold codes are put around it, so the codes do
    // not count in the width.
    VoegRegelToe(ac::VetAan + MaakLinksVeld(tekst, K67) + ac::VetUit);
}

void SchrijfGroepKop(const QByteArray& titel, const QByteArray& kolomTitel)
{
    VoegLegeRegelToe();
    QByteArray regel = ac::VetAan + MaakLinksVeld(titel, 31) + ac::VetUit;
    // The title takes 31 positions and the gap 43 - 1 - 31 = 11, together 42. The column title
    // therefore starts at 43, above the first of three amounts.
    if (!kolomTitel.isEmpty()) regel += AfdrukSpaties(K43 - 1 - 31) + MaakRechtsVeld(kolomTitel, AfdrukStaat().Bedraglengte);
    VoegRegelToe(regel);
}

void DrukCodeSpecificatie(int rij, int layout, bool metTotaal, int filter)
{
    const std::vector<TJaarstukCode>& rijen = JaarstukRijen();
    // Row numbers start at 1, hence the subtraction when indexing. A number outside the table
    // prints nothing.
    if (rij < 1 || rij > static_cast<int>(rijen.size())) return;
    const TCode& code = rijen[static_cast<std::size_t>(rij - 1)].Code;
    // Boxes with a screen of their own are not printed as cards here, nor are codes for which
    // GeenOmschrevenKaarten holds.
    if (code.SchermNummer != jdt::GeenScherm || GeenOmschrevenKaarten(code.Code)) return;
    DrukCodeKaarten(code.Code, true, metTotaal, filter, layout, K55);
    // With cards printed, the flush comes first and the wipe has nothing left to drop. Without
    // cards, the wipe discards what is in the buffer.
    if (JaarstukStaatStaat().GedrukteKaarten > 0) LeegRegelBuffer();
    WisRegelBuffer();
}

void DrukStakingswinst(bool metKop)
{
    // Does not test whether there is anything to print; that is left to the caller.
    // DrukJaarstukVolledig looks at the cessation date, the input listing also at the total.
    BlokKop("Specificatie van de stakingswinst", metKop);
    SchrijfLabelBedragNietNul("Resultaat op onroerende zaken", K55, Eerste(71));
    SchrijfLabelBedragNietNul(L("Winst om immateriële activa"), K55, Eerste(72));
    SchrijfLabelBedragNietNul("Winst op overige activa", K55, Eerste(73));
    SchrijfLabelBedragNietNul("Vrijval oudedagsreserve", K55, Eerste(74));
    SchrijfLabelBedragNietNul("Vrijval overige fiscale reserves", K55, Eerste(75));
    SchrijfLabelBedragNietNul("Overig resultaat", K55, Eerste(76));
    SchrijfLabelBedragNietNul("Desinvesteringsbijtelling i.v.m. staken", K55, Eerste(77));
    SchrijfPlusStreep(K55);
    // The total is detail row 81 itself, not a sum of the lines, of which those at zero are left
    // out.
    SchrijfLabelBedragOfNihil("Stakingswinst", K55, Eerste(81));
    LeegRegelBuffer();
}

void DrukOnttrokkenPanden()
{
    // The same total as the test in the input listing. This version makes the check itself, while
    // DrukOnttrokkenPandenInvoer relies on its caller for it.
    if (T(17647) == 0) return;
    DrukPanden(Jaarstukdata().OnttrokkenPanden, "Onttrekking onroerende zaken", true, TPandSoort::Onttrokken);
}

void DrukOnttrokkenPandenInvoer()
{
    DrukPanden(Jaarstukdata().OnttrokkenPanden, "Onttrekking onroerende zaken", false, TPandSoort::OnttrokkenInvoer);
}

void DrukIngebrachtePanden(bool metKop)
{
    // The total that also answers the question about contributed property in the general section,
    // so the list appears only with a yes there.
    if (T(17640) == 0) return;
    DrukPanden(Jaarstukdata().IngebrachtePanden, "Inbreng onroerende zaken", metKop, TPandSoort::Ingebracht);
}

void DrukJaarstukVolledig()
{
    DrukOndernemingsgegevens();
    DrukAlgemeneGegevens();
    DrukVerzendBijzonderheden();

    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    const int breedte = AfdrukStaat().Bedraglengte;
    // The blank part is 54 wide, so the first title starts at 55 and the second one amount width
    // plus a space further, above the balance columns. The line is kept in shared state as well as
    // printed, so it must be set before the section starts.
    s.Kolomkopregel = LinksUitlijnen(QByteArray(), 54) + MaakRechtsVeld("Eind jaar", breedte) + ' ' +
                      MaakRechtsVeld("Begin jaar", breedte);
    if (JaarstukRijGevuld(21020)) {
        SchrijfHoofdKop("ACTIVA");
        VoegRegelToe(s.Kolomkopregel);
        DrukBalansActiva();
    }
    if (JaarstukRijGevuld(21021)) {
        SchrijfHoofdKop("PASSIVA");
        VoegRegelToe(s.Kolomkopregel);
        DrukBalansPassiva();
    }
    // Replaced before the results section, which has a single amount column.
    s.Kolomkopregel = LinksUitlijnen(QByteArray(), 54) + MaakRechtsVeld("Dit jaar", breedte);
    // One filled row is enough. A result of exactly 0 therefore still prints the section when
    // there was operating income.
    if (JaarstukRijGevuld(21022) || JaarstukRijGevuld(21012) || JaarstukRijGevuld(21042)) {
        SchrijfHoofdKop("RESULTATENREKENING");
        VoegRegelToe(s.Kolomkopregel);
        DrukWinstberekening();
    }
    DrukKapitaalSamenwerking();
    // DrukCode drops its buffer when no card was printed, so these calls need no test of their
    // own.
    DrukCode("023.00", 21);
    DrukCode("026.00", 3);
    DrukOnttrokkenPanden();
    DrukIngebrachtePanden(true);
    // The test stands here because DrukStakingswinst makes none.
    if (!Veld(34).isEmpty()) DrukStakingswinst(true);
    DrukCode("035.00", 3);
    DrukCode("038.00", 3);
    DrukCode("1000.00", 6);
    DrukBedrijfsgebouwen();
    DrukCode("1450.00", 6);
    DrukCode("1110.50", 35);
    // Adding the two other totals lets the specification appear when the closing provision is 0: 0
    // + 500 + 0 is still not zero. The cast on the first term makes the whole sum 64-bit.
    DrukMutatiesVoorziening(static_cast<int64_t>(T(17206)) + T(17672) + T(17673),
                            "Specificatie mutaties garantievoorziening", "1301.00");
    DrukMutatiesVoorziening(static_cast<int64_t>(T(17212)) + T(17674) + T(17675),
                            "Specificatie mutaties overige voorzieningen", "1306.00");
    DrukOmzetbelastingSpecificatie();
    DrukCode("2200.00", 6);
    DrukAgrarischeActiviteiten();
}
