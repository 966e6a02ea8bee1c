#include "calc/steps/heffingskortingenstap.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/kortingsuitbetaling.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>
#include <array>
#include <cmath>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

int32_t& I(int s, int b, int n) { return Item(s, b, n); }

std::array<THeffingskortingRecord, 6>& KortingtabelData()
{
    static std::array<THeffingskortingRecord, 6> tabel;
    return tabel;
}

void WisKortingtabel()
{
    for (auto& record : KortingtabelData())
        for (int i = 0; i <= 16; ++i) record[i] = THeffingskorting{};
}

// The fractions of the parts of a credit that the person is entitled to.
struct TFracties {
    long double FB = 1;  // tax part
    long double FA = 1;  // AOW
    long double FN = 1;  // Anw
    long double FW = 1;  // Wlz
    long double FP = 1;  // AOW in the premium part
};

// A person who reaches state-pension age before or during the year keeps the
// AOW part of a credit only for the months before it, both in the credit and
// in its premium part: a pensioner all year gets none. The fraction stays in
// force for the distribution that follows. The senior and green-investment
// credits are split on the pension-age bracket already.
bool ZetFractieAOW(TFracties& f, int code, int p)
{
    if (code == 107 || code == 108 || code == 110) return false;
    const TRekenToestand& t = RekenToestand();
    bool toegepast = false;
    if (t.AOWCode[p] >= 65) {
        f.FA = 0;
        toegepast = true;
    } else if (t.AOWCode[p] == 64 && t.AOWMaand[p] != 0) {
        f.FA = std::max(0, t.AOWMaand[p] - 1) / 12.0L;
        toegepast = true;
    }
    if (toegepast) f.FP = f.FA;
    return toegepast;
}

// A nil credit: its amount and its parts are zero.
bool IsNulKorting(const THeffingskorting& k)
{
    return k.Bedrag == 0 && k.Belasting == 0 && k.AOW == 0 && k.Anw == 0 && k.Wlz == 0;
}

bool Eindig(const TFracties& f)
{
    return std::isfinite(f.FB) && std::isfinite(f.FA) && std::isfinite(f.FN) && std::isfinite(f.FW) &&
           std::isfinite(f.FP);
}

void VerdeelKortingNaarDelen(THeffingskorting& k, const TFracties& f, int s, int p, int n, bool uitbetaling)
{
    if (IsNulKorting(k) && Eindig(f)) {
        // Most credits are nil. Every share below then truncates a value
        // between -1 and 1 and is 0; only the copies of the parts are set.
        I(s, p, n) = 0;
        k.KopieAOW = f.FA * k.AOW;
        k.KopieAnw = f.FN * k.Anw;
        k.KopieWlz = f.FW * k.Wlz;
        k.KopieBelasting = f.FB * k.Belasting;
        I(s, p + 4, n) = 0;
        I(s, p + 8, n) = 0;
        return;
    }
    int32_t& deel = I(s, p, n);
    deel = ChkAdd(ChkTrunc(f.FB * k.Belasting + 0.999L), ChkTrunc(f.FA * k.AOW + f.FN * k.Anw + f.FW * k.Wlz + 0.999L));
    k.KopieAOW = f.FA * k.AOW;
    k.KopieAnw = f.FN * k.Anw;
    k.KopieWlz = f.FW * k.Wlz;
    k.KopieBelasting = f.FB * k.Belasting;
    if (!uitbetaling) deel = std::min(deel, ChkTrunc(k.Bedrag + 0.001L));

    int32_t& premiedeel = I(s, p + 4, n);
    premiedeel = ChkTrunc(f.FP * k.AOW + k.Anw + k.Wlz + 0.5L);
    if (!uitbetaling) premiedeel = std::max(0, std::min(premiedeel, ChkTrunc(k.Bedrag - k.Belasting - 0.5L)));

    I(s, p + 8, n) = ChkTrunc(f.FA * k.AOW + 0.5L);
}

// The premium fractions by the premium answer, then the distribution.
void VerdeelNaarPremie(THeffingskorting& k, TFracties& f, int code, int s, int p, int n, bool uitbetaling,
                       int32_t premie)
{
    if (premie == 0) {
        ZetFractieAOW(f, code, p);
    } else if (premie == 1) {
        f.FA = f.FN = f.FW = 0;
    } else {
        const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
        f.FA = periode.DagenVoorAOW / 360.0L;
        f.FN = periode.Dagen1 / 360.0L;
        f.FW = periode.Dagen2 / 360.0L;
    }
    VerdeelKortingNaarDelen(k, f, s, p, n, uitbetaling);
}

// Column 1 (the foreign part) of rows 116 and 117 of the world-income table.
int32_t VrijgesteldBuitenlandsInkomen(int p)
{
    return ChkAdd(WereldinkomenWaarde(p, 1, 116), WereldinkomenWaarde(p, 1, 117));
}

void ZetGebruikteKortingen(int s, int p)
{
    // The tax part of the credits (510) is set against the tax only, their
    // premium part against the national-insurance premiums only; a part that
    // finds no levy of its own is not used.
    I(s, p, 503) = GebruikteHeffingskorting(I(s, p, 500), I(s, p, 510), I(s, p, 625), PremiesVoorKortingen(s, p));
    I(s, p, 502) = ChkSub(I(s, p, 500), I(s, p, 503));
    I(s, p, 505) = ChkSub(I(s, p, 625), I(s, p, 503));
}

}  // namespace

int32_t PremiesVoorKortingen(int s, int p)
{
    // What the box-1 reductions leave of the premiums (603) in the box-1
    // total (607).
    return std::min(I(s, p, 603), I(s, p, 607));
}

THeffingskortingRecord& Kortingtabel(int s, int p)
{
    ib::ChkIndex(s, 0, 2);
    ib::ChkIndex(p, 0, 1);
    return KortingtabelData()[static_cast<std::size_t>(s * 2 + p)];
}

int32_t WereldinkomenWaarde(int p, int kolom, int rij)
{
    ib::ChkIndex(kolom, 0, 2);
    ib::ChkIndex(rij, 101, 170);
    return RekenGegevens().Bewaard.PersoonResultaat(p, kolom * 70 + (rij - 101) + 1);
}

void VulKortingRecord(THeffingskortingRecord& record, int s, int p, int32_t t)
{
    const TRekenToestand& toestand = RekenToestand();
    THeffingskortingInvoer invoer;
    invoer.Jonggehandicapt = I(s, p, 473) == 1;
    invoer.AlleenstaandeOuder = I(s, p, 472) == 1;
    invoer.Combinatiekorting = I(s, p, 469) == 1;
    invoer.InkomenAlgemeen = ChkSub(I(s, p, 638), t);
    invoer.LevensloopOpgenomen = I(s, p, 462);
    invoer.LevensloopGenoten = 0;
    invoer.LevensloopJaren = 6;
    invoer.OuderenVoorwaarde = toestand.AOWMaand[p];
    invoer.GroeneBeleggingen = I(s, p, 243);
    invoer.AOWCode = toestand.AOWCode[p];
    invoer.InkomenOuderen = I(s, p, 417);
    invoer.CombinatieVoorwaarde = I(s, p, 21);
    invoer.Arbeidsinkomen = I(s, p, 637);
    BerekenHeffingskortingen(record, invoer);
}

void VerdeelKorting(THeffingskortingRecord& record, int s, int p, int n, int code, int32_t dagen, bool uitbetaling,
                    int32_t wisseling, int32_t premie)
{
    THeffingskorting& k = record[code - 100];
    TFracties f;
    I(s, p, n) = 0;
    if (wisseling != 0 || s == 2) {
        f.FB = dagen == 360 ? 1.0L : dagen / 360.0L;
        VerdeelNaarPremie(k, f, code, s, p, n, uitbetaling, premie);
    } else if (premie == 0) {
        I(s, p, n) = ChkTrunc(k.Bedrag + 0.001L);
        I(s, p + 4, n) = ChkTrunc(k.BedragMinBelasting + 0.001L);
        I(s, p + 8, n) = ChkTrunc(k.AOW + 0.5L);
        if (ZetFractieAOW(f, code, p) || uitbetaling) VerdeelKortingNaarDelen(k, f, s, p, n, uitbetaling);
    } else {
        VerdeelNaarPremie(k, f, code, s, p, n, uitbetaling, premie);
    }
}

void BerekenHeffingskortingenPersoon(int s, int p)
{
    const TRekenToestand& t = RekenToestand();
    THeffingskortingRecord record;
    VulKortingRecord(record, s, p, 0);

    // Income that is exempt in the Netherlands lowers the general credit.
    int32_t vrijgesteld = ChkAdd(I(s, p, 51), I(s, p, 52));
    if (t.KwalificatieKandidaat[p] && I(s, p, 639) != 0 && I(s, p, 802) != 0)
        vrijgesteld = ChkAdd(vrijgesteld, VrijgesteldBuitenlandsInkomen(p));
    vrijgesteld = std::max(0, vrijgesteld);
    if (I(s, p, 638) < GrensinkomenAlgemeneHeffingskorting()) vrijgesteld = 0;
    I(s, p, 889) = vrijgesteld;
    if (vrijgesteld >= 1) {
        THeffingskortingRecord verlaagd;
        VulKortingRecord(verlaagd, s, p, vrijgesteld);
        record[hk::Algemeen].Belasting = verlaagd[hk::Algemeen].Belasting;
        I(s, p, 886) = ChkSub(I(s, p, 638), vrijgesteld);
        I(s, p, 887) = ChkTrunc(verlaagd[hk::AfbouwAlgemeen].Bedrag + 0.001L);
        I(s, p, 888) = ChkTrunc(verlaagd[hk::Algemeen].Bedrag + 0.001L);
    }

    const int32_t wisseling = I(s, p, 801);
    const int32_t premie = I(s, p, 682);
    VerdeelKorting(record, s, p, 481, 100, I(s, p, 802), vrijgesteld >= 1, wisseling, premie);

    // The labour credit granted through the payroll tax is its lower limit.
    const int32_t maximumAOW = MaximumArbeidskortingAOW(t.AOWCode[p], t.AOWMaand[p]);
    I(s, p, 53) = std::min(I(0, p, 47), maximumAOW);
    I(s, p, 512) = maximumAOW;

    const int32_t dagenArbeid = I(s, p, 806);
    VerdeelKorting(record, s, p, 482, 101, dagenArbeid, false, wisseling, premie);
    VerdeelKorting(record, s, p, 479, 115, dagenArbeid, false, wisseling, premie);
    VerdeelKorting(record, s, p, 484, 103, dagenArbeid, false, wisseling, premie);

    I(s, p, 511) = I(s, p, 482);
    if (I(s, p, 637) < AfbouwgrensArbeidskorting() && I(s, p, 482) < I(s, p, 53)) {
        I(s, p, 482) = I(s, p, 53);
        BeperkHeffingskortingen(I(s, p, 482), record);
    }

    const int32_t dagenOverig = I(s, p, 803);
    for (const auto& [n, code] : {std::pair{488, 107}, {489, 108}, {490, 109}, {493, 110}, {491, 112}})
        VerdeelKorting(record, s, p, n, code, dagenOverig, false, wisseling, premie);

    Kortingtabel(s, p) = record;

    long double belasting = 0;
    for (int i = 0; i <= 12; ++i) belasting += record[i].KopieBelasting;
    I(s, p, 510) = ChkTrunc(belasting + 0.5L);
    I(s, p, 695) = I(s, p, 684) == 1 ? 0 : ChkTrunc(record[hk::Totalen].Wlz + 0.5L);

    // Payable parts of the credits, for the transfer to the partner.
    const auto geboortedatum = PersoonVeldTekst(p, pveld::P_Dat_Geb);
    for (int b : {p, p + 4}) {
        int32_t vlag = 0;
        I(s, b, 496) = BeperkUitbetaling1333(I(s, b, 481), geboortedatum, vlag);
        I(s, b, 498) = vlag;
        I(s, b, 513) = Uitbetaling1333(I(s, b, 482));
        I(s, b, 514) = Uitbetaling1333(I(s, b, 484));
        I(s, b, 501) = ChkSom({I(s, b, 496), I(s, b, 513), I(s, b, 514), I(s, b, 491)});
    }

    I(s, p, 500) = ChkSom({I(s, p, 481), I(s, p, 482), I(s, p, 484), I(s, p, 491), I(s, p, 488), I(s, p, 489),
                           I(s, p, 490), I(s, p, 493)});
    ZetGebruikteKortingen(s, p);
}

void BerekenHeffingskortingenStap()
{
    const TRekenStappen& stappen = RekenStappen();
    for (int s = 0; s < rv::AantalSecties; ++s) {
        BerekenHeffingskortingenPersoon(s, 0);
        BerekenHeffingskortingenPersoon(s, 1);
        stappen.Voer(TStap::TelVerminderingenOp, s, 0);
        stappen.Voer(TStap::TelVerminderingenOp, s, 1);
    }
    BerekenOverdrachtHeffingskortingAlle();
    for (int s = 0; s < rv::AantalSecties; ++s) TelKortingenGebruikt(s);
}

void RegistreerHeffingskortingenStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenHeffingskortingenStap, &BerekenHeffingskortingenStap);
    stappen.Registreer(TStap::BerekenHeffingskortingenPersoon, std::function<void(int, int)>(&BerekenHeffingskortingenPersoon));
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("Kortingtabel"), &WisKortingtabel);
}
