/*
 * Prints the profit from an enterprise and the specifications that go with it.
 * SchrijfWinstUitOnderneming leads the amount at column 4 from the balance of the capital
 * comparison through the fiscal corrections and the deductions to the taxable profit, and then
 * adds the shares per enterprise. The other public routines are separate specifications that test
 * for themselves whether there is anything to print. Lines gather in a shared buffer; counts of
 * its lines tell whether a step added anything, and a block too long for the page gets the last
 * amount carried over before the flush.
 */
#include "printparts/winstspecificaties.h"

#include "calc/winstoverdracht.h"
#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/datums.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "printparts/winstposten.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// The columns come from the print state at the moment of the call, so they follow the layout in
// force. The cast would turn a negative number into a huge index, so callers pass fixed column
// numbers.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
// A label of this file (UTF-8 source) as print text.
QByteArray T(const char* tekst) { return AfdrukDataTekst(QString::fromUtf8(tekst)); }
// Returns 64 bits, so negating an input or adding two of them below can't overflow.
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }
int64_t Code(int p, int code) { return cTotS(p, code); }
// Calculation items of the profit are read from section 0.
int64_t Post(int p, int item) { return Item(0, p, item); }
int RegelAantal() { return AfdrukStaat().RegelAantal; }

// When the block no longer fits the page, it opens on the next page with an
// empty line and the carried line before its first line.
void DraagRegelOverAlsNodig(const char* label, int64_t bedrag)
{
    // Has to run before the buffer is flushed, as it works on the lines still in it.
    if (RegelAantal() <= PassendeRegels()) return;
    VoegLegeRegelToe();
    SchrijfLabelBedrag(T(label), K(4), bedrag);
    // Each call moves the last line to the front, so two calls restore the order. Lines A, B,
    // empty, carried become carried, A, B, empty and then empty, carried, A, B.
    HaalLaatsteRegelVoor();
    HaalLaatsteRegelVoor();
}

void SchrijfKapitaalsvergelijking(int p)
{
    // The profit is found from two sums: end capital plus withdrawals, less start capital plus
    // deposits. With 50,000 + 20,000 and 40,000 + 5,000 the column 4 amounts are 70,000 and
    // 45,000, and the balance is 25,000. The sums are read and not computed here.
    if (In(p, 6254) == 0 && In(p, 6368) == 0 && In(p, 6369) == 0) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfHoofdKop(T("Kapitaalsvergelijking"));
    SchrijfLabelBedragOfNihil(T("Ondernemingsvermogen aan het einde van het boekjaar"), k3, In(p, 6366));
    SchrijfLabelBedragOfNihil(T("Privé-onttrekkingen"), k3, In(p, 6370));
    SchrijfPlusStreep(k3);
    SchrijfLabelBedragOfNihil(T("Totaal eindvermogen en privé-onttrekkingen"), k4, In(p, 6368));
    SchrijfLabelBedragOfNihil(T("Ondernemingsvermogen aan het begin van het boekjaar"), k3, In(p, 6367));
    SchrijfLabelBedragOfNihil(T("Privé-stortingen"), k3, Code(p, 1235));
    SchrijfPlusStreep(k3);
    SchrijfLabelBedragOfNihil(T("Totaal beginvermogen en privé-stortingen"), k4, In(p, 6369));
    SchrijfMinStreep(k4);
    SchrijfLabelBedragOfNihil(T("Saldo fiscale winstberekening"), k4, In(p, 6244));
    LeegRegelBuffer();
}

void SchrijfFiscaleCorrecties(int p)
{
    const int k3 = K(3), k4 = K(4);
    // The number of lines before the corrections. The end of the routine compares against it to
    // learn whether any of the tests below printed something.
    const int eersteMerk = RegelAantal();
    if (In(p, 6446) != 0 || In(p, 6439) != 0) {
        SchrijfLabelBedragNietNul(T("Bijtelling maximumverliesbepaling vorig jaar"), k4, -In(p, 6439));
        SchrijfLabelBedragNietNul(T("Bijtelling maximumverliesbepaling dit jaar"), k4, In(p, 6446));
    }
    int64_t som = 0;
    // Absolute values keep opposite corrections from cancelling: 300 and -300 add up to 600, so
    // the heading still prints.
    for (int n : {6255, 6256, 6460, 6253, 6259}) som += std::llabs(In(p, n));
    if (som != 0) SchrijfHoofdKop(T("Fiscale correcties"));
    if (In(p, 6255) != 0) {
        SchrijfLabelBedragNietNul(T("Bosbouwvrijstelling/Landbouwvrijstelling"), k3, Code(p, 1416));
        SchrijfLabelBedragNietNul(T("Kwijtscheldingswinst"), k3, Code(p, 1418));
        SchrijfLabelBedragNietNul(T("Overige vrijstellingen"), k3, Code(p, 1420));
        SchrijfPlusStreep(k3);
        // The exemptions are stored as a positive total and lower the profit, hence the minus
        // sign; the parts above it print unsigned as an explanation.
        SchrijfLabelBedrag(T("Objectieve vrijstellingen"), k4, -In(p, 6255));
    }
    if (In(p, 6256) != 0) {
        const int64_t kosten = Code(p, 1421), boeten = Code(p, 1056), beloning = In(p, 6117);
        // Each comparison counts as 0 or 1. Costs of 400 alone go straight to column 4; costs of
        // 400 with fines of 100 go to column 3 and get a total line at column 4.
        const int gevuld = (kosten != 0) + (boeten != 0) + (beloning != 0);
        // One item stands in the total column; two or three get a sub-total.
        const int kolom = gevuld == 1 ? k4 : k3;
        SchrijfLabelBedragNietNul(T("Niet-aftrekbare kosten van de onderneming"), kolom, kosten);
        SchrijfLabelBedragNietNul(T("Van aftrek uitgesloten boeten"), kolom, boeten);
        SchrijfLabelBedragNietNul(T("Niet-aftrekbare arbeidsbeloning fiscale partner"), kolom, beloning);
        if (gevuld != 1) {
            SchrijfPlusStreep(k3);
            SchrijfLabelBedrag(T("Niet-aftrekbare kosten"), k4, In(p, 6256));
        }
    }
    if (In(p, 6460) + In(p, 6459) != 0) {
        SchrijfLabelBedrag(T("Omrekening winst uit zeescheepvaart uit jaarstuk "), k3, In(p, 6459));
        SchrijfLabelBedrag(T("Winst uit zeescheepvaart naar tonnage"), k3, Code(p, 1423));
        SchrijfMinStreep(k3);
        SchrijfLabelBedrag(T("Verschil "), k4, -In(p, 6460));
    }
    // The breakdown needs a disinvestment. With an investment deduction alone the line for the
    // investment schemes below says enough.
    if (In(p, 6252) != 0) {
        SchrijfLabelBedragOfNihil(T("Investeringsaftrek"), k3, In(p, 6249));
        SchrijfLabelBedragNietNul(T("Desinvesteringsbijtelling"), k3, -In(p, 6252));
        SchrijfPlusStreep(k3);
    }
    SchrijfLabelBedragNietNul(T("Investeringsregelingen"), k4, -In(p, 6253));
    SchrijfLabelBedragNietNul(T("Wijziging toelaatbare reserves"), k4, In(p, 6259));
    // Without corrections the fiscal profit would repeat the balance printed above, so the closing
    // line appears only when lines were added.
    if (RegelAantal() > eersteMerk) {
        SchrijfPlusStreep(k4);
        SchrijfLabelBedragOfNihil(T("Fiscale winst uit onderneming"), k4, In(p, 6266));
        // The balance is the amount these corrections start from, so that is what a new page has
        // to open with.
        DraagRegelOverAlsNodig("Saldo fiscale winstberekening", In(p, 6244));
        LeegRegelBuffer();
    }
}

void SchrijfOndernemersaftrek(int p)
{
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    // The profit from co-entitlement is taken out before the entrepreneur's deduction and added
    // again by SchrijfMKBWinstvrijstelling. Both routines read the same code total, and a change
    // in one needs the matching change in the other.
    const int64_t medegerechtigd = Code(p, 1037);
    if (medegerechtigd != 0) {
        SchrijfLabelBedrag(T("Winst uit medegerechtigdheid"), k4, medegerechtigd);
        SchrijfMinStreep(k4);
        const bool aftrek = In(p, 6269) != 0 || In(p, 6059) != 0;
        // Without a deduction to follow, the remainder prints without a label.
        SchrijfLabelBedrag(aftrek ? T("Winst t.b.v. ondernemersaftrek") : QByteArray(), k4, In(p, 6056));
    }
    if (In(p, 6269) == 0 && In(p, 6059) == 0) return;
    SchrijfHoofdKop(T("Ondernemersaftrek"));
    SchrijfLabelBedragNietNul(T("Zelfstandigenaftrek"), k3, In(p, 6059));
    SchrijfLabelBedragNietNul(T("Startersaftrek "), k3, In(p, 6060));
    SchrijfLabelBedragNietNul(T("Niet-gerealiseerde zelfstandigenaftrek "), k3, -In(p, 6064));
    SchrijfLabelBedragNietNul(T("In aanmerking te nemen aftrek vorig jaar"), k3, In(p, 6093));
    // The carry-forward of the self-employed deduction: the year in the
    // first value of a row, the amount in the sixth.
    const ib::TRecordBytes& tabel = AangifteTabellen().NietGerZA;
    // Nine rows, of which the first has its own label. They stand at column 2, outside the sum at
    // column 3, so a carried amount doesn't count in this year's deduction.
    for (int rij = 0; rij < 9; ++rij) {
        const int32_t jaar = TAangifteTabellen::VerliesWaarde(tabel, p, rij, 0);
        const int32_t bedrag = TAangifteTabellen::VerliesWaarde(tabel, p, rij, 5);
        const char* label = rij == 0 ? "Onverrekenbare zelfstandigenaftrek " : "Nog onverrekende zelfstandigenaftrek ";
        SchrijfLabelBedragNietNul(T(label) + QByteArray::number(jaar), k2, bedrag);
    }
    SchrijfLabelBedragNietNul(T("Aftrek speur- en ontwikkelingswerk"), k3, Post(p, 25));
    SchrijfLabelBedragNietNul(T("Meewerkaftrek"), k3, Post(p, 26));
    SchrijfLabelBedragNietNul(T("Startersaftrek bij arbeidsongeschiktheid"), k3, In(p, 6606));
    SchrijfLabelBedragNietNul(T("Stakingsaftrek"), k3, Post(p, 28));
    SchrijfPlusStreep(k3);
    SchrijfLabelBedrag(T("Ondernemersaftrek"), k4, In(p, 6269));
    SchrijfMinStreep(k4);
    // This bare sub-total is what the exemption is taken from, so it prints only if
    // SchrijfMKBWinstvrijstelling has an exemption to print next.
    if (In(p, 6608) != 0) SchrijfBedragOpKolom(k4, In(p, 6607));
}

void SchrijfMKBWinstvrijstelling(int p)
{
    const int k4 = K(4);
    if (In(p, 6608) != 0) {
        SchrijfLabelBedrag(T("MKB-winstvrijstelling (14%)"), k4, In(p, 6608));
        SchrijfMinStreep(k4);
    }
    const int64_t medegerechtigd = Code(p, 1037);
    if (medegerechtigd != 0) {
        // The sub-total before the co-entitlement is added back: 30,000 less an exemption of 4,200
        // gives 25,800, and 8,000 of co-entitlement then leads to 33,800. Without an exemption it
        // is input 6607 itself.
        SchrijfBedragOpKolom(k4, In(p, 6607) - In(p, 6608));
        SchrijfLabelBedrag(T("Winst uit medegerechtigdheid"), k4, medegerechtigd);
        SchrijfPlusStreep(k4);
    }
}

// Puts the row's no-closing-rule list back when it ends.
struct TRijLijstHerstel {
    // A reference to the row in the shared table, so the row must outlive this object. The old
    // list is a copy taken before the change.
    TCode& rij;
    QString oud;
    ~TRijLijstHerstel() { rij.KolommenZonderTotaal = oud; }
};

}  // namespace

void SchrijfWinstUitOnderneming(int p)
{
    if (!HeeftWinstposten(p)) return;
    SchrijfSubKop(T("Winst uit onderneming"));
    SchrijfKapitaalsvergelijking(p);
    SchrijfFiscaleCorrecties(p);

    // Taken after the corrections, so that the comparison further down sees just the lines of the
    // deductions.
    const int tweedeMerk = RegelAantal();
    if (In(p, 6269) != 0 || In(p, 6059) != 0 || In(p, 6608) != 0) {
        SchrijfOndernemersaftrek(p);
        SchrijfMKBWinstvrijstelling(p);
    }
    // Has to be taken before the taxable profit is written, or that line would count as a
    // deduction.
    const int derdeMerk = RegelAantal();
    SchrijfLabelBedragOfNihil(T("Belastbare winst uit onderneming"), K(4), Post(p, 11));
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(K(4));
    if (derdeMerk > tweedeMerk) {
        // Here the fiscal profit is carried, because the deductions on the new page are taken from
        // that amount.
        DraagRegelOverAlsNodig("Fiscale winst uit onderneming", In(p, 6266));
        LeegRegelBuffer();
    }
    LeegRegelBuffer();
    SchrijfAandeelOndernemingen(p);
}

void SchrijfAandeelOndernemingen(int p)
{
    // The table is meant for a person with more than one share; for a single enterprise the
    // capital comparison already shows these amounts.
    if (In(p, 6708) <= 1) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfHoofdKop(T("Aandeel in vermogen en resultaat van onderneming(en)"));
    SchrijfLabel3Waarden(T("Naam onderneming"), T("Verm. 31/12"), k2, T("Verm. 1/1"), T("Resultaat"));
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        if (!HeeftJaarstuk(o)) continue;
        const bool eenEigenaar = o.Link.Int32(ond::OffOndernemingSoort) == 1;
        // An enterprise prints for its own owner. Owner 2 passes for either person unless the kind
        // is 1: with kind 1 and owner 2 the row is skipped for both.
        if (o.Eigenaar() != p && (eenEigenaar || o.Eigenaar() != 2)) continue;
        // The last argument of the capital share picks the date, 1 for the end and 0 for the start
        // of the year, in the order of the headings.
        SchrijfLabel3Bedragen(AfdrukDataTekst(o.Naam()), k2, OndernemingKapitaalAandeel(o, p, 1),
                              OndernemingKapitaalAandeel(o, p, 0), OndernemingWinstaandeel(o, p, 0));
    }
    SchrijfPlusStrepen3(k2, k3, k4);
    // The totals are inputs and not sums of the rows, so a skipped enterprise doesn't change them.
    SchrijfLabel3Bedragen(QByteArray(), k2, In(p, 6366), In(p, 6367), In(p, 6374));
    LeegRegelBuffer();
}

void SchrijfPriveOnttrekkingen(int afdrukSoort, int p)
{
    const int64_t auto1 = In(p, 6114), auto2 = Code(p, 1021), wonen = Code(p, 1192), contant = Code(p, 1236),
                  natura = Code(p, 1242), grond = In(p, 6414), anders = Code(p, 1245);
    int gevuld = 0;
    // Counts the components that are not zero; a true comparison adds 1. A new component has to be
    // added here as well as to the lines below.
    for (int64_t w : {auto1, auto2, wonen, anders, contant, natura, grond}) gevuld += w != 0;
    // A single component stands only in the capital comparison.
    if (gevuld < 2) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfHoofdKop(T("Privé-onttrekkingen"));
    SchrijfLabelBedragNietNul(T("Privé-voordeel wegens auto onderneming"), k3, auto1);
    SchrijfLabelBedragNietNul(T("Overig privé-voordeel auto onderneming"), k3, auto2);
    SchrijfLabelBedragNietNul(T("Bijtelling wegens wonen in bedrijfspand"), k3, wonen);
    SchrijfLabelBedragNietNul(T("Privé-onttrekkingen in contanten"), k3, contant);
    SchrijfLabelBedragNietNul(T("Privé-onttrekkingen in natura/goederen"), k3, natura);
    SchrijfLabelBedragNietNul(T("Privé-onttrekkingen in grond"), k3, grond);
    SchrijfLabelBedragNietNul(T("Andere privé-onttrekkingen"), k3, anders);
    SchrijfPlusStreep(k3);
    // The same input 6370 stands in the capital comparison as one line, so this specification must
    // end on it.
    SchrijfBedragOpKolom(k4, In(p, 6370));
    if (afdrukSoort == 2) SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

void SchrijfBuitenlandseResultaten(int afdrukSoort, int p)
{
    if (In(p, 6167) == 0) return;
    const QByteArray titel = T("Specificatie buitenlandse resultaten IB-winst");
    // In print kind 2 the section opens with a sub-heading and an empty line, otherwise with a
    // main heading.
    if (afdrukSoort == 2) {
        SchrijfSubKop(titel);
        VoegLegeRegelToe();
    } else {
        SchrijfHoofdKop(titel);
    }
    const int k4 = K(4);
    // The question takes two lines and the answer stands on the second. Only "j" gets here, so the
    // printed answer can be fixed; any other answer leaves the question out.
    if (PersoonAntwoord(p, pantw::janeeAftrekEldersWinst) == QStringLiteral("j")) {
        VoegRegelToe(T("Verzoekt u om de buitenlandse belasting over dit boekjaar genoten "));
        SchrijfLabelTekst(T("dividenden, interrest en royalties af te trekken?"), JaNeeTekst(true), k4);
    }
    if (PersoonAntwoord(p, pantw::janeeAfziengezamenlijk) == QStringLiteral("j")) {
        VoegRegelToe(T("Ziet u af van de gezamenlijke methode voor verrekening"));
        SchrijfLabelTekst(T("van buitenlandse bronbelasting?"), JaNeeTekst(true), k4);
    }
    SchrijfRubriekenReeks(afdrukSoort, p, QStringLiteral("0992.00"), QStringLiteral("0992.00"));
    // The cards of one box are printed in two passes, since seven columns are split over them. The
    // pass with four columns starts 12 positions further left than the one with three.
    SchrijfRubriekKaarten(afdrukSoort, p, QStringLiteral("0996.00"), K(2) - 12, PersoonLetters(p),
                          QStringLiteral("4567"));
    SchrijfRubriekKaarten(afdrukSoort, p, QStringLiteral("0996.00"), K(2), PersoonLetters(p), QStringLiteral("123"));
    LeegRegelBuffer();
}

void SchrijfArbeidsbeloningPartner(int p)
{
    // Looked up before the heading is written, so a missing code leaves no empty section behind.
    const int index = ZoekCodeIndex(QStringLiteral("0935.00"));
    if (index <= 0) return;
    SchrijfSectieKop(T("In winst verwerkte arbeidsbeloning fiscale partner"));
    // Must be a reference: the table is printed from this row, and the temporary change has to
    // reach it.
    TCode& rij = Doostabel().Regel(index);
    {
        // No closing rule under amount column 3 here; the row's list is
        // restored afterwards, also when the table fails.
        const TRijLijstHerstel herstel{rij, rij.KolommenZonderTotaal};
        // Comes after the guard has copied the old list. The inner block ends right after the
        // table, so the row is restored before anything else prints.
        rij.KolommenZonderTotaal = QStringLiteral("3");
        DrukKaartTabel(rij, PersoonLetters(p), kt::Totalen | kt::Kop | kt::KopAlsMeerKolommen, K(3), QString());
    }
    LeegRegelBuffer();
}

void SchrijfMaximumverliesMedegerechtigde(int p)
{
    // The same two inputs that bring the co-entitlement lines into the fiscal corrections. There
    // 6439 is negated; here both print with their stored sign.
    if (In(p, 6439) == 0 && In(p, 6446) == 0) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfHoofdKop(T("Maximumverliesbepaling medegerechtigde"));
    SchrijfLabelBedrag(T("Winst uit medegerechtigdheid dit jaar voor maximumverliesbepaling"), k4, In(p, 6438));
    SchrijfLabelBedrag(T("Bijtelling maximumverliesverrekening vorig jaar"), k4, In(p, 6439));
    // Two calculations at column 2 each lead to a sum at column 3: the test balances and the test
    // capital. The addition for this year at column 4 follows from these.
    SchrijfLabelBedrag(T("Toetssaldo voorgaande jaren"), k2, In(p, 6440));
    SchrijfLabelBedrag(T("Toetssaldo dit jaar"), k2, In(p, 6447));
    SchrijfPlusStreep(k2);
    SchrijfLabelBedrag(T("Som toetssaldo voorgaand en dit jaar"), k3, In(p, 6441));
    SchrijfLabelBedrag(T("Toetsvermogen eind vorig jaar"), k2, In(p, 6442));
    SchrijfLabelBedrag(T("Stortingen dit jaar"), k2, In(p, 6443));
    SchrijfLabelBedrag(T("Onttrekkingen dit jaar"), k2, In(p, 6444));
    SchrijfPlusStreep(k2);
    SchrijfLabelBedrag(T("Toetsvermogen eind dit jaar"), k3, In(p, 6445));
    SchrijfPlusStreep(k3);
    SchrijfLabelBedrag(T("Bijtelling maximumverliesverrekening dit jaar"), k4, In(p, 6446));
    LeegRegelBuffer();
}

void SchrijfOnttrekkingGrond(int p)
{
    if (Code(p, 1207) == 0) return;
    // The person's land rows as the relation-row step leaves them:
    // municipality, cadastral section and number, the date of purchase or
    // disposal, sale price, book value and the cessation profit it computed;
    // the used mark at the end.
    constexpr int kGemeente = 0, kSectie = 41, kDatum = 123, kTekstLengte = 40, kDatumLengte = 20;
    // Byte offsets within a row, to be kept equal to the layout the filling step uses. The amounts
    // are 32-bit values, so the book value follows the sale price directly at 172.
    constexpr int kVerkoopprijs = 168, kBoekwaarde = 172, kStakingswinst = 184;
    const int k2 = K(2);
    SchrijfHoofdKop(T("Onttrekking door overbrenging grond naar privé"));
    // Rows are numbered from 1 up to and including the last one. Rows without the used mark are
    // passed over, so gaps between used rows do no harm.
    for (int r = 1; r <= inv::LandRijen; ++r) {
        const TLandRij& g = Investeringsregister().LandRij(p, r);
        if (g.Byte(inv::OffLandGebruikt) == 0) continue;
        SchrijfLabelTekst(T("Kadastrale gegevens gemeente"), AfdrukDataTekst(g.Tekst(kGemeente, kTekstLengte)), k2);
        SchrijfLabelTekst(T("Kadastrale gegevens sectie en nummer"), AfdrukDataTekst(g.Tekst(kSectie, kTekstLengte)),
                          k2);
        SchrijfLabelTekst(T("Datum aankoop of vervreemding"),
                          AfdrukDataTekst(DatumMetScheidingsteken(g.Tekst(kDatum, kDatumLengte), u'-')), k2);
        SchrijfLabelBedrag(T("Verkoopprijs"), k2, g.Int32(kVerkoopprijs));
        SchrijfLabelBedrag(T("Boekwaarde vervreemd perceel"), k2, g.Int32(kBoekwaarde));
        // The price and the book value print for each used row, the cessation profit only when
        // there is one.
        SchrijfLabelBedragNietNul(T("Stakingwinst"), k2, g.Int32(kStakingswinst));
        VoegLegeRegelToe();
        // Flushed per plot, so a plot's lines form one block; the heading goes out with the first
        // plot.
        LeegRegelBuffer();
    }
}
