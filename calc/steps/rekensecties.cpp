// Step 4 and 5 of BepaalBerekeningsvarianten: the calculation section of each
// person (qualifying status, migration periods, period days, foreign partner
// code) and the list of calculation variants.

#include "calc/fiscal/landen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "foundation/datums.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>

using namespace variantantw;

namespace {

// G and T return references to shared data, so what one step stores here is seen by the next.
TBerekeningsvariantGegevens& G() { return BerekeningsvariantGegevens(); }
TRekenToestand& T() { return RekenToestand(); }

const QString kJa = QStringLiteral("j");
const QString kNee = QStringLiteral("n");
const QString kHeelJaar = QStringLiteral("0101-3112");

constexpr int kLandVelden[] = {pveld::p_buitenlandsLandcodeN1, pveld::p_buitenlandsLandcodeN2,
                               pveld::p_buitenlandsLandcodeN3, pveld::p_buitenlandsLandcodeN4};

QString Veld(int p, int n) { return PersoonVeld(p, n); }

// The person's declared marriage period (the declarant's field 10016).
QString Huwelijksperiode() { return Veld(0, pveld::NWIntikPeriodeSamenwonen); }

// Item 466 of both persons in sections 0 and 2.
void ZetBuitenlandsePartnercode(int32_t code)
{
    // Both persons get the same code whichever of them caused it, so a later call replaces an
    // earlier one completely. Section 1 is left out.
    for (int s : {0, 2})
        for (int p = 0; p <= 1; ++p) Item(s, p, 466) = code;
}
void ZetPartnercodeEen() { ZetBuitenlandsePartnercode(1); }
void ZetPartnercodeDrie() { ZetBuitenlandsePartnercode(3); }

// Partner code of an M-form person by the overlap of the marriage period with
// his Dutch period.
void ZetPartnercodeNaarOverlap(int p)
{
    // An overlap accepted by OverlapZesMaanden gives code 3, otherwise code 1. The period of p
    // decides, but the code is set for both persons.
    if (OverlapZesMaanden(Huwelijksperiode(), Veld(p, pveld::P_NederlandsePeriode)))
        ZetPartnercodeDrie();
    else
        ZetPartnercodeEen();
}

}  // namespace

bool BeideMBiljetSectie2(int /*persoon*/)
{
    // The parameter is not used: the answer holds for the couple. Variant 2 is what
    // BepaalRekensecties gives to a person who does not qualify, so that step must have run.
    const TRekenToestand& t = T();
    return t.PartnerAanwezig && t.IsMBiljet[0] && t.IsMBiljet[1] && t.Berekeningsvariant[0] == 2 &&
           t.Berekeningsvariant[1] == 2;
}

// ---------------------------------------------------------------------------
// Step 4
// ---------------------------------------------------------------------------

void BepaalKwalificatie()
{
    // Decides per person whether he qualifies and which residence rule applies, and then combines
    // both persons for the joint tests.
    TBerekeningsvariantGegevens& g = G();
    TRekenToestand& t = T();
    for (int p = 0; p <= 1; ++p) {
        // Everyone qualifies until shown otherwise. Only a candidate can lose it, by an answer
        // other than "j"; a person who is no candidate keeps true here.
        t.Kwalificerend[p] = true;
        g.GeenKwalMetNLInkomen[p] = false;
        if (t.KwalificatieKandidaat[p] && PAntw(p, kRgBinBelPlichtAaang) != kJa) t.Kwalificerend[p] = false;
        // For a qualifying person the answer on Dutch income is "j" by definition; otherwise his
        // own answer is taken. The result is stored separately, so the original answer remains.
        const QString nederlandsInkomen = t.Kwalificerend[p] ? kJa : PAntw(p, kRgNedBelastingAang);
        ZetPAntw(p, kNederlandsInkomen, nederlandsInkomen);

        // The country codes in their normal form; an empty one stays empty.
        if (!PersoonVeldLeeg(p, pveld::p_nationaliteit)) {
            QString nationaliteit = NormaliseerLandCode(Veld(p, pveld::p_nationaliteit));
            // The result of the check is not used here; the text as it stands after the call is
            // stored.
            LandCodeGeldig(nationaliteit, true, true, true);
            ZetPersoonVeld(p, pveld::p_nationaliteit, nationaliteit);
        }
        bool belgie = false;
        for (int veld : kLandVelden) {
            if (PersoonVeldLeeg(p, veld)) continue;
            QString land = Veld(p, veld);
            LandCodeGeldig(land, true, true, true);
            ZetPersoonVeld(p, veld, land);
            // Compared after the code has been normalised. One of the four countries being Belgium
            // is enough.
            if (land == QStringLiteral("BEL")) belgie = true;
        }

        // The special rules for Belgium and for Suriname and Aruba.
        int32_t regel = 1;
        // Rule 1 is the ordinary case, 2 the special residence and 3 the special residence with
        // Belgium. A candidate who does not qualify, answers "j" on Dutch income and lists BEL
        // gets rule 3 and the flag GeenKwalMetNLInkomen, which BepaalPeriodeDagen uses for the
        // days.
        if (PAntw(p, kRgWoondeInAang) == kJa) {
            regel = belgie ? 3 : 2;
            if (t.KwalificatieKandidaat[p] && nederlandsInkomen == kJa && !t.Kwalificerend[p])
                g.GeenKwalMetNLInkomen[p] = true;
        }
        // The rule is stored for the person's first block and for his foreign-period block, so
        // both are computed alike.
        Item(2, p, 691) = regel;
        Item(2, p + rv::OffsetBuitenland, 691) = regel;
        g.ProrataTekst[p] = (regel == 3 && !t.Kwalificerend[p]) ? QStringLiteral("Prorata-berekening") : QString();
        g.KwalificatieTekst[p] = !t.KwalificatieKandidaat[p] ? QString()
                                 : t.Kwalificerend[p]        ? QStringLiteral("Kwalificerend")
                                                             : QStringLiteral("Niet kwalific.");
    }
    if (t.PartnerAanwezig) {
        t.BeidenWoondenInBijzonderLand = PAntw(0, kRgWoondeInAang) == kJa && PAntw(1, kRgWoondeInAang) == kJa;
        // When the declarant falls under rule 3, both persons must also have answered "j" on Dutch
        // tax. The given answers are tested here, not the "j" derived for a qualifying person.
        if (Item(2, 0, 691) == 3 && (PAntw(0, kRgNedBelastingAang) != kJa || PAntw(1, kRgNedBelastingAang) != kJa))
            t.BeidenWoondenInBijzonderLand = false;
    } else {
        t.BeidenWoondenInBijzonderLand = false;
        // Without a partner the default true of person 1 is withdrawn, which also makes the joint
        // value at index 2 false.
        t.Kwalificerend[1] = false;
    }
    t.Kwalificerend[2] = t.Kwalificerend[0] && t.Kwalificerend[1];
}

void BepaalMigratieperiodes()
{
    TBerekeningsvariantGegevens& g = G();
    TRekenToestand& t = T();
    for (int p = 0; p <= 1; ++p) {
        // The results of an earlier run are emptied before the test for M forms, so they also
        // disappear when neither person has an M form any more.
        for (int n : {kClGetrouwdNEDperA, kClZelfdeAdresNEdPerA, kClPartnersVerdeelNedA, kClMeerdan6MaandenNedA})
            ZetPAntw(p, n, QString());
        ZetPersoonVeld(p, pveld::P_NederlandsePeriode, QString());
        ZetPersoonVeld(p, pveld::p_BuitenlandsePeriode, QString());
    }
    ZetAntw(kClZelfdeMigratieDA, QString());
    g.MigratieTekst.clear();
    g.OffsetEerstePeriode = 0;
    g.OffsetTweedePeriode = 0;
    if (!t.IsMBiljet[0] && !t.IsMBiljet[1]) return;

    // The declarant's answer sets the direction for both persons; anything other than "e" counts
    // as immigration.
    t.EmigratieRichting = PAntw(0, kRgMigratieA) == QStringLiteral("e");
    // With fiscal status 2 the marriage period is set to the whole year. This must precede the
    // overlap tests, which read that field through Huwelijksperiode.
    if (t.FiscalePartnerStatus == 2) ZetPersoonVeld(0, pveld::NWIntikPeriodeSamenwonen, kHeelJaar);
    // A missing date of the partner is taken from the declarant before the periods are derived
    // from it.
    if (Veld(1, pveld::p_datumEmigratieNw).isEmpty())
        ZetPersoonVeld(1, pveld::p_datumEmigratieNw, Veld(0, pveld::p_datumEmigratieNw));

    // The Dutch and the foreign period of each M-form person.
    for (int p = 0; p <= 1; ++p) {
        if (!t.IsMBiljet[p]) continue;
        const QString datum = Veld(p, pveld::p_datumEmigratieNw);
        // The migration date itself belongs to the Dutch period in both directions. Emigration on
        // 30 June gives 0101-3006 and 0107-3112; immigration on 1 July gives 0107-3112 as the
        // Dutch and 0101-3006 as the foreign period. The offsets record which of the two comes
        // first in the year.
        if (t.EmigratieRichting) {
            ZetPersoonVeld(p, pveld::P_NederlandsePeriode, QStringLiteral("0101-") + datum.left(4));
            ZetPersoonVeld(p, pveld::p_BuitenlandsePeriode, DagErna(datum).left(4) + QStringLiteral("-3112"));
            g.MigratieTekst = QStringLiteral("Emigratie");
            g.OffsetEerstePeriode = rv::OffsetNederland;
            g.OffsetTweedePeriode = rv::OffsetBuitenland;
        } else {
            ZetPersoonVeld(p, pveld::P_NederlandsePeriode, datum.left(4) + QStringLiteral("-3112"));
            ZetPersoonVeld(p, pveld::p_BuitenlandsePeriode, QStringLiteral("0101-") + DagErvoor(datum).left(4));
            g.MigratieTekst = QStringLiteral("Immigratie");
            g.OffsetEerstePeriode = rv::OffsetBuitenland;
            g.OffsetTweedePeriode = rv::OffsetNederland;
        }
    }

    // Partners in the Dutch period.
    if (g.HuwelijkseSituatie != 4) {
        for (int p = 0; p <= 1; ++p) {
            // A person whose partner has a C form gets no partner answers; they stay empty from
            // the reset above.
            if (!t.IsMBiljet[p] || t.IsCBiljet[AnderePersoon(p)]) continue;
            QString samenval;
            const bool overlap = OverlapPeriodes(Huwelijksperiode(), Veld(p, pveld::P_NederlandsePeriode), samenval);
            ZetPersoonVeld(p, pveld::p_samenvalperiode, samenval);
            // Married persons with an overlap are partners at once. In other cases the shared
            // address decides, and an overlap is still needed. kClPartnersVerdeelNedA is set to
            // "j" or left empty, never to "n", so readers have to test for "j".
            if ((g.HuwelijkseSituatie == 1 || g.HuwelijkseSituatie == 2) && overlap) {
                ZetPAntw(p, kClGetrouwdNEDperA, kJa);
                ZetPAntw(p, kClPartnersVerdeelNedA, kJa);
            } else {
                ZetPAntw(p, kClGetrouwdNEDperA, kNee);
                if (Antw(kERGNotarisED) == kJa) {
                    ZetPAntw(p, kClZelfdeAdresNEdPerA, kJa);
                    if (overlap) ZetPAntw(p, kClPartnersVerdeelNedA, kJa);
                } else {
                    ZetPAntw(p, kClZelfdeAdresNEdPerA, kNee);
                }
            }
        }
    }

    // Equal dates count only if both were partners in their Dutch period. The stored answer is
    // given when the declarant was a partner and otherwise remains empty.
    g.ZelfdeMigratiedatum = PAntw(0, kClPartnersVerdeelNedA) == kJa && PAntw(1, kClPartnersVerdeelNedA) == kJa &&
                            Veld(0, pveld::P_NederlandsePeriode) == Veld(1, pveld::P_NederlandsePeriode);
    if (PAntw(0, kClPartnersVerdeelNedA) == kJa) ZetAntw(kClZelfdeMigratieDA, g.ZelfdeMigratiedatum ? kJa : kNee);

    // More than six months partners in the Dutch period.
    for (int p = 0; p <= 1; ++p) {
        if (!t.IsMBiljet[p] || PAntw(p, kClPartnersVerdeelNedA) != kJa) continue;
        const int q = AnderePersoon(p);
        QString antwoord = kNee;
        // The overlap must be long enough for p himself. If it is not for q, the answer is still
        // "j" when q is no candidate: q then has no migration that limits the partnership. A
        // candidate q makes it "n".
        if (OverlapZesMaanden(Huwelijksperiode(), Veld(p, pveld::P_NederlandsePeriode))) {
            if (OverlapZesMaanden(Huwelijksperiode(), Veld(q, pveld::P_NederlandsePeriode)))
                antwoord = kJa;
            else
                antwoord = t.KwalificatieKandidaat[q] ? kNee : kJa;
        }
        ZetPAntw(p, kClMeerdan6MaandenNedA, antwoord);
    }
}

void BepaalPeriodeDagen()
{
    const TBerekeningsvariantGegevens& g = G();
    const TRekenToestand& t = T();
    // Derives three periods in turn, the entered, the sent and the calculation period, and turns
    // the last one into days for the items of each section.
    for (int p = 0; p <= 1; ++p) {
        ZetPersoonVeld(p, pveld::P_VerzendPeriodeKwalificeren, QString());
        if (t.IsCBiljet[p] && RekenStappen().Toets(TToets::HeeftBFKaarten, p)) {
            // A foreign period over the whole year replaces the entered qualifying period, so the
            // two cannot disagree.
            if (Veld(p, pveld::P_buitenlandsPeriodeN1) == kHeelJaar)
                ZetPersoonVeld(p, pveld::P_InputPeriodeKwalificeren, kHeelJaar);
            ZetPersoonVeld(p, pveld::P_VerzendPeriodeKwalificeren, Veld(p, pveld::P_InputPeriodeKwalificeren));
        }
        // For an M form the Dutch period is sent. A qualifying M-form person is nevertheless
        // calculated over the whole year, so the sent and the calculation period may differ.
        if (t.IsMBiljet[p]) ZetPersoonVeld(p, pveld::P_VerzendPeriodeKwalificeren, Veld(p, pveld::P_NederlandsePeriode));
        ZetPersoonVeld(p, pveld::P_RekenPeriodeKwalificeren,
                       (t.IsMBiljet[p] && t.Kwalificerend[p]) ? kHeelJaar : Veld(p, pveld::P_VerzendPeriodeKwalificeren));
        const int32_t a = Periode360Dagen(Veld(p, pveld::P_RekenPeriodeKwalificeren));

        // The default of 360 and 360 holds for a person without C or M form and for a qualifying M
        // form. With a = 180, a qualifying C form gets 180 and 180, and a non-qualifying one 180
        // and 0 with the flag GeenKwalMetNLInkomen or 0 and 0 without it. A non-qualifying M form
        // gets 360 and 180 with the flag, or 180 and 180 without.
        int32_t dagen1 = 360, dagen2 = 360;
        if (t.IsCBiljet[p]) {
            if (t.Kwalificerend[p]) {
                dagen1 = dagen2 = a;
            } else {
                dagen1 = g.GeenKwalMetNLInkomen[p] ? a : 0;
                dagen2 = 0;
            }
        } else if (t.IsMBiljet[p]) {
            if (!t.Kwalificerend[p]) {
                dagen1 = g.GeenKwalMetNLInkomen[p] ? 360 : a;
                dagen2 = a;
            }
        }
        // Kind 2 means no days at all, 1 a part of the days and 0 the full 360 twice. A person who
        // is no candidate stays at 0.
        int32_t soort = 0;
        if (t.KwalificatieKandidaat[p]) {
            if (dagen1 == 0 && dagen2 == 0)
                soort = 2;
            else if (dagen1 < 360 || dagen2 != 360)
                soort = 1;
        }
        for (int s = 0; s < rv::AantalSecties; ++s) {
            Item(s, p, 801) = soort;
            Item(s, p, 802) = dagen1;
            Item(s, p, 803) = dagen2;
            Item(s, p, 806) = 360;
        }
    }
}

void BepaalBuitenlandsePartnercode()
{
    const TRekenToestand& t = T();
    // Section 2 starts from the code of section 0. The rules below run in order and may each
    // overwrite the code, so the last one that applies wins.
    for (int p = 0; p <= 1; ++p) Item(2, p, 466) = Item(0, p, 466);
    const bool nietBeide = !t.Kwalificerend[2] && !t.BeidenWoondenInBijzonderLand;
    if (t.IsCBiljet[0] && t.IsCBiljet[1] && nietBeide) ZetPartnercodeEen();
    if (t.IsMBiljet[0] && t.IsMBiljet[1] && nietBeide) {
        // The declarant's answer is enough here, because the code is set for the couple.
        if (PAntw(0, kClMeerdan6MaandenNedA) == kJa)
            ZetPartnercodeDrie();
        else
            ZetPartnercodeEen();
    }
    for (int p = 0; p <= 1; ++p) {
        const int q = AnderePersoon(p);
        if (t.IsCBiljet[p] && !t.KwalificatieKandidaat[q] && !t.Kwalificerend[p] && PAntw(p, kRgWoondeInAang) != kJa)
            ZetPartnercodeEen();
    }
    for (int p = 0; p <= 1; ++p) {
        const int q = AnderePersoon(p);
        if (!t.IsMBiljet[p]) continue;
        // An M-form person who does not qualify, with a partner who is no candidate, gets the code
        // by the overlap. With a C-form partner the overlap counts if he does qualify; otherwise
        // the code is 1.
        if (!t.KwalificatieKandidaat[q] && !t.Kwalificerend[p]) {
            ZetPartnercodeNaarOverlap(p);
        } else if (t.IsCBiljet[q] && nietBeide) {
            if (t.Kwalificerend[p])
                ZetPartnercodeNaarOverlap(p);
            else
                ZetPartnercodeEen();
        }
    }
}

void BepaalRekensecties()
{
    // Runs the parts of step 4 in a fixed order: qualification first, because the periods, days
    // and partner code all depend on it, and the migration periods before the days.
    TBerekeningsvariantGegevens& g = G();
    TRekenToestand& t = T();
    const bool gekozen = t.PartnerKeuzeStatus == 2 || t.PartnerKeuzeStatus == 3;
    for (int p = 0; p <= 1; ++p) {
        ZetPAntw(p, kEUWoonland, QString());
        g.Verdragsland[p].clear();
        t.Berekeningsvariant[p] = gekozen ? 1 : 0;
    }
    BepaalKwalificatie();
    g.HeeftMigratiepersoon = t.KwalificatieKandidaat[0] || t.KwalificatieKandidaat[1];
    // Called before the early return, so that old periods are also removed when there is no
    // candidate left. In that case the variants keep the 0 or 1 set above.
    BepaalMigratieperiodes();
    if (!g.HeeftMigratiepersoon) return;

    for (int p = 0; p <= 1; ++p) {
        const bool gbrInEu = PAntw(p, kRgGBRGIBCYP_EU_Aang) == kJa;
        bool eu = false, verdrag = false;
        for (int veld : kLandVelden) {
            QString land = Veld(p, veld);
            if (IsEuEerLand(land, gbrInEu)) eu = true;
            // An empty field would prove nothing, so it is skipped before the validity check. One
            // country that passes is enough for the mark.
            if (!land.isEmpty() && LandCodeGeldig(land, false, false, false)) verdrag = true;
        }
        ZetPAntw(p, kEUWoonland, eu ? kJa : kNee);
        g.Verdragsland[p] = verdrag ? kJa : kNee;
        // This replaces the choice made at the top: 0 for a qualifying person and 2 for the
        // others. A joint choice is restored below if both qualify.
        t.Berekeningsvariant[p] = t.Kwalificerend[p] ? 0 : 2;
    }
    BepaalPeriodeDagen();
    BepaalBuitenlandsePartnercode();
    g.JaarpartnerKeuzeTekst.clear();
    if (t.Kwalificerend[0] && t.Kwalificerend[1] && gekozen) {
        t.Berekeningsvariant[0] = t.Berekeningsvariant[1] = 1;
        g.JaarpartnerKeuzeTekst = QStringLiteral("2 x kwalif.binnenl.bel.plicht+fisc.partners");
    } else if (t.PartnerKeuzeStatus >= 1 && t.PartnerKeuzeStatus <= 3) {
        // Statuses 1, 2 and 3 become 4, 5 and 6, which keeps the original choice recognisable
        // while tests for 2 or 3 no longer match. A shifted status lies outside the range and is
        // not shifted again.
        t.PartnerKeuzeStatus += 3;
    }
}

// ---------------------------------------------------------------------------
// Step 5: the list of calculation variants
// ---------------------------------------------------------------------------

void BepaalVariantLijst()
{
    // Marks rows by person (0, 1 or 2 for both) and kind (0 whole year, 1 Dutch period, 2 foreign
    // period). Later parts switch rows on and off, so their order matters; the list and the
    // section choice are read from the final state.
    TBerekeningsvariantGegevens& g = G();
    const TRekenToestand& t = T();
    TRekenZijArrays& zij = RekenGegevens().Zij;
    auto rij = [&zij](int persoon, int soort) -> TVariantRij& { return zij.VariantRij(persoon, soort); };
    auto zet = [&rij](int persoon, int soort, bool actief, int32_t sectie) {
        rij(persoon, soort).Actief = actief;
        rij(persoon, soort).Sectie = sectie;
    };

    // 1. Reset: only the declarant's whole-year row.
    for (int p = 0; p <= 2; ++p)
        for (int k = 0; k <= 2; ++k) zet(p, k, false, 0);
    zet(0, 0, true, t.Berekeningsvariant[0]);
    g.GezamenlijkeVariantGeforceerd = false;

    // 2. M-form persons are shown by period.
    for (int p = 0; p <= 1; ++p) {
        if (p == 1 && !t.PartnerAanwezig) break;
        const int32_t sectie = t.Berekeningsvariant[p];
        if (t.IsMBiljet[p]) {
            // The whole-year row makes way for two period rows in the same section, so the year is
            // not counted twice.
            zet(p, 0, false, sectie);
            zet(p, 1, true, sectie);
            zet(p, 2, true, sectie);
        } else {
            zet(p, 0, true, sectie);
        }
    }

    // 3. The joint variant is forced under the special residence rules.
    if (t.PartnerAanwezig && !t.Kwalificerend[2] &&
        (t.FiscalePartnerStatus == 2 || (t.FiscalePartnerStatus == 1 && Antw(kErgFiscaaljaar) == kJa))) {
        const bool woonde0 = PAntw(0, kRgWoondeInAang) == kJa;
        const bool woonde1 = PAntw(1, kRgWoondeInAang) == kJa;
        // Three cases force it: a partner who is no candidate beside one with the special
        // residence, in either direction, or two persons who both do not qualify and both have
        // that residence.
        g.GezamenlijkeVariantGeforceerd = (!t.KwalificatieKandidaat[0] && woonde1) ||
                                          (!t.KwalificatieKandidaat[1] && woonde0) ||
                                          (!t.Kwalificerend[0] && !t.Kwalificerend[1] && woonde0 && woonde1);
    }

    // 4. The joint computation.
    if (t.Berekeningsvariant[0] == 1 || g.GezamenlijkeVariantGeforceerd) {
        if (!t.IsMBiljet[0] && !t.IsMBiljet[1]) {
            // The separate rows are switched off but keep their section; the joint row takes over
            // in section 1.
            zet(0, 0, false, rij(0, 0).Sectie);
            zet(1, 0, false, rij(1, 0).Sectie);
            zet(2, 0, true, 1);
        } else if (t.IsMBiljet[0] && t.IsMBiljet[1]) {
            for (int p = 0; p <= 1; ++p)
                for (int k = 0; k <= 2; ++k) rij(p, k).Actief = false;
            zet(2, 1, true, 1);
            zet(2, 2, true, 1);
        } else {
            // One M form: the joint computation covers the whole year and one period of the
            // migrant p remains separate in section 0. With a C-form partner that is the Dutch
            // period, otherwise the foreign one.
            const int p = t.IsMBiljet[0] ? 0 : 1;
            const int q = AnderePersoon(p);
            rij(q, 0).Actief = false;
            zet(2, 0, true, 1);
            if (t.IsCBiljet[q]) {
                zet(p, 1, true, 0);
                rij(p, 2).Actief = false;
            } else {
                zet(p, 2, true, 0);
                rij(p, 1).Actief = false;
            }
        }
    }

    // 5. Two M-form persons in section 2 share their Dutch period.
    if (BeideMBiljetSectie2(0) && !g.GezamenlijkeVariantGeforceerd) {
        // The foreign periods remain separate, so the list becomes the joint Dutch period followed
        // by the foreign period of the declarant and of the partner.
        rij(0, 1).Actief = false;
        rij(1, 1).Actief = false;
        zet(2, 1, true, 1);
    }

    // 6. The list of at most four variants.
    struct TKandidaat {
        int persoon;
        int soort;
        const char* naam;
        const char* periode;
    };
    // The order here is the order of the list: joint rows first, then the declarant and the
    // partner. Two M-form persons without joint rows give two rows each and fill the four places
    // exactly.
    static constexpr TKandidaat kVolgorde[] = {
        {2, 0, "Samen", ""},    {2, 1, "Samen", "Ned.per"},    {2, 2, "Samen", "Buit.per"},
        {0, 0, "Aangever", ""}, {0, 1, "Aangever", "Ned.per"}, {0, 2, "Aangever", "Buit.Per"},
        {1, 0, "Partner", ""},  {1, 1, "Partner", "Ned.per"},  {1, 2, "Partner", "Buit.Per"},
    };
    for (int i = 0; i <= 3; ++i) zij.VariantLijst[i] = TVariantLijstItem{};
    int aantal = 0;
    for (const TKandidaat& k : kVolgorde) {
        if (aantal > 3) break;
        if (!rij(k.persoon, k.soort).Actief) continue;
        TVariantLijstItem& v = zij.VariantLijst[aantal++];
        v.Actief = true;
        v.Persoon = k.persoon;
        // Kinds 0 to 2 are passed to PeriodeOffset as 10 to 12, here and in part 7.
        v.BlokOffset = PeriodeOffset(10 + k.soort);
        v.Sectie = rij(k.persoon, k.soort).Sectie;
        v.Naam = QString::fromLatin1(k.naam);
        v.PeriodeNaam = QString::fromLatin1(k.periode);
    }

    // 7. Section, person and block offset per person and period.
    for (int p = 0; p <= 1; ++p)
        for (int k = 0; k <= 2; ++k) {
            // An inactive row is directed to the joint row of the same period, or else to the
            // joint whole year with offset 0. For an M-form declarant with a C-form partner under
            // the joint computation, his foreign period thus gives section 1, person 2, offset 0.
            // If no joint row is active, his own values stay.
            int32_t sectie = rij(p, k).Sectie, persoon = p, offset = PeriodeOffset(10 + k);
            if (!rij(p, k).Actief) {
                if (rij(rv::Samen, k).Actief) {
                    sectie = rij(rv::Samen, k).Sectie;
                    persoon = rv::Samen;
                } else if (rij(rv::Samen, 0).Actief) {
                    sectie = rij(rv::Samen, 0).Sectie;
                    persoon = rv::Samen;
                    offset = 0;
                }
            }
            zij.SectieBlokKeuze(p, k, 0) = sectie;
            zij.SectieBlokKeuze(p, k, 1) = persoon;
            zij.SectieBlokKeuze(p, k, 2) = offset;
        }

    // 8. The blocks the print starts from.
    TPrintBlokken& print = zij.PrintBlokken;
    for (int p = 0; p <= 1; ++p) {
        print.IsMBiljet[p] = t.IsMBiljet[p];
        // The print of an M-form person starts from his Dutch-period block, that of others from
        // the block with their own index.
        print.Hoofdblok[p] = p + (t.IsMBiljet[p] ? rv::OffsetNederland : 0);
        print.Buitenlandblok[p] = p + rv::OffsetBuitenland;
    }
}
