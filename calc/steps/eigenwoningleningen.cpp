/*
 * Turns the loan and shareholding rows of both persons into inputs, code totals and items, and
 * starts the own-home and box-2 calculations on them. Each row is normalised in place, checked and
 * added to totals that are rebuilt on every run, so repeating a step does not count a row twice. A
 * row memory lets unchanged rows skip the checks, though their amounts are still added. Posting
 * reads these totals and must therefore follow the row checks. OptimaliseerTotAanslaggrens stands
 * apart: it starts from results already calculated and writes a division request as input.
 */
#include "calc/steps/eigenwoningleningen.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/landen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/rijgeheugen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/box2verrekening.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "foundation/adressen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <cstring>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::TRecordBytes;

namespace {

constexpr int kAntwoordBijleenregeling = 12027;
// The position matters in BoekABPosten: the first two answers set items 292 and 295, the third
// decides between items 194 and 195.
constexpr int kAntwoordenAB[3] = {12115, 12116, 12117};
// The row of the loss tables of earlier years that holds the loss of 2020.
constexpr int kRijVerlies2020 = 8;

// A zero byte gives an empty string, so an unset letter can be tested with isEmpty and matches
// none of the letter codes.
QString Teken(const TRecordBytes& r, int offset)
{
    const uint8_t c = r.Byte(offset);
    return c == 0 ? QString() : QString(QChar(static_cast<char16_t>(c)));
}

// "ddmmyyyy" as yyyymmdd for comparing; 0 when not a date.
int DatumGetal(const QString& d)
{
    // Only the length and the digits are tested, not the calendar: 31022021 gives 20210231.
    // Callers must treat 0 as unreadable, and it sorts before every real date.
    if (d.size() != 8) return 0;
    bool ok = false;
    const int dag = d.left(2).toInt(&ok);
    if (!ok) return 0;
    const int maand = d.mid(2, 2).toInt(&ok);
    if (!ok) return 0;
    const int jaar = d.mid(4, 4).toInt(&ok);
    if (!ok) return 0;
    return jaar * 10000 + maand * 100 + dag;
}

long double LeesExtended(const TRecordBytes& r, int offset)
{
    // The stored value takes ten bytes while a long double may be wider, so the remainder is
    // zeroed first. Copying by memcpy also allows for offsets that are not aligned.
    long double x = 0;
    static_assert(sizeof(long double) >= 10);
    std::memcpy(&x, r.Data() + offset, 10);
    return x;
}

void ZetExtended(TRecordBytes& r, int offset, long double x)
{
    r.ZetInt32(offset, 0);  // checks the field lies in the record
    std::memcpy(r.Data() + offset, &x, 10);
}

int32_t BegrensAantal(int32_t& aantal)
{
    // An empty table still counts as one row. The row loops below run over all la::Rijen rows and
    // do not depend on this count.
    aantal = std::clamp(aantal, 1, la::Rijen);
    return aantal;
}

}  // namespace

// ---------------------------------------------------------------------------
// Own home
// ---------------------------------------------------------------------------

void BerekenPosten171tot174()
{
    // The answer is read from the declarant only and stored in the joint block.
    Item(1, 2, 173) = PersoonAntwoordWaarde(0, kAntwoordBijleenregeling) == QStringLiteral("j") ? 1 : 0;
    for (int p = 0; p <= 1; ++p) {
        // Input 6604 is a year, so this code total is not a sum of money.
        Codetotaal(p, 1160) = ChkSom({Invoer(p, 6604), Invoer(p, 6461), Invoer(p, 6458)});
        Item(0, p, 171) = Invoer(p, 6458);
        Item(0, p, 172) = Invoer(p, 6461);
        Item(0, p, 174) = Invoer(p, 6604);
    }
    // The reserve calculation reads these three items, so they have to be in place before it is
    // called.
    for (int n : {171, 172, 174}) KopieerPersonenNaarSecties(n);
    BerekenEigenwoningreserve();
}

namespace {

// Step 2 of the row check: the amounts of a normalised loan row added to the
// person's totals.
void TelLeningOp(const TRecordBytes& r, int p)
{
    // Expects a row whose negative amounts have already been set to zero; otherwise they would
    // lower the totals.
    auto bedrag = [&r](int nr) { return r.Int32(lr::BedragOffset(nr)); };
    Invoer(p, 6194) = ChkAdd(Invoer(p, 6194), bedrag(6));
    Invoer(p, 6196) = ChkAdd(Invoer(p, 6196), bedrag(7));
    Invoer(p, 6165) = ChkAdd(Invoer(p, 6165), bedrag(4));
    Invoer(p, 6168) = ChkAdd(Invoer(p, 6168), bedrag(3));
    // A loan from the own company is counted here in addition to the general totals above, so
    // inputs 6752 to 6754 are a part of those and must not be added to them.
    if (r.Byte(lr::BijEigenBv) == 'j') {
        Invoer(p, 6752) = ChkAdd(Invoer(p, 6752), bedrag(7));
        Invoer(p, 6753) = ChkAdd(Invoer(p, 6753), bedrag(4));
        Invoer(p, 6754) = ChkAdd(Invoer(p, 6754), bedrag(3));
    }
}

// Checks and normalises one loan row of person p; with `optellen` its
// amounts are added to the person's totals on the way. True for a filled row.
bool ControleerLeningRij(TRecordBytes& r, int p, bool optellen)
{
    auto tekst = [&r](int offset, int lengte) { return r.Tekst(offset, lengte); };
    // Both helpers read the record anew at each call, so the steps after the first see the
    // normalised values and not the typed ones.
    auto bedrag = [&r](int nr) { return r.Int32(lr::BedragOffset(nr)); };

    // 1. Normal forms.
    QString valuta = tekst(lr::Valuta, lr::CodeLengte).toUpper().left(3);
    if (valuta.isEmpty()) valuta = QStringLiteral("EUR");
    r.ZetTekst(lr::Valuta, lr::CodeLengte, valuta);
    const QString land = NormaliseerLandCode(tekst(lr::Land, lr::CodeLengte));
    r.ZetTekst(lr::Land, lr::CodeLengte, land);
    // Negative amounts become zero before anything is added up, which also means that the sums
    // below cannot cancel out to zero.
    for (int nr = 1; nr <= 7; ++nr) r.ZetInt32(lr::BedragOffset(nr), std::max(0, bedrag(nr)));
    r.ZetInt32(lr::Persoon, p);

    // 2. Totals.
    if (optellen) TelLeningOp(r, p);

    // 3. Filled.
    const QString omschrijving = tekst(lr::Omschrijving, lr::OmschrijvingLengte);
    const QString naam = tekst(lr::Naam, lr::NaamLengte);
    const QString adres = tekst(lr::Adres, lr::AdresLengte);
    const QString plaats = tekst(lr::Plaats, lr::PlaatsLengte);
    const QString bsn = tekst(lr::Bsn, lr::BsnLengte);
    const QString tin = tekst(lr::Tin, lr::TinLengte);
    // Amount 7 is not among these, so a row holding only that amount needs one of the texts to
    // count as filled.
    const bool heeftBedrag = ChkSom({bedrag(6), bedrag(4), bedrag(3), bedrag(1), bedrag(2), bedrag(5)}) != 0;
    const bool isGevuld = heeftBedrag || !(omschrijving + naam + adres + plaats + bsn + tin).isEmpty();
    r.ZetByte(lr::Gevuld, isGevuld ? 1 : 0);

    // 4. The period of the loan.
    const int begin = DatumGetal(tekst(lr::Begindatum, lr::DatumLengte));
    const int einde = DatumGetal(tekst(lr::Einddatum, lr::DatumLengte));
    QString periode;
    if (!tekst(lr::Begindatum, lr::DatumLengte).isEmpty()) {
        // An unreadable start date is 0 and also gets this remark. The end date is tested
        // afterwards and its remark replaces this one. A loan from 01052015 to 01052045 compares
        // as 20150501 and 20450501 and passes without a remark.
        if (begin < 20130101) periode = QStringLiteral("Na 2012");
        if (tekst(lr::Einddatum, lr::DatumLengte).isEmpty())
            periode = QStringLiteral("Einddatum?");
        else if (einde < begin || einde < 20210101 || begin > 20220101)
            periode = QStringLiteral("Datums?");
    } else {
        periode = QStringLiteral("Startdatum");
    }
    r.ZetTekst(lr::Periode, lr::PeriodeLengte, periode);

    // 5. Remarks on an interest row; each later test overrides an earlier one.
    const bool renterij = ChkAdd(bedrag(7), bedrag(6)) > 0;
    r.ZetByte(lr::Renterij, renterij ? 1 : 0);
    // Starts empty, so a row that no longer has interest loses the remark of an earlier check.
    QString status;
    if (renterij) {
        if (Teken(r, lr::Leningvorm).isEmpty()) status = QStringLiteral("Kies de vorm (annuitair enz.)");
        if (omschrijving.isEmpty() || naam.isEmpty() || adres.isEmpty() || plaats.isEmpty())
            status = QStringLiteral("Vul in: Omschrijving, naam adres woonplaats");
        // A foreign lender is identified by a TIN; otherwise the number and the postcode are
        // tested. An empty country follows the Dutch branch.
        if (!land.isEmpty() && land != QStringLiteral("NLD")) {
            if (tin.isEmpty()) status = QStringLiteral("Vul TIN in");
            else if (tin.size() > 20) status = QStringLiteral("TIN maximaal 20 cijfers");
        } else {
            // The lender's own number, a BSN or an RSIN: the eleven test of
            // those numbers, the last digit weighted -1 (not the bank-account
            // test). The loan number is never touched.
            const QString genormaliseerd = NormaliseerBSN(bsn);
            r.ZetTekst(lr::Bsn, lr::BsnLengte, genormaliseerd);
            if (!IsGeldigElfproefNummer(genormaliseerd)) status = QStringLiteral("Incorrect BSN/RSIN");
            if (!IsGeldigePostcode(tekst(lr::Postcode, lr::PostcodeLengte))) status = QStringLiteral("Postcode fout");
        }
        // A row without a country is a Dutch lender (above).
        QString landcode = land;
        if (!LandCodeGeldig(landcode, true, true, true))
            status = QStringLiteral("Foutieve landcode");
        else if (!landcode.isEmpty())
            r.ZetTekst(lr::AfgeleideValuta, lr::CodeLengte, ValutaBijLandCode(landcode));
        // Being the last test, an unknown currency hides every other remark. A user who corrects
        // it may then see the next one.
        if (!ValutaCodeGeldig(valuta)) status = QStringLiteral("Onbekende valutacode");
    }
    r.ZetTekst(lr::Status, lr::StatusLengte, status);

    // 6. The check result.
    int32_t controle = 0;
    // The period remark counts as well: an interest row with an empty status but "Einddatum?" as
    // its period gives -1. Rows without interest stay at 0 whatever their dates are.
    if (renterij) controle = status.isEmpty() && periode.isEmpty() ? 1 : -1;
    r.ZetInt32(lr::Controle, controle);
    return isGevuld;
}

TRijGeheugen& GecontroleerdeLeningen()
{
    // One memory for both persons, with a slot per row. It is a function-local static, so it lasts
    // from one recalculation to the next.
    static TRijGeheugen geheugen(2 * la::Rijen);
    return geheugen;
}

}  // namespace

void ControleerLeningen(int p)
{
    TLeningenEnAandelen& tabel = LeningenEnAandelen();
    BegrensAantal(tabel.AantalLeningen[p]);
    // The rows add to these inputs one by one, so they must start at zero or each run would add to
    // the last.
    for (int invoer : {6194, 6196, 6165, 6168, 6752, 6753, 6754}) Invoer(p, invoer) = 0;
    int32_t gevuld = 0;

    TRijGeheugen& geheugen = GecontroleerdeLeningen();
    for (int rij = 1; rij <= la::Rijen; ++rij) {
        TRecordBytes& r = tabel.Lening(p, rij);
        // Rows count from 1 and slots from 0. The declarant has slots 0 to la::Rijen - 1 and the
        // partner's first row has slot la::Rijen.
        const int slot = p * la::Rijen + rij - 1;
        if (geheugen.Ongewijzigd(slot, r)) {
            // Checked before and not changed since: only its amounts count.
            TelLeningOp(r, p);
            if (r.Byte(lr::Gevuld) != 0) ++gevuld;
            continue;
        }
        if (ControleerLeningRij(r, p, true)) ++gevuld;
        // The check handed over here works on a copy with adding switched off, as the amounts of
        // this row are already in the totals.
        geheugen.Onthoud(slot, r, [p](TRecordBytes& kopie) { ControleerLeningRij(kopie, p, false); });
    }
    Codetotaal(p, 1174) = gevuld;
    Invoer(p, 6762) = ChkSom({Invoer(p, 6752), Invoer(p, 6753), Invoer(p, 6754)});
}

void BoekEigenWoningPosten()
{
    const TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        // Without an M form the whole amount goes to input 6195. With one, input 6197 is held
        // between 0 and input 6196 and 6195 gets the rest: 1000 with 300 leaves 700, and 1000 with
        // 1200 is cut to 1000 and leaves 0.
        Invoer(p, 6195) = Invoer(p, 6196);
        if (t.IsMBiljet[p]) {
            Invoer(p, 6197) = std::min(std::max(0, Invoer(p, 6197)), Invoer(p, 6196));
            Invoer(p, 6195) = ChkSub(Invoer(p, 6196), Invoer(p, 6197));
        }
    }
    BoekInvoerInItemMetTotaal(826, 6194, 6004);
    BoekInvoerInItemMetTotaal(831, 6195, 6197);
    BoekInvoerInItem(838, 6165, 6004);
    BoekInvoerInItem(839, 6168, 6004);
}

void BerekenEigenWoningStap()
{
    // The loans must be checked before posting, since BoekEigenWoningPosten reads their totals,
    // and posting must precede BerekenEigenWoning, which uses items 826 and 831.
    BerekenPosten171tot174();
    for (int p = 0; p <= 1; ++p) {
        // This input is passed as the last argument of several postings, so it is cleared before
        // they run.
        Invoer(p, 6004) = 0;
        ControleerLeningen(p);
    }
    BoekEigenWoningPosten();
    ZetAlgemeenItem(139, 6342);
    BerekenEigenWoning();
}

// ---------------------------------------------------------------------------
// Substantial interest
// ---------------------------------------------------------------------------

QString SoortAandelenTekst(const QString& letter1, const QString& letter2)
{
    if (letter1 == QStringLiteral("p")) return QStringLiteral("Prioriteits");
    if (letter1 == QStringLiteral("f")) return QStringLiteral("Preferent");
    if (letter1 == QStringLiteral("g")) return QStringLiteral("Gewoon");
    if (letter1 == QStringLiteral("o")) return QStringLiteral("Opties");
    if (letter1 == QStringLiteral("w")) return QStringLiteral("Winstbewijzen");
    // Only this letter needs the second one; "a" with an unknown or missing second letter falls
    // through to the empty text.
    if (letter1 == QStringLiteral("a")) {
        if (letter2 == QStringLiteral("l")) return QStringLiteral("Letteraandelen");
        if (letter2 == QStringLiteral("s")) return QStringLiteral("Stemrechtloos");
        if (letter2 == QStringLiteral("w")) return QStringLiteral("Winstrechtloos");
    }
    return {};
}

// Letters are matched in lower case only. An unknown letter gives an empty text, which the row
// check reads as no kind of holding chosen.
QString SoortBezitTekst(const QString& letter)
{
    if (letter == QStringLiteral("b")) return QStringLiteral("bezit");
    if (letter == QStringLiteral("v")) return QStringLiteral("vruchtgebruik");
    if (letter == QStringLiteral("e")) return QStringLiteral("bloot-eigendom");
    if (letter == QStringLiteral("s")) return QStringLiteral("meesleepregegeling");
    if (letter == QStringLiteral("t")) return QStringLiteral("meetrekregeling");
    return {};
}

namespace {

// The amounts of a normalised shareholding row added to the sums per amount
// and over the row.
void TelAandeelhoudingOp(const TRecordBytes& r, int32_t (&sommen)[5], int32_t& som)
{
    for (int nr = 1; nr <= 5; ++nr) {
        // The amount goes both into the sum per amount, which runs on over all rows, and into the
        // sum of this row, which helps decide whether the row is filled.
        const int32_t b = r.Int32(lr::AandeelBedragOffset(nr));
        sommen[nr - 1] = ChkAdd(sommen[nr - 1], b);
        som = ChkAdd(som, b);
    }
}

// Checks and normalises one shareholding row of person p and adds its
// amounts to `sommen`. True for a filled row.
bool ControleerAandeelhoudingRij(TRecordBytes& r, int p, int32_t (&sommen)[5])
{
    long double ingevoerd = 0;
    try {
        ingevoerd = LeesGetal(r.Tekst(lr::PercentageIngevoerd, lr::PercentageIngevoerdLengte));
    } catch (const ETavFout&) {
        ingevoerd = 0;  // a percentage that is no number counts as none
    }
    ZetExtended(r, lr::PercentageInvoer, ingevoerd);
    // The company's total is the first argument and the typed number the second: 50 out of 1000 is
    // a share of 0.05, shown as 5 per cent. A share of zero leaves the text empty.
    const long double aandeel = VerhoudingBegrensdReeel(LeesExtended(r, lr::PercentageTweede), ingevoerd);
    ZetExtended(r, lr::Aandeel, aandeel);
    r.ZetTekst(lr::PercentageTekst, lr::PercentageTekstLengte,
               aandeel == 0 ? QString() : RealNaarTekstKomma(4, 2, aandeel * 100) + QStringLiteral("%"));

    const QString soort = SoortAandelenTekst(Teken(r, lr::SoortLetter1), Teken(r, lr::SoortLetter2));
    const QString bezit = SoortBezitTekst(Teken(r, lr::BezitLetter));
    r.ZetTekst(lr::SoortAandelen, lr::SoortLengte, soort);
    r.ZetTekst(lr::SoortBezit, lr::SoortLengte, bezit);
    const QString naam = r.Tekst(lr::Vennootschap, lr::VennootschapLengte);
    // Parts that are empty leave their separating spaces behind, so the loop strips them from the
    // end; with only a name, the line is just that name.
    QString regel = naam + QStringLiteral("  ") + soort + QStringLiteral("  ") + bezit;
    while (regel.endsWith(u' ')) regel.chop(1);
    r.ZetTekst(lr::Omschrijvingsregel, lr::OmschrijvingsregelLengte, regel);

    // Only amounts 4 and 5 are kept from going below zero; amounts 1 to 3 may be negative. This
    // has to happen before the row is added to the sums.
    for (int nr : {4, 5}) r.ZetInt32(lr::AandeelBedragOffset(nr), std::max(0, r.Int32(lr::AandeelBedragOffset(nr))));
    int32_t som = 0;
    TelAandeelhoudingOp(r, sommen, som);
    r.ZetInt32(lr::AandeelPersoon, p);
    // Without amounts, a name alone is not enough: a kind of share or of holding must be chosen
    // too.
    const bool isGevuld = som != 0 || (!naam.isEmpty() && !(soort + bezit).isEmpty());
    r.ZetByte(lr::AandeelGevuld, isGevuld ? 1 : 0);
    return isGevuld;
}

TRijGeheugen& GecontroleerdeAandeelhoudingen()
{
    static TRijGeheugen geheugen(2 * la::Rijen);
    return geheugen;
}

}  // namespace

void BerekenAanmerkelijkBelangRijen(int p)
{
    TLeningenEnAandelen& tabel = LeningenEnAandelen();
    BegrensAantal(tabel.AantalAandeelhoudingen[p]);
    // The sums are collected locally and stored once after the loop, so the inputs need no
    // clearing beforehand.
    int32_t sommen[5] = {0, 0, 0, 0, 0};
    int32_t gevuld = 0;
    TRijGeheugen& geheugen = GecontroleerdeAandeelhoudingen();
    for (int rij = 1; rij <= la::Rijen; ++rij) {
        TRecordBytes& r = tabel.Aandeelhouding(p, rij);
        const int slot = p * la::Rijen + rij - 1;
        if (geheugen.Ongewijzigd(slot, r)) {
            // Checked before and not changed since: only its amounts count.
            int32_t som = 0;
            TelAandeelhoudingOp(r, sommen, som);
            if (r.Byte(lr::AandeelGevuld) != 0) ++gevuld;
            continue;
        }
        if (ControleerAandeelhoudingRij(r, p, sommen)) ++gevuld;
        geheugen.Onthoud(slot, r, [p](TRecordBytes& kopie) {
            // A scratch array takes the amounts of this extra run, which keeps them out of the
            // real sums.
            int32_t proef[5] = {0, 0, 0, 0, 0};
            ControleerAandeelhoudingRij(kopie, p, proef);
        });
    }
    // Amounts 1 to 5 land in inputs 6747 to 6751. BoekABPosten posts the second and third of
    // these, 6748 and 6749, in items 185 and 184 respectively.
    for (int i = 0; i < 5; ++i) Invoer(p, 6747 + i) = sommen[i];
    Codetotaal(p, 1264) = gevuld;
}

void BerekenABTotalen()
{
    for (int p = 0; p <= 1; ++p) {
        auto C = [p](int code) -> int32_t& { return Codetotaal(p, code); };
        // Two parallel columns, even and odd codes: each adds two totals and then subtracts a
        // third. The sums come first because the differences below use them.
        C(1526) = ChkAdd(C(1524), C(1522));
        C(1527) = ChkAdd(C(1525), C(1523));
        C(1528) = ChkSub(C(1526), C(1530));
        C(1529) = ChkSub(C(1527), C(1531));
    }
}

void BoekABPosten()
{
    BoekCodeInItem(186, 1370, boek::Alles);
    BoekCodeInItem(187, 1366, boek::Alles);
    BoekCodeInItem(188, 1368, boek::Alles);
    BoekCodeInItem(190, 1362, boek::Alles);
    BoekCodeInItem(191, 1361, boek::Alles);
    BoekInvoerInItem(184, 6748, 6004);
    BoekInvoerInItem(185, 6749, 6004);
    BoekCodesInItem(585, {1369, 1391}, boek::Alles, true);

    TAangifteTabellen& tabellen = AangifteTabellen();
    for (int p = 0; p <= 1; ++p) {
        // The loss of 2020 (row 8) is the negative part of last year's box-2
        // income (input 6402), as the conversion brings it: what remained
        // after carry back. Input 6744, the losses of earlier years to set
        // off, is the sum of the losses of the nine years, each counted once
        // and before this year's set-off spreads over them.
        Invoer(p, 6744) = 0;
        TAangifteTabellen::ZetVerliesWaarde(tabellen.VerliesRecAB, p, kRijVerlies2020, at::VerliesKolomBedrag,
                                            NegatiefDeel(Invoer(p, 6402)));
        // The row for 2020 was written just above, so it is included in this sum.
        int32_t som = 0;
        for (int rij = 0; rij <= kRijVerlies2020; ++rij)
            som = ChkAdd(som, TAangifteTabellen::VerliesWaarde(tabellen.VerliesRecAB, p, rij, at::VerliesKolomBedrag));
        Invoer(p, 6744) = som;
        Codetotaal(p, 1266) = ChkAdd(ib::ChkAbs(Invoer(p, 6402)), Invoer(p, 6744));
    }
    // Runs after the loop above because it needs input 6744 of both persons; every section gets
    // the same values.
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) {
            auto antwoord = [p](int i) { return PersoonAntwoordWaarde(p, kAntwoordenAB[i]); };
            Item(s, p, 292) = antwoord(0) == QStringLiteral("j") ? 1 : 0;
            Item(s, p, 295) = antwoord(1) == QStringLiteral("j") ? 1 : 0;
            const TAntwoordWaarde aflopend = antwoord(2);
            // With losses of 800, the answer "j" puts 800 in item 194, "w" puts nothing in either
            // item, and any other answer, including none, puts 800 in item 195.
            Item(s, p, 194) = aflopend == QStringLiteral("j") ? Invoer(p, 6744) : 0;
            Item(s, p, 195) = aflopend == QStringLiteral("j") || aflopend == QStringLiteral("w") ? 0 : Invoer(p, 6744);
        }
}

void BerekenDeelbaarItem()
{
    // The parts are limited before they are added: -40 and 100 give 100 in item 583, not 60.
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 10; ++b)
            if (b != 3 && b != 7)
                for (int n : {585, 586}) Item(s, b, n) = std::max(0, Item(s, b, n));
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b : {0, 1, 2, 4, 5, 6, 8, 9, 10}) Item(s, b, 583) = std::max(0, ChkAdd(Item(s, b, 585), Item(s, b, 586)));
}

void BerekenAanmerkelijkBelang()
{
    // The row totals feed the postings, and the postings supply items 585 and 586 for the
    // shareable amount, so BerekenBox2 comes last.
    for (int p = 0; p <= 1; ++p) BerekenAanmerkelijkBelangRijen(p);
    BerekenABTotalen();
    BoekABPosten();
    ZetAlgemeenItem(193, 6348);
    BerekenDeelbaarItem();
    BerekenBox2();
}

void OptimaliseerTotAanslaggrens()
{
    if (RekenToestand().Berekeningsvariant[0] != 1) return;
    const int32_t gezamenlijk = Item(1, 2, 583);
    if (gezamenlijk == 0) return;

    const TDrempelKeuze& keuze = DrempelKeuze();
    // The present division sets the mark. A candidate must be strictly lower to replace it, so
    // with equal outcomes nothing changes.
    int32_t beste = ChkAdd(Item(1, 0, 657), Item(1, 1, 657));
    int32_t saldo[2], deel[2];
    bool teruggaaf[2];
    for (int p = 0; p <= 1; ++p) {
        saldo[p] = Item(1, p, 592);
        deel[p] = Item(1, p, 583);
        // True for a person with a zero balance or a refund no larger than the limit.
        teruggaaf[p] = saldo[p] <= 0 && ib::ChkNeg(saldo[p]) <= Teruggaafgrens();
    }

    // Evaluates the division in which the declarant takes `aangever` and the
    // partner the rest.
    int32_t gekozen = -1;
    auto beoordeel = [&](int32_t aangever) {
        // The partner gets the remainder, so every trial divides exactly the joint amount. The
        // trial share is deducted from the person's balance before the assessment is determined.
        const int32_t proef[2] = {aangever, ChkSub(gezamenlijk, aangever)};
        int32_t som = 0;
        for (int q = 0; q <= 1; ++q) {
            int32_t soort = 0;
            som = ChkAdd(som, BepaalAanslagsoort(false, Item(1, q, 651), ChkSub(saldo[q], proef[q]), keuze.Keuze,
                                                 keuze.Vlag, soort));
            Item(1, q, 655) = soort;
        }
        if (som < beste) {
            beste = som;
            gekozen = aangever;
        }
    };
    for (int p = 0; p <= 1; ++p) {
        // The candidates are expressed as the declarant's part, so the partner's present share is
        // turned round: 400 of 1000 for the partner means trying 600.
        if (deel[p] >= 1 && deel[p] <= gezamenlijk) beoordeel(p == 0 ? deel[p] : ChkSub(gezamenlijk, deel[p]));
        // Gives the whole amount to a person with a small refund if it is large enough: with a
        // refund of 10 and a limit of 15, the joint amount must exceed 25.
        if (teruggaaf[p] && ChkAdd(ib::ChkNeg(saldo[p]), Teruggaafgrens()) < gezamenlijk)
            beoordeel(p == 0 ? gezamenlijk : 0);
    }
    // Candidates lie between 0 and the joint amount, so -1 can only mean that none was better; the
    // existing request is then left alone.
    if (gekozen < 0) return;
    // The request is a shift from the declarant's own amount, not the share itself: 700 with a
    // chosen 450 gives 250, and with a chosen 1000 it gives -300.
    Invoer(0, 6349) = ChkSub(Item(0, 0, 583), gekozen);
    ZetAlgemeenItem(583, 6349);
}

// OptimaliseerTotAanslaggrens is not registered as a step: it needs items 592 and 657 from a
// calculation already made.
void RegistreerEigenWoningLeningenStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenEigenWoningStap, &BerekenEigenWoningStap);
    stappen.Registreer(TStap::BerekenAanmerkelijkBelang, &BerekenAanmerkelijkBelang);
}
