/*
 * Writes the gifts section from amounts that were calculated beforehand: items are read by
 * section, block and number, and no gift amounts are added up here. SchrijfGiften decides whether
 * there is something to print, writes periodic gifts, ordinary gifts and the partner's share, then
 * hands over to the per-period table and the lists of entered gifts. The lists lean on shared
 * state: VerzamelSpecificaties fills the rows and column totals that SpecificatieRegels and
 * KolomTotaal give back, so one collection must be read out before the next starts.
 */
#include "printparts/giften.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

#include <initializer_list>

namespace {

constexpr int kLimiet = 99;
// Above this cultural increase the tax office's systems compute otherwise.
constexpr int kGrensVerhogingCultuur = 1250;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }
// Section 1 reads the joint block, other sections the person's own block. Applying it again to its
// own result changes nothing, so SchrijfGiftenLijst may receive a block that was already
// converted.
int BlokVan(int s, int p) { return s == 1 ? rv::Samen : p; }

// Tells the callers how many amount lines are filled, so that a total is printed only below two or
// more of them.
int TelNietNul(std::initializer_list<int64_t> waarden)
{
    int n = 0;
    for (int64_t w : waarden) n += w != 0 ? 1 : 0;
    return n;
}

void SchrijfVerhogingNoot(int64_t verhoging)
{
    // The limit itself still passes: an increase of 1250 prints nothing, 1251 prints both lines.
    if (verhoging <= kGrensVerhogingCultuur) return;
    VoegRegelToe("_(o.b.v. brief staatssecretaris 21 juni 2022 hoger dan EUR " +
                 QByteArray::number(kGrensVerhogingCultuur) + ")");
    VoegRegelToe("_N.B. Systemen Belastingdienst kunnen dit nog niet aan --> aanslag zal afwijken");
}

// The parameter is already a percentage (1 for 1 %).
QByteArray ProcentZonderDecimalen(long double procent)
{
    return T(RealNaarTekstPunten(0, 0, procent).trimmed());
}

// Works towards the right: the gifts and the threshold stand in column 3, side information on the
// maximum in column 2, and the deductible result in column 4 below the periodic gifts.
void SchrijfGewoneGiften(int f, int q)
{
    const auto I = [f, q](int item) -> int64_t { return Item(f, q, item); };
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    if (I(367) > 0) {
        SchrijfLabelBedrag("Gewone giften aan culturele instellingen", k3, I(367));
        SchrijfLabelBedrag("Verhoging aftrek gewone giften culturele instellingen ", k3, I(372));
        SchrijfVerhogingNoot(I(372));
    }
    SchrijfLabelBedragNietNul("Gewone giften aan SBBI-instellingen", k3, I(368));
    SchrijfLabelBedragNietNul("Gewone giften, geen culturele of SBBI-instellingen ", k3, I(369));
    // The increase counts as a line of its own: 200 of cultural gifts with an increase of 50 gives
    // two filled lines and so a total, while a single other gift of 200 gives none.
    if (TelNietNul({I(367), I(372), I(369), I(368)}) > 1) {
        SchrijfPlusStreep(k3);
        SchrijfLabelBedrag("Totaal aftrekbare gewone giften", k3, I(390));
    }
    if (I(390) > 0) {
        QByteArray label = "Drempel giften " + ProcentZonderDecimalen(DrempelpercentageGiften()) + "% van " +
                           MaakValutaBedragVeld(8, I(420));
        // The addition depends on the threshold being equal to the minimum, not on a new
        // calculation of the percentage.
        if (I(388) == MinimumDrempelGiften()) label += " (minimaal " + MaakValutaBedragVeld(4, MinimumDrempelGiften()) + ")";
        SchrijfLabelBedrag(label, k3, I(388));
        SchrijfMinStreep(k3);
        // The deduction is lower than what is left after the threshold, so the maximum was at
        // work. With 900 left and a deduction of 700, the 900 and the maximum are shown before the
        // 700; when both are equal these lines would add nothing.
        if (I(375) < I(389)) {
            SchrijfLabelBedrag("Aftrekbaar na toepassing drempel", k3, I(389));
            SchrijfLabelBedrag("Maximaal " + ProcentZonderDecimalen(MaximumpercentageGiften()) + "% van inkomen", k2,
                               I(373));
            SchrijfLabelBedragNietNul("Inclusief verhoging cultuurgiften", k2, I(372));
        }
        SchrijfLabelBedrag("Aftrekbaar bedrag gewone giften", k4, I(375));
    }
    // With one kind of gift the amount already stands in column 4, so the sum is needed only when
    // periodic and ordinary gifts are both present.
    if (I(391) != 0 && I(390) != 0) {
        SchrijfPlusStreep(k4);
        SchrijfLabelBedrag("Aftrekbaar bedrag giften", k4, I(392));
    }
}

// The periodic gifts of a box: description, transaction number and RSIN,
// marked when there is no TIN and the RSIN fails the 11-test.
void SchrijfPeriodiekeLijst(const char* code, const char* kop, const char* voetnoot, int q)
{
    const int n = VerzamelSpecificaties(q, 0, 136, QString::fromLatin1(code), kLimiet, srmodus::Fout, false, QString(),
                                        MBiljetKaartSoort(q));
    // Leaving before the heading keeps a box without entries from printing an empty table.
    if (n <= 0) return;
    const int k4 = K(4);
    bool gemarkeerd = false;
    SchrijfHoofdKop(kop);
    VoegRegelToe(MaakLinksVeld("Omschrijving", 35) + MaakLinksVeld("Transactienr", 16) + "RSIN");
    for (int i = 1; i <= n; ++i) {
        const TSpecRegel& r = SpecificatieRegels().Regel(i);
        // A filled TIN takes the place of the RSIN check, so such a row is not marked whatever its
        // RSIN is.
        const bool fout = r.T(4).isEmpty() && !IsGeldigElfproefNummer(r.T(3));
        gemarkeerd = gemarkeerd || fout;
        // The widths 35 and 16 must stay equal to those of the heading line above, or the columns
        // shift.
        SchrijfLabelBedrag(MaakLinksVeld(T(r.T(1)), 35) + MaakLinksVeld(T(r.T(2)), 16) + T(r.T(3)) + (fout ? " *" : ""),
                           k4, r.B(3));
        if (!r.T(4).isEmpty()) VoegRegelToe(AfdrukSpaties(35) + "TIN " + T(r.T(4)));
    }
    if (n > 1) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, KolomTotaal(3));
    }
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
    if (gemarkeerd) VoegRegelToe(voetnoot);
    LeegRegelBuffer();
}

}  // namespace

void SchrijfPeriodeKop()
{
    const int k2 = K(2);
    SchrijfLabel3Waarden("", "Nederlandse", k2, "Buitenl.", "Jaar-");
    SchrijfLabel3Waarden("", "periode", k2, "periode", "totaal");
}

// Block b = 1, for example, takes its three amounts from blocks 5, 9 and 1, in the order of the
// headings of SchrijfPeriodeKop.
void SchrijfPeriodeRegel(const QByteArray& label, int s, int b, int item)
{
    SchrijfLabel3BedragenNietNul(label, K(2), Item(s, b + 4, item), Item(s, b + 8, item), Item(s, b, item));
}

// Keeps a result of zero visible when there was something to calculate, such as ordinary gifts
// that the threshold takes away entirely.
void SchrijfPeriodeRegelAls(const QByteArray& label, int s, int b, int toetsItem, int item)
{
    if (Item(s, b, toetsItem) == 0) return;
    SchrijfLabel3Bedragen(label, K(2), Item(s, b + 4, item), Item(s, b + 8, item), Item(s, b, item));
}

void SchrijfGiften(int s, int p)
{
    const int q = BlokVan(s, p);
    // Section 2 explains the calculation with the figures of section 0. Its own figures serve for
    // the test on item 392 below and for the closing amount over the Dutch period.
    const int f = s == 2 ? 0 : s;
    const bool specificatie = AfdrukSoort() == 1;
    // Returning here also skips the lists at the end, so a person without a deduction gets no part
    // of the section in these cases.
    if ((s == 2 || specificatie) && Item(s, p, 392) == 0) return;
    if (specificatie && s == 2 && MBiljet(p)) return;
    const auto I = [f, q](int item) -> int64_t { return Item(f, q, item); };
    if (I(394) == 0) return;
    const int ander = AnderePersoon(p);
    // Only section 1 starts from joint amounts. There a joint 1000 with 400 for the partner is
    // followed by the person's own 600, which is read from its item and not subtracted here.
    const bool partner = s == 1 && Item(f, ander, 392) != 0;
    const int k4 = K(4);

    SchrijfSectieKop("Giften");
    if (I(365) > 0) {
        SchrijfLabelBedrag("Periodieke giften aan culturele instellingen", k4, I(365));
        SchrijfLabelBedrag("Verhoging aftrek periodieke giften culturele instellingen", k4, I(371));
        SchrijfVerhogingNoot(I(371));
    }
    SchrijfLabelBedragNietNul("Periodieke giften aan niet-culturele instellingen", k4, I(366));
    if (TelNietNul({I(365), I(371), I(366)}) > 1) {
        SchrijfPlusStreep(k4);
        SchrijfLabelBedrag("Totaal aftrekbare periodieke giften", k4, I(391));
    }
    // Print kind 1 leaves out ordinary gifts that yield no deduction; other kinds still show how
    // the threshold consumed them.
    if (!specificatie || I(375) != 0) SchrijfGewoneGiften(f, q);
    if (partner) {
        SchrijfLabelBedrag("Deel partner", k4, Item(f, ander, 392));
        SchrijfMinStreep(k4);
        SchrijfLabelBedragOfNihil("Aftrek giften", k4, Item(f, p, 392));
    }
    // Gets the person and not q, because the M-form test needs a person; the block is derived
    // again from the section.
    SchrijfGiftenPerPeriode(f, p);
    if (WijktAfInMVariant(p, s, 392)) {
        VoegRegelToe("Over Nederlandse periode:");
        SchrijfLabelBedrag("Aftrekbaar bedrag", k4, Item(s, p, 392));
    }
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
    // The buffer must be emptied before the lists, which build and empty blocks of their own.
    LeegRegelBuffer();
    SchrijfGiftenLijst(s, q);
}

void SchrijfGiftenPerPeriode(int s, int p)
{
    if (!MBiljet(p)) return;
    const int b = BlokVan(s, p);
    const auto I = [s, b](int item) -> int64_t { return Item(s, b, item); };
    const int k2 = K(2);
    const auto regel = [s, b](const char* label, int item) { SchrijfPeriodeRegel(label, s, b, item); };
    LeegRegelBuffer();
    SchrijfSectieKop("Berekening aftrek giften per periode");
    SchrijfPeriodeKop();
    regel("Periodiek aan culturele instellingen", 365);
    regel("Verhoging", 371);
    regel("Andere periodieke giften", 366);
    // The stripes depend on the same item as the total below them, since that line disappears when
    // its three amounts are zero.
    SchrijfPlusStrepen3Als(k2, I(391) != 0);
    regel("Periodieke giften", 391);
    VoegLegeRegelToe();
    regel("Gewone giften aan culturele instellingen", 367);
    regel("Verhoging", 372);
    regel("Giften aan SBBI's", 368);
    regel("Andere gewone giften", 369);
    SchrijfPlusStrepen3Als(k2, I(390) != 0);
    regel("Gewone giften", 390);
    regel("Niet-aftrekbaar bedrag", 393);
    SchrijfMinStrepen3Als(k2, I(390) != 0);
    // Tests the ordinary gifts (390) instead of the deduction (375), so the line under the stripes
    // is there even when the deduction is zero.
    SchrijfPeriodeRegelAls("Aftrek gewone giften", s, b, 390, 375);
    if (I(391) != 0 && I(390) != 0) {
        VoegLegeRegelToe();
        regel("Periodieke giften", 391);
        SchrijfPeriodeRegelAls("Aftrek gewone giften", s, b, 390, 375);
        SchrijfPlusStrepen3(K(2), K(3), K(4));
        regel("Aftrek giften", 392);
    }
}

void SchrijfGiftenLijst(int s, int blok)
{
    const int q = BlokVan(s, blok);
    const bool specificatie = AfdrukSoort() == 1;
    // The comparison with 1 must come before MBiljet, which uses the block as an index into the
    // M-form flags.
    if (specificatie && s == 2 && blok <= 1 && MBiljet(blok)) return;
    SchrijfPeriodiekeLijst("1470.00", "Periodieke giften aan culturele instellingen", "* = onjuist RSIN/TIN", q);
    SchrijfPeriodiekeLijst("1470.50", "Overige periodieke giften", "* = onjuist RSIN", q);
    if (specificatie && Item(s, q, 375) == 0) return;

    // One collection serves the three lists below: a row has an amount column for each kind of
    // gift, and the loop picks one column at a time.
    const int n = VerzamelSpecificaties(q, 0, 128, QStringLiteral("1471.00"), kLimiet, srmodus::Fout, false, QString(),
                                        MBiljetKaartSoort(q));
    const int k4 = K(4);
    static constexpr struct {
        int kolom;
        const char* kop;
    } kLijsten[] = {{3, "Gewone giften aan culturele instellingen"},
                    {4, "Gewone giften aan SBBI-instellingen"},
                    {5, "Overige gewone giften"}};
    for (const auto& l : kLijsten) {
        if (KolomTotaal(l.kolom) <= 0) continue;
        SchrijfHoofdKop(l.kop);
        int regels = 0;
        for (int i = 1; i <= n; ++i) {
            const TSpecRegel& r = SpecificatieRegels().Regel(i);
            // A row with amounts in two columns appears in both lists, each time with the amount
            // of that column.
            if (r.B(l.kolom) == 0) continue;
            SchrijfLabelBedrag(T(r.T(1)), k4, r.B(l.kolom));
            ++regels;
        }
        // Counts printed rows, not collected ones: of three rows with two in column 3 and one in
        // column 5, only the first list gets a total.
        if (regels > 1) {
            SchrijfPlusStreep(k4);
            SchrijfBedragOpKolom(k4, KolomTotaal(l.kolom));
        }
        if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
        LeegRegelBuffer();
    }
}
