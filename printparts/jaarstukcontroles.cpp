/*
 * Prints the input listing of the annual accounts, the checks on them and the VAT calculation for
 * the current enterprise. DrukJaarstukControles runs the listing first and the balance checks
 * after it, and the listing itself opens with the points of attention. Totals, statement rows and
 * VAT amounts are read ready-made from the accounts data and the link record; hardly anything is
 * added up here. Lines collect in a shared line buffer, and each block ends by flushing it, or by
 * wiping it when there was nothing to report.
 */
#include "printparts/jaarstukcontroles.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/belastingjaar.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "printparts/invoerkaarten.h"
#include "printparts/jaarstukvolledig.h"
#include "returndoc/ondernemingen.h"

#include <utility>

namespace {

// Print positions: lines with three amounts start at K43, with two at K55, and totals stand at
// K67.
constexpr int K43 = 43, K55 = 55, K67 = 67;

int32_t T(int item) { return JaarstukTotaal(item); }
int32_t Kolom(int rij, int kolom) { return Jaarstukdata().Post(rij, kolom); }
int32_t Btw(int offset) { return Jaarstukdata().Btw.Int32(offset); }
QString Jaar() { return Belastingjaar().JaarTekst; }
QByteArray L(const QString& tekst) { return AfdrukDataTekst(tekst); }

// Derived figure i of the current enterprise's link record; 0 without one.
int32_t Figuur(int i)
{
    TOndernemingen& lijst = Ondernemingen();
    // The index is tested before the enterprise is fetched, so the link record is touched only
    // when an enterprise is current.
    return lijst.HuidigeIndex() >= 0 ? lijst.HuidigeOnderneming().Link.Int32(ond::Figuur(i)) : 0;
}

// The boxes of the input listing that are not card boxes print their own block.
void DrukBijzondereJaarstukRubriek(int schermNummer)
{
    // DrukJaarstukInvoer hands this function to DrukDoosKaarten as a callback. A screen number
    // without a case prints nothing. The argument false makes the block use the code heading of
    // the box row instead of a main heading.
    switch (schermNummer) {
    case 179:  // withdrawn real estate
        if (T(17647) != 0) DrukOnttrokkenPandenInvoer();
        break;
    case 180:  // cessation profit
        // Either condition is enough: a filled cessation date in field 34 prints the block even
        // when the total in detail row 81 is 0.
        if (Jaarstukdata().Nom(81) != 0 || !Jaarstukdata().Veld(34).trimmed().isEmpty()) DrukStakingswinst(false);
        break;
    case 181:  // contributed real estate
        if (T(17640) != 0) DrukIngebrachtePanden(false);
        break;
    default: break;
    }
}

// The arguments eind and begin are column numbers, applied to the same three rows. The difference
// is row 21041 of the statement and is not computed from the two lines above it.
void DrukControle(const char* kop, int eind, int begin)
{
    SchrijfHoofdKop(kop);
    SchrijfLabel2Waarden(QByteArray(), "eind boekjr", K55, "beg.boekjr");
    SchrijfLabel2Bedragen("Totaal activa", K55, Kolom(21020, eind), Kolom(21020, begin));
    SchrijfLabel2Bedragen("Totaal passiva", K55, Kolom(21021, eind), Kolom(21021, begin));
    SchrijfMinStrepen2(K55, K67);
    SchrijfLabel2Bedragen("Verschil", K55, Kolom(21041, eind), Kolom(21041, begin));
    LeegRegelBuffer();
}

}  // namespace

void SchrijfCodeKop(const QString& titel) { DrukDoosKopRegel(titel, QByteArray()); }

void DrukJaarstukControles()
{
    // Small type is switched on before both listings and off again after them, so the two calls
    // belong around everything printed here.
    KleinLettertypeAan();
    AfdrukStaat().ValutatekenAfdrukken = false;
    DrukJaarstukInvoer();
    DrukBalanscontrole();
    KleinLettertypeUit();
}

void DrukJaarstukInvoer()
{
    AfdrukStaat().NulBlanco = false;
    DrukJaarstukAandachtspunten();
    for (const TJaarstukCode& rij : JaarstukRijen())
        DrukDoosKaarten(rij.Code, JaarstukGegevens().Kaarten, QStringLiteral("A"), &DrukBijzondereJaarstukRubriek,
                        QByteArray(), TVersmalling::KopHeel);
    if (Jaarstukdata().AgrarischZonderVraag) {
        SchrijfHoofdKop("Fout bij invullen agrarische onderneming");
        VoegRegelToe(" Niet gekozen voor agrarische onderneming (100.00) maar wel:");
        // Only codes marked as used are listed, so the user sees which boxes contradict the answer
        // in 100.00.
        for (const TAgrarischeCode& c : AgrarischeCodes())
            if (c.Gebruikt) VoegRegelToe("Ingevulde landbouwrubriek " + LinksUitlijnen(L(c.Code), 10));
    }
    // The reinvestment reserve in the balance must equal the book profits listed in box 1110.50.
    if (T(17697) != Kolom(21029, 3)) {
        // Both amounts are shown so the gap can be read off: a closing reserve of 5000 against
        // 4000 in book profits prints this block, while 5000 against 5000 prints nothing.
        SchrijfHoofdKop("Specificatie herinvesteringsreserve moet eindstand HIR tonen");
        SchrijfLabelBedrag("Eindstand herinvesteringsreserve in balans 1110.00", K55, Kolom(21029, 3));
        SchrijfLabelBedrag("Huidige stand boekwinst in specificatie 1110.50", K55, T(17697));
    }
    LeegRegelBuffer();
}

void DrukJaarstukAandachtspunten()
{
    // The heading is buffered before it is known whether anything follows; aantal decides at the
    // end whether it is printed.
    SchrijfHoofdKop("Aandachtspunten jaarstukken");
    int aantal = 0;
    // Figures above 0: a negative total of the statement line.
    static const std::pair<int, const char*> negatief[] = {
        {14, "immateriele vaste activa"},
        {36, "materiele vaste activa"},
        {46, "overige voorraden"},
        {15, "vorderingen en overlopende activa"},
        {16, "overige voorzieningen"},
        {40, "langlopende schulden"},
        {37, "omzet of overige opbrengsten"},
        {38, "subsidies "},
        {17, "boekwinst op activa"},
        {18, "afschrijvingen"},
        {39, "financiele baten (rente, dividend, vordering, kwijstchelding)"},
        {19, "buitengewone baten"},
        {20, "buitengewone lasten"},
        {21, "totaal"},
    };
    // The number in each pair is the figure read from the link record, and the order of the table
    // is the print order.
    for (const auto& [i, tekst] : negatief)
        if (Figuur(i) > 0) {
            VoegRegelToe(QByteArray("Negatief totaal bij:   ") + tekst);
            ++aantal;
        }
    // Figures of exactly 1: a check of the model that failed.
    static const std::pair<int, const char*> signalen[] = {
        {23, "Schuld omzetbelasting is niet gespecificeerd/gezien"},
        {24, "Vordering omzetbelasting is niet gespecificeerd/gezien"},
        {3, "Bedrijfsgebouwen in eigen gebruik ingevuld, maar geen bodemwaarde"},
        {4, "Bedrijfsgebouwen ter beschikking gesteld ingevuld, maar geen bodemwaarde"},
        {11, "Bedrijfsgebouwen zonder afschrijving ingevuld, maar geen aanschafwaarde"},
        {34, "Eindstand Herinvesteringsreserve wijkt af van de specificatie (boekwinst)"},
        {26, "Landbouwgegevens ingevuld in jaarstuk maar niet gekozen voor agrarische onderneming"},
        {8, "Geen tekst bij garantievoorziening"},
        {9, "Geen tekst bij overige voorzieningen"},
    };
    for (const auto& [i, tekst] : signalen)
        if (Figuur(i) == 1) {
            VoegRegelToe(tekst);
            ++aantal;
        }
    // Figure 22 holds one code, so at most one of these three messages appears and it adds one to
    // the count.
    switch (Figuur(22)) {
    case 1: VoegRegelToe("Datum staking niet ingevuld in jaarstuk"); break;
    case 2: VoegRegelToe("Datum staking ingevuld maar geen bedragen bij specificatie in jaarstuk"); break;
    case 3: VoegRegelToe("Bedrag ingevuld bij stakingsresultaat onroerende zaken, maar specificatie niet gemarkeerd met ja"); break;
    default: break;
    }
    if (Figuur(22) != 0) ++aantal;
    if (aantal == 0)
        WisRegelBuffer();
    else
        LeegRegelBuffer();
}

void DrukBalanscontrole()
{
    // Columns 1 and 4 are the commercial closing and opening amounts, 3 and 6 the fiscal ones.
    DrukControle("Controle Commercieel", 1, 4);
    DrukControle("Controle fiscaal", 3, 6);
}

void DrukBTWBerekening()
{
    // One non-zero amount out of these four prints the whole calculation, so a negative amount
    // counts as well.
    if (Btw(312) == 0 && Btw(336) == 0 && Btw(688) == 0 && Btw(692) == 0) return;
    const TJaarstukData& d = Jaarstukdata();
    SchrijfSubKop(L(QStringLiteral("BTW-Berekening ") + Jaar()));
    VoegLegeRegelToe();
    SchrijfLabel3Waarden(QByteArray(), "Percentage", K43, "Omzet", "BTW");
    const int breedte = AfdrukStaat().Bedraglengte;
    // Rows lie 16 bytes apart, with the turnover at 180 and the VAT 4 bytes further. Row 3, for
    // example, reads turnover at 212, VAT at 216, its description from field 15 and its rate from
    // index 2. A row is skipped on its turnover alone.
    for (int r = 1; r <= 8; ++r) {
        const int32_t omzet = Btw(180 + 16 * (r - 1));
        if (omzet == 0) continue;
        // Row 1 is described by field 13, row 2 by field 29, rows 3-8 by fields 15-20.
        const int veld = r == 1 ? 13 : r == 2 ? 29 : r + 12;
        // The rate the row's VAT was computed with (rates 0-7 of rows 1-8).
        const QByteArray tarief = L(RealNaarTekstKomma(0, 1, d.Tarief(r - 1)).trimmed() + u'%');
        // The label fills 42 positions, so the percentage field starts at 43, under its column
        // title.
        VoegRegelToe(LinksUitlijnen(L(d.Veld(veld).trimmed()), K43 - 1) + MaakRechtsVeld(tarief, breedte) + ' ' +
                     MaakBedragVeld(omzet) + ' ' + MaakBedragVeld(Btw(184 + 16 * (r - 1))));
    }
    SchrijfPlusStreep(K67);
    SchrijfLabelBedrag("Totaal af te dragen", K67, Btw(312));
    SchrijfLabelBedrag(L(QStringLiteral("Betaald aan voorbelasting ") + Jaar()), K67, Btw(336));
    SchrijfMinStreep(K67);
    // Without a small-business reduction these lines drop out and the balance to pay follows the
    // rule directly.
    if (Btw(368) != 0) {
        SchrijfLabelBedrag("Verschil", K67, Btw(352));
        SchrijfLabelBedrag("Vermindering wegens kleineondernemersregeling", K67, Btw(368));
        if (Btw(480) != 0) SchrijfLabelBedrag("Niet over ", 25, Btw(480));
        SchrijfMinStreep(K67);
    }
    SchrijfLabelBedrag("Saldo te betalen", K67, Btw(384));
    VoegLegeRegelToe();

    const QString periode = d.Veld(7).trimmed();
    // Keeps the name of the last period printed for the balance post below: "4e kwartaal" or
    // "December". It stays empty with an annual return.
    QString laatste;
    if (periode == QLatin1String("j")) {
        SchrijfLabelBedrag(L(QStringLiteral("Reeds aangeven over ") + Jaar() + QStringLiteral(" (jaaraangifte)")), K67,
                           Btw(700));
    } else {
        SchrijfHoofdKop(L(QStringLiteral("Reeds aangegeven over ") + Jaar()));
        static const char* const kwartalen[] = {"1e kwartaal", "2e kwartaal", "3e kwartaal", "4e kwartaal"};
        static const char* const maanden[] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                              "Juli",    "Augustus", "September", "Oktober", "November", "December"};
        // Anything other than "j" or "k" in field 7, an empty field included, is treated as
        // monthly returns.
        const bool kwartaal = periode == QLatin1String("k");
        const int aantal = kwartaal ? 4 : 12;
        for (int k = 1; k <= aantal; ++k) {
            laatste = QString::fromLatin1(kwartaal ? kwartalen[k - 1] : maanden[k - 1]);
            // Quarters and months share the same slots from 508 on: the fourth quarter is at 556
            // and December at 684.
            SchrijfLabelBedrag(L(laatste), K55, Btw(508 + 16 * (k - 1)));
        }
        SchrijfPlusStreep(K55);
        // The stored total of the returns, the same amount the annual branch prints on its one
        // line.
        SchrijfBedragOpKolom(K67, Btw(700));
    }
    SchrijfMinStreep(K67);
    SchrijfLabelBedrag("Suppletie", K67, Btw(400));
    SchrijfTotaalStreep(K67);

    SchrijfHoofdKop("Balanspost");
    SchrijfLabelBedrag("Suppletie", K55, Btw(400));
    SchrijfLabelBedrag(L(QStringLiteral("Nog te betalen ") + laatste), K55, Btw(416));
    SchrijfLabelBedragNietNul("Overig nog te betalen", K55, Btw(432));
    SchrijfPlusStreep(K55);
    // The stored balance amount at 464, not a sum made here of the lines above it.
    SchrijfBedragOpKolom(K55, Btw(464));
    SchrijfTotaalStreep(K55);
    LeegRegelBuffer();
}
