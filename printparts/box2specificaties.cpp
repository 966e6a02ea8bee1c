/*
 * Prints one person's box-2 sections: how the income is built up, the shareholdings, the dealings
 * with the own company, the income allocated between partners and the earlier losses. The amounts
 * come from the calculation's items, totals, input variables and tables, so the calculation must
 * have run first; apart from a few sums and differences nothing is worked out here. Each section
 * starts with a test for something to show, adds its lines to the shared line buffer at the
 * columns of the current print state, and ends by emptying that buffer.
 */
#include "printparts/box2specificaties.h"

#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/box3.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/verliesverrekening.h"
#include "foundation/extended80.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

namespace {

// The position is looked up at each call, so it follows the print state of that moment. n must be
// an existing column: the cast turns a negative n into a huge index.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }

// Expects a filled record; the caller tests that and empties the buffer. Amounts 1 to 5 are the
// acquisition, the value at 1/1 and 31/12, and the debt at 1/1 and 31/12, the same numbering the
// table of all companies uses.
void SchrijfAandeelhouding(const ib::TRecordBytes& h)
{
    const int k2 = K(2), k3 = K(3);
    SchrijfLabelTekst(T(h.Tekst(lr::Vennootschap, lr::VennootschapLengte)),
                      T(h.Tekst(lr::PercentageTekst, lr::PercentageTekstLengte)), k2);
    const QString soort = h.Tekst(lr::SoortAandelen, lr::SoortLengte);
    const QString bezit = h.Tekst(lr::SoortBezit, lr::SoortLengte);
    if (!soort.isEmpty() || !bezit.isEmpty()) SchrijfLabelTekst(T(soort), T(bezit), k2);
    // The typed nominal value of the shares against the company's total.
    const QString nominaal = h.Tekst(lr::PercentageIngevoerd, lr::PercentageIngevoerdLengte);
    QByteArray waarde;
    if (!nominaal.isEmpty())
        waarde = "= " + T(nominaal.left(11)) + "  van " +
                 T(RealNaarTekstKomma(4, 2, ib::LeesExtended(h.Data() + lr::PercentageTweede)));
    // The cut at 25 characters includes the 16 of the label and its space, which leaves 9 for the
    // number of shares.
    SchrijfLabelTekst(T(("Aantal aandelen " + h.Tekst(lr::AantalAandelen, lr::AantalAandelenLengte)).left(25)), waarde,
                      k2);
    const auto bedrag = [&h](int nr) -> int64_t { return h.Int32(lr::AandeelBedragOffset(nr)); };
    if (bedrag(1) + bedrag(2) + bedrag(3) + bedrag(4) + bedrag(5) != 0) {
        SchrijfLabel3Waarden("", "Verkrijging", k2, "Waarde 1/1", "31/12");
        SchrijfLabel3Bedragen("Waarde van het aanmerkelijk belang", k2, bedrag(1), bedrag(2), bedrag(3));
        // Starting at column 3 puts the two debts under "Waarde 1/1" and "31/12" of the
        // three-column heading; column 2 belongs to the acquisition.
        if (bedrag(4) + bedrag(5) != 0)
            SchrijfLabel2Bedragen("Schuld i.v.m. aankoop aandelen", k3, bedrag(4), bedrag(5));
    }
}

}  // namespace

// Section 1 is the state after the transfer between partners, section 0 the state before it. The
// build-up therefore starts from the benefit in section 0, and the difference between the sections
// is the transferred part. With 20000 before and 15000 after, the transfer line shows -5000; the
// partner who goes from 0 to 5000 gets no build-up, just the transfer line with 5000.
void SchrijfAanmerkelijkBelang(int s, int p)
{
    const int64_t d = Item(s == 1 ? 0 : s, p, 193);
    const bool overdracht = s == 1 && Item(1, p, 193) != Item(0, p, 193);
    if (d == 0 && !overdracht) return;
    const auto I = [s, p](int item) -> int64_t { return Item(s, p, item); };
    const int k4 = K(4);
    SchrijfSubKop("Inkomen uit aanmerkelijk belang");
    SchrijfSectieKop("Voordelen uit aanmerkelijk belang");
    if (d != 0) {
        SchrijfLabelBedragNietNul("Reguliere voordelen uit aanmerkelijk belang", k4, I(187));
        SchrijfLabelBedragNietNul("Aftrekbare kosten bij reguliere voordelen", k4, -I(188));
        SchrijfLabelBedragNietNul("Vervreemdingsvoordelen", k4, I(192));
        SchrijfPlusStreep(k4);
        // The subtotal before the transfer prints without a label under the rule. Without a
        // transfer the next labelled amount closes the sum, so printing it here too would show it
        // twice.
        if (overdracht) SchrijfBedragOpKolom(k4, Item(0, p, 193));
    }
    if (overdracht) {
        SchrijfLabelBedrag("Overgedragen deel van/naar partner", k4, Item(1, p, 193) - Item(0, p, 193));
        if (d != 0)
            SchrijfPlusStreep(k4);
        else
            VoegLegeRegelToe();
    }
    // This step and the next print when their deductions are filled. Each ends with a minus rule
    // whose outcome is the first amount of whatever follows: item 435 when the next step prints,
    // otherwise item 439.
    if (I(442) != 0) {
        SchrijfLabelBedrag("Voordeel uit aanmerkelijk belang", k4, I(193));
        SchrijfLabelBedrag("Restant persoonsgebonden aftrek", k4, I(442));
        SchrijfMinStreep(k4);
    }
    if (I(195) + I(525) != 0) {
        SchrijfLabelBedrag("Inkomen uit aanmerkelijk belang", k4, I(435));
        SchrijfLabelBedragNietNul("Vrijgesteld inkomen", k4, I(525));
        SchrijfLabelBedragNietNul("Te verrekenen verliezen uit aanmerkelijk belang", k4, I(195));
        SchrijfMinStreep(k4);
    }
    SchrijfLabelBedragOfNihil("Box 2: uw belastbaar inkomen uit aanmerkelijk belang", k4, I(439));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

// Total 1264 decides whether the section prints at all; after that each row's own filled mark
// decides. The blank line goes before every filled row but the first, so empty rows in between
// leave no gaps.
void SchrijfAandelenAB(int p, bool partner)
{
    if (cTotS(p, 1264) == 0) return;
    SchrijfSectieKop(partner ? "Aandelen aanmerkelijk belang van uw fiscale partner" : "Aandelen aanmerkelijk belang");
    bool eerste = true;
    for (int rij = 1; rij <= la::Rijen; ++rij) {
        const ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(p, rij);
        if (h.Byte(lr::AandeelGevuld) != 0) {
            if (!eerste) VoegLegeRegelToe();
            eerste = false;
            SchrijfAandeelhouding(h);
        }
        // Emptying per row keeps the lines of one shareholding together as a block, separate from
        // the next.
        LeegRegelBuffer();
    }
}

void SchrijfAandelenABTabel(int p)
{
    if (cTotS(p, 1264) == 0) return;
    // Four amounts have to fit where other tables have three, so the first column starts 12
    // positions before column 2, at the cost of room for the name.
    const int k1 = K(2) - 12, k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Aandelen aanmerkelijk belang");
    SchrijfLabel4Waarden("Naam", "Waarde 1/1", k1, "31/12", "Schuld 1/1", "31/12");
    int aantal = 0;
    for (int rij = 1; rij <= la::Rijen; ++rij) {
        const ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(p, rij);
        if (h.Byte(lr::AandeelGevuld) == 0) continue;
        ++aantal;
        // A name too long for the space before the first amount is split at a space: the first
        // part gets a line of its own and the rest stands beside the amounts.
        const TTekstSplitsing naam = SplitsTekstOpSpatie(h.Tekst(lr::Vennootschap, lr::VennootschapLengte), k1);
        if (naam.gesplitst) VoegRegelToe(T(naam.eerste));
        const auto bedrag = [&h](int nr) -> int64_t { return h.Int32(lr::AandeelBedragOffset(nr)); };
        SchrijfLabel4Bedragen(T(naam.rest), k1, bedrag(2), bedrag(3), bedrag(4), bedrag(5));
    }
    // One line holds the rules under all four columns.
    if (aantal > 1) {
        SchrijfPlusStrepen4(k1, k2, k3, k4);
        // The totals are input variables 6748 to 6751 and not a sum of the printed rows. Their
        // order must stay that of amounts 2 to 5 above.
        SchrijfLabel4Bedragen({}, k1, In(p, 6748), In(p, 6749), In(p, 6750), In(p, 6751));
    }
    SchrijfTotaalStrepen4(k1, k2, k3, k4);
    LeegRegelBuffer();
}

// Two independent blocks. The income block comes before the return on empty debts, so a person
// with income but no debts still gets it; for the partner it is left out.
void SchrijfTerBeschikkingEigenBV(int p, bool partner)
{
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    if (!partner && Item(0, p, 97) != 0) {
        SchrijfHoofdKop("Ter beschikking gesteld aan eigen BV");
        SchrijfLabelBedrag("Inkomsten uit ter beschikkingstelling", k2, Item(0, p, 97));
        LeegRegelBuffer();
    }
    if (In(p, 6761) + In(p, 6762) == 0) return;
    const auto C = [p](int code) -> int64_t { return cTotS(p, code); };
    SchrijfHoofdKop(partner ? "Schulden van uw fiscale partner aan eigen BV" : "Schulden aan eigen BV");
    SchrijfLabel3Waarden("", "Bet.rente", k2, "01/01", "31/12");
    int regels = 0;
    // Skips a row with three zeros and counts the printed ones, because the sum line is needed
    // from two rows on.
    const auto regel = [&regels, k2](const char* label, int64_t a, int64_t b, int64_t c) {
        if (a == 0 && b == 0 && c == 0) return;
        SchrijfLabel3Bedragen(label, k2, a, b, c);
        ++regels;
    };
    regel("Hypotheekschuld eigen woning", In(p, 6752), In(p, 6753), In(p, 6754));
    regel("Onroerende zaken in Nederland", C(1532), C(1533), C(1534));
    regel("Onroerende zaken in buitenland", C(1535), C(1536), C(1537));
    regel("Overige bezittingen", C(1538), C(1539), C(1540));
    regel("Andere schulden", C(1411), C(1412), C(1413));
    if (regels > 1) {
        SchrijfPlusStrepen3(k2, k3, k4);
        // Totals 1541 to 1543 do not include the mortgage debt, which is kept in input variables
        // 6752 to 6754, so it is added here to make the sum match the rows.
        SchrijfLabel3Bedragen("", k2, C(1541) + In(p, 6752), C(1542) + In(p, 6753), C(1543) + In(p, 6754));
    }
    SchrijfTotaalStrepen3(k2, k3, k4);
    LeegRegelBuffer();
}

void SchrijfBalansTerBeschikking(int p)
{
    const auto C = [p](int code) -> int64_t { return cTotS(p, code); };
    if (C(1526) + C(1527) + C(1528) + C(1529) == 0) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfHoofdKop("Balans i.v.m. ter beschikking stellen van vermogen");
    SchrijfLabel2Bedragen("Onroerende zaken", k3, C(1524), C(1525));
    SchrijfLabel2Bedragen("Overige bezittingen", k3, C(1522), C(1523));
    SchrijfPlusStrepen2(k3, k4);
    SchrijfLabel2Bedragen("Activa", k3, C(1526), C(1527));
    VoegLegeRegelToe();
    SchrijfLabel2Bedragen("Vermogen", k3, C(1528), C(1529));
    SchrijfLabel2Bedragen("Schulden", k3, C(1530), C(1531));
    SchrijfPlusStrepen2(k3, k4);
    // Both sides close with totals 1526 and 1527. Capital and debts are not added up here; that
    // they come to this amount rests on the calculation.
    SchrijfLabel2Bedragen("Passiva", k3, C(1526), C(1527));
    VoegLegeRegelToe();
    LeegRegelBuffer();
}

void SchrijfToerekeningBox2Elders(int pb)
{
    // The high bit of the byte is a mark and not part of the person: 0x81 gives person 1. Unmasked
    // it would index far beyond the persons.
    const int p = pb & 0x7F;
    if (RekenToestand().Berekeningsvariant[p] != 1 || !Box3Toestand().Box2Herverdeeld) return;
    const int k4 = K(4);
    SchrijfHoofdKop("Toerekening box 2 elders belast");
    VoegRegelToe("In verband met verdeling van het inkomen van box 2");
    SchrijfLabelBedragOfNihil("Toegerekend inkomen", k4, Item(1, p, 556));
    SchrijfLabelBedragOfNihil("Toegerekende bronbelasting", k4, Item(1, p, 542));
    LeegRegelBuffer();
}

void SchrijfVerliezenAB(int p)
{
    if (In(p, 6744) == 0) return;
    // Rows 0..7 hold the losses of 2012..2019, oldest first; the years of
    // each and the last year it can be set off are the calculation's.
    const ib::TRecordBytes& tabel = AangifteTabellen().VerliesRecAB;
    const int k2 = K(2);
    SchrijfSectieKop("Verliezen aanmerkelijk belang");
    SchrijfLabel3Waarden("", "Verlies", k2, "Verrekend", "Resteert");
    for (int rij = 0; rij < 8; ++rij) {
        const int64_t verlies = TAangifteTabellen::VerliesWaarde(tabel, p, rij, at::VerliesKolomBedrag);
        // A year without a loss is left out, but the row number keeps counting, since it also
        // selects the matching entry of the loss years.
        if (verlies <= 0) continue;
        const TVerliesjaar& jaar = Verliesjaren()[static_cast<std::size_t>(rij)];
        SchrijfLabel3Bedragen(QByteArray::number(jaar.Jaar) + " = verrekenbaar tot " + QByteArray::number(jaar.VerrekenbaarTot), k2,
                              verlies, TAangifteTabellen::VerliesWaarde(tabel, p, rij, at::VerliesKolomVerrekend),
                              TAangifteTabellen::VerliesWaarde(tabel, p, rij, at::VerliesKolomRestant));
    }
    // "j" and "w" each have their own sentence; another answer, also an empty one, prints nothing.
    const QString aflopend = PersoonAntwoord(p, pantw::Jn_aflopendAb);
    if (aflopend == u"j") {
        VoegLegeRegelToe();
        VoegRegelToe("Er is sprake van een aflopend aanmerkelijk belang.");
    } else if (aflopend == u"w") {
        VoegLegeRegelToe();
        VoegRegelToe("Er is sprake van een aflopend aanmerkelijk belang (wachtjaar).");
    }
    LeegRegelBuffer();
}
