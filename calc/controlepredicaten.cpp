/*
 * Answers consistency questions about a return, one per function, by comparing a person's entered
 * values, answers, calculated items, code totals and cards. The short helpers at the top fetch
 * those values, with p 0 for the declarant and 1 for the partner. The sense of the result differs
 * per function: DotatieFORKlopt is true when the figures agree, VerliesEnInkomenZelfdeJaar when
 * the situation it looks for occurs. Section flags come through a callback in ControleBronnen and
 * count as off while none is set.
 */
#include "calc/controlepredicaten.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/winstpersoon.h"
#include "foundation/checkedint.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

namespace {

TControleBronnen& Bronnen()
{
    static TControleBronnen bronnen;
    return bronnen;
}

int EigenSectie(int p) { return RekenToestand().Berekeningsvariant[p]; }

// Item n of the person's block in his own section.
int32_t PItem(int p, int item) { return Item(EigenSectie(p), p, item); }

// Code total c of the person's own owner letter.
int32_t CT(int p, int code) { return Codetotaal(ib::ChkIndex(p, 0, 1), code); }

int32_t IN(int p, int invoer) { return Invoer(p, invoer); }

bool Ja(int p, int antwoord) { return PersoonAntwoord(p, antwoord) == QLatin1String("j"); }

bool SectieVlag(int sectie, int blok, int vlag)
{
    return Bronnen().sectieVlag && Bronnen().sectieVlag(sectie, blok, vlag);
}

bool IsBelSurAbw(const QString& land)
{
    return land == QLatin1String("BEL") || land == QLatin1String("SUR") || land == QLatin1String("ABW");
}

// Walks the person's cards of a box and tells whether `compleet` holds for
// every one of them.
template <typename Compleet>
bool AlleKaartenCompleet(const QString& letters, const QString& code, Compleet compleet)
{
    // The loop depends on ZoekKaart moving positie past the card it finds and making that card the
    // current one. A person without cards in this box passes.
    int positie = 0;
    while (ZoekKaart(positie, letters, code)) {
        const TKaart& k = HuidigeKaart();
        if (!compleet(!k.Omschrijving().isEmpty(), k)) return false;
    }
    return true;
}

}  // namespace

TControleBronnen& ControleBronnen() { return Bronnen(); }

void HerstelControleBronnen() { Bronnen() = TControleBronnen{}; }

bool WoonlandNietBelSurAbw(int p)
{
    if (!Ja(p, 12077)) return false;
    // Four blank fields also give true, since only a match with one of the three codes rejects.
    for (int veld = 10151; veld <= 10154; ++veld)
        if (IsBelSurAbw(PersoonVeld(p, veld))) return false;
    return true;
}

bool VerliesEnInkomenZelfdeJaar(int p)
{
    const ib::TRecordBytes& tabel = AangifteTabellen().VerliesBox1;
    // The row is the year minus 2018, so 2018 is row 0 and 2019 row 1. Input 6717 is paired with
    // 2018 and 6718 with 2019; a match across the two years does not count.
    const int32_t bedrag2018 = TAangifteTabellen::VerliesWaarde(tabel, p, 2018 - at::EersteTerugwentelJaar, at::VerliesKolomBedrag);
    const int32_t bedrag2019 = TAangifteTabellen::VerliesWaarde(tabel, p, 2019 - at::EersteTerugwentelJaar, at::VerliesKolomBedrag);
    return (IN(p, 6717) > 0 && bedrag2018 > 0) || (IN(p, 6718) > 0 && bedrag2019 >= 1);
}

bool ControleerMedegerechtigdeWinst(int p, TMedegerechtigdeVlaggen& v)
{
    const bool winst = CT(p, 1037) != 0;
    v.WinstZonderUren = winst && IN(p, 6244) == 0;
    // The two capital inputs are added with their signs, so 5,000 and -5,000 count as no capital
    // here; the checks below test them separately.
    v.WinstZonderKapitaal = winst && ib::ChkAdd(IN(p, 6701), IN(p, 6702)) == 0;
    v.KapitaalMutatieZonderWinst = !winst && IN(p, 6702) != 0;
    v.KapitaalZonderWinst = !winst && IN(p, 6701) != 0;
    return v.WinstZonderUren || v.WinstZonderKapitaal || v.KapitaalMutatieZonderWinst || v.KapitaalZonderWinst;
}

bool ControleerFORAfnameBijStaking(int p) { return Ja(p, 12049) && IN(p, 6169) < IN(p, 6600); }

void ControleerUrencriterium(TUrencriteriumVlaggen& v)
{
    v = TUrencriteriumVlaggen{};
    auto beantwoord = [](int p) {
        // An empty answer is missing only for someone with a profit return or a positive input
        // 6056; for others it counts as answered.
        return !(PersoonAntwoord(p, 12050).isEmpty() && (IsWinstaangifte(p) || IN(p, 6056) > 0));
    };
    v.AangeverBeantwoord = beantwoord(0);
    if (RekenToestand().FiscalePartnerStatus != 0) v.PartnerBeantwoord = beantwoord(1);

    if (Ja(0, 12050) && IN(0, 6056) == 0) {
        v.AangeverMedegerechtigd = CT(0, 1037) != 0;
        v.AangeverWinst = PItem(0, 673) > 0 || PItem(0, 5) > 4;
    }
    if (Ja(1, 12050) && IN(1, 6056) == 0) {
        v.PartnerMedegerechtigd = CT(1, 1037) != 0;
        // The form kind is read in block 1 of the declarant's section.
        v.PartnerWinst = PItem(1, 673) >= 1 || Item(EigenSectie(0), 1, 5) >= 5;
    }
}

bool WinstInNederlandsePeriodeVragen(int p)
{
    // Block p + 4 is 4 for the declarant and 5 for the partner. The question arises when item 11
    // is filled in the person's own block but zero in that one.
    return RekenToestand().IsMBiljet[p] && PItem(p, 11) != 0 && Item(EigenSectie(p), p + 4, 11) == 0;
}

bool ControleerZelfstandigenaftrekVerrekening(int p) { return IN(p, 6093) >= 1 && IN(p, 6059) == 0; }

bool ControleerStartersaftrek(int p)
{
    if (!Ja(p, 12021)) return false;
    // The three carried-over amounts are those of the last three years
    // before this one (2018..2020): the years a starter's deduction looks
    // back on.
    for (int rij = NietBenutteAftrekRijen - 3; rij < NietBenutteAftrekRijen; ++rij)
        if (NietBenutteAftrek(p, rij).Bedrag > 0) return true;
    return false;
}

// The result is 0 only when input 6061 is filled and item 466 is at most 1. The item is read from
// section 0, whatever the person's own section is.
int ControleerMeewerkaftrek(int p) { return (IN(p, 6061) == 0 || Item(0, p, 466) > 1) ? 1 : 0; }

bool ControleerSamenwerkingsverband(int p)
{
    if (Ja(p, 12071)) return false;
    if (ib::ChkAdd(IN(p, 6250), IN(p, 6251)) == 0) return false;
    const int32_t kapitaal = ib::ChkSom({IN(p, 6702), IN(p, 6703), IN(p, 6704), IN(p, 6705), IN(p, 6707)});
    // To go on, either the capital sum must differ from zero or input 6700 must be at least 2; the
    // last test then reports a 6204 of zero or less.
    if (kapitaal == 0 && IN(p, 6700) < 2) return false;
    return IN(p, 6204) <= 0;
}

bool NegatiefTotaalInvoer(int p, int item)
{
    const int sectie = EigenSectie(p);
    // In section 1 the item is read from block 2 for both persons, in other sections from the
    // person's own block.
    return Item(sectie, sectie == 1 ? 2 : p, item) < 0;
}

bool HeeftNegatieveLijfrenten(int p)
{
    for (int item : {98, 99, 100, 121, 122, 127, 129})
        if (Item(0, p, item) < 0) return true;
    return false;
}

int ControleerLijfrenteruimte(int p, QString& melding)
{
    const int32_t afgetrokken = IN(p, 6130);
    const int32_t ruimte = IN(p, 6387);
    const int32_t betaald = IN(p, 6382);
    int resultaat = 1;
    melding.clear();
    // The tests run in order and a later message replaces an earlier one. With room 1,000,
    // deducted 2,000 and paid 3,000 the first test applies, but the text left is the third, with
    // 3,000 - 2,000 = 1,000.
    if (ruimte < afgetrokken) {
        resultaat = 0;
        melding = QStringLiteral("Afgetrokken premies lijfrente (%1) hoger dan ruimte (%2)").arg(afgetrokken).arg(ruimte);
    }
    if (afgetrokken == 0 && betaald > 0) {
        resultaat = 0;
        melding = QStringLiteral("Betaalde premies lijfrente (%1) worden niet in aftrek gebracht").arg(betaald);
    }
    if (afgetrokken > 0 && afgetrokken < betaald) {
        resultaat = 0;
        melding = QStringLiteral("Deel van betaalde premies lijfrente (%1) worden niet in aftrek gebracht")
                      .arg(ib::ChkSub(betaald, afgetrokken));
    }
    melding = melding.left(79);
    return resultaat;
}

bool JaarruimteNietVerzonden(int p)
{
    return ib::ChkAdd(PItem(p, 118), PItem(p, 119)) != 0 && PersoonAntwoord(p, 12036) == QLatin1String("x");
}

bool ArbeidskortingLoonheffingOntbreekt(int p)
{
    return PItem(p, 47) == 0 && PItem(p, 41) != 0 && PItem(p, 482) != 0 && PItem(p, 41) < AfbouwgrensArbeidskorting() &&
           PItem(p, 482) < MaximumArbeidskorting();
}

int32_t TotaalWinstPosten(int p)
{
    if (!Ja(p, 12050)) return 0;
    return ib::ChkSom({PItem(p, 41), PItem(p, 43), PItem(p, 45), PItem(p, 61)});
}

bool ArbeidskortingLagerDanLoonheffing(int p) { return PItem(p, 482) < PItem(p, 47); }

bool TwijfelArbeidskorting(int p) { return PItem(p, 47) > MaximumArbeidskorting(); }

bool TwijfelLoonheffing(int p)
{
    const int32_t loon = PItem(p, 41);
    // The test on loon keeps an empty wage from being reported, as 0 >= 0 would hold. With a top
    // rate of 50, for instance, 500 on a wage of 1,000 is already reported.
    return loon != 0 && static_cast<long double>(PItem(p, 48)) >= TopTarief() / 100.0L * loon;
}

// The checks of the wage and benefit cards count the amounts of the card's
// columns from 0: amount 0 is column 1, amount 1 column 2, amount 2 column 3.
// Each box has its own test, so each of the two rules reads only its own box.
bool RegelsVolledig(int p, const QString& code)
{
    const QString letters = PersoonLetters(p);
    if (code == QLatin1String("0110.00"))
        return AlleKaartenCompleet(letters, code, [](bool naam, const TKaart& k) {
            // A card without a name must have no amounts. Taking amount 3 as absolute keeps a
            // negative one from cancelling the others: 100 and -100 count as 200. On a named card
            // the signs do count, so the same pair gives 0 and the card is incomplete.
            if (!naam) return ib::ChkSom({ib::ChkAbs(k.Bedrag(3)), k.Bedrag(1), k.Bedrag(2)}) == 0;
            return ib::ChkSom({k.Bedrag(1), k.Bedrag(2), k.Bedrag(3)}) != 0;
        });
    if (code == QLatin1String("0111.00"))
        return AlleKaartenCompleet(letters, code, [](bool naam, const TKaart& k) {
            const int32_t som = ib::ChkAdd(ib::ChkAbs(k.Bedrag(2)), k.Bedrag(1));
            return naam ? som != 0 : som == 0;
        });
    // An unknown code raises an error, so that it cannot pass as a box with complete cards.
    throw ERangeError();
}

bool AfkoopsomLijfrenteCompleet(int p)
{
    return AlleKaartenCompleet(PersoonLetters(p), QStringLiteral("0111.10"), [](bool naam, const TKaart& k) {
        // A named card passes even without amounts, which RegelsVolledig would refuse.
        return naam || (k.Bedrag(1) == 0 && k.Bedrag(2) == 0);
    });
}

bool BuitenlandseUitkeringCompleet(int p)
{
    return AlleKaartenCompleet(PersoonLetters(p), QStringLiteral("0116.00"),
                               [](bool naam, const TKaart& k) { return naam || k.Bedrag(3) == 0; });
}

bool NegatieveBox3Totalen(int p, QString& namen)
{
    static const struct {
        int item;
        const char* naam;
    } categorieen[] = {
        {229, "Bankrekeningen Nederland-"}, {230, "Bankrekeningen buitenland-"}, {285, "Aandelen-"},
        {235, "Onroerende zaken Nederland-"}, {236, "Onroerende zaken buitenland-"},
        {237, "Kapitaalverzekeringen-"}, {238, "Periodieke uitkeringen-"}, {239, "Overig bezit-"},
    };
    const int sectie = EigenSectie(p);
    const int blok = sectie == 1 ? 2 : p;
    namen.clear();
    for (const auto& c : categorieen)
        if (Item(sectie, blok, c.item) < 0) namen += QLatin1String(c.naam);
    // The names are filled in whether or not flag 32 is set, so a false result can still come with
    // a filled namen.
    return !namen.isEmpty() && SectieVlag(sectie, p, 32);
}

bool ControleerVijftienProcent(int p, const QString& naam, QString& tekst)
{
    int dividendCode = 0;
    int belastingCode = 0;
    if (naam == QLatin1String("Groenbeleg")) {
        dividendCode = 1436;
        belastingCode = 1435;
    } else if (naam == QLatin1String("Effect")) {
        dividendCode = 1444;
        belastingCode = 1443;
    } else {
        tekst.clear();
        return false;
    }
    const int32_t dividend = CT(p, dividendCode);
    const int32_t belasting = CT(p, belastingCode);
    tekst = QStringLiteral("(%1 is meer dan 15% over %2)").arg(belasting).arg(dividend);
    // The test is more lenient than the text: it starts at 17% and takes 1 off the tax. For a
    // dividend of 1,010 the bound is 171.7, so a tax of 172 passes and 173 is reported. The text
    // is set in both cases.
    return dividend != 0 && dividend * 0.17L <= ib::ChkSub(belasting, 1);
}

bool AutoCorrectieTeGroot(int p) { return ib::ChkAdd(IN(p, 6114), CT(p, 1021)) < 0; }

bool AutoOndernemingCompleet(int p) { return CT(p, 1030) < 1; }

bool ArbeidsbeloningOnderGrens(int p)
{
    // Zero counts as not entered and is not reported, nor is an amount exactly at the minimum.
    return IN(p, 6535) > 0 && IN(p, 6535) < MinimumArbeidsbeloning() && CT(p, 1051) == 0;
}

bool DotatieFORKlopt(int p) { return ib::ChkAdd(IN(p, 6550), IN(p, 6552)) >= IN(p, 6085); }

bool FORNietAfgenomenNaPensioen(int p)
{
    return Codetotalen().Leeftijd[p] >= 65 && IN(p, 6082) >= 1 && IN(p, 6593) > 0;
}

bool OnttrekkingFORKlopt(int p) { return ib::ChkAdd(IN(p, 6551), IN(p, 6553)) >= IN(p, 6087); }

bool StakingsaftrekKlopt(int p) { return IN(p, 6548) >= IN(p, 6268); }

bool CompensatieBelgieZonderInkomen(int p)
{
    // The code totals are added with their signs, so amounts that cancel out count as no income.
    return (Ja(p, 12073) || Ja(p, 12074)) && ib::ChkSom({CT(p, 1307), CT(p, 1303), CT(p, 1301)}) == 0;
}

bool CompensatieDuitslandZonderInkomen(int p)
{
    return Ja(p, 12062) && ib::ChkSom({CT(p, 1297), CT(p, 1300), CT(p, 1299)}) == 0;
}

bool CompensatieDuitslandNietBijC(int p) { return Ja(p, 12062) && RekenToestand().IsCBiljet[p]; }

bool CompensatieBelgieEnDuitsland(int p) { return Ja(p, 12073) && Ja(p, 12062); }

bool ABZonderLoon(int p) { return CT(p, 1366) != 0 && CT(p, 1001) == 0; }

int ControleerExPartner(int p, int32_t& waarde1, int32_t& waarde2)
{
    // With flag 36 off the caller's two values are left untouched and may still hold old contents.
    if (!SectieVlag(EigenSectie(p), p, 36)) return 1;
    waarde1 = 0;
    waarde2 = 0;
    int resultaat = 1;
    // The two recipients of the alimony paid, as the calculation checked
    // them (VulNaamAdresBlok): the first must be entered and correct, the
    // second only when it is entered.
    const TGerelateerdePersoon& eerste = GerelateerdePersoon(p, 0);
    const TGerelateerdePersoon& tweede = GerelateerdePersoon(p, 1);
    if (!eerste.Geldig) {
        resultaat = 0;
        waarde1 = eerste.Fout;
    }
    if (tweede.Gevuld && !tweede.Geldig) {
        resultaat = 0;
        waarde2 = tweede.Fout;
    }
    // When the first recipient is not valid and no second is entered, 16 replaces the error set
    // above; with a second entered the first one's own error stays.
    if (!eerste.Geldig && !tweede.Gevuld) {
        resultaat = 0;
        waarde1 = 16;
    }
    return resultaat;
}

bool HeeftAantekeningen()
{
    // The partner's fields are searched too, whatever the partner status, and the first filled
    // field settles the answer.
    for (int p = 0; p <= 1; ++p) {
        for (int veld = 10084; veld <= 10088; ++veld)
            if (!PersoonVeld(p, veld).isEmpty()) return true;
        for (int veld = 10181; veld <= 10185; ++veld)
            if (!PersoonVeld(p, veld).isEmpty()) return true;
    }
    return false;
}
