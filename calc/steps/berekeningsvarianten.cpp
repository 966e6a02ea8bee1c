/*
 * Settles the personal situation for 2021 on which the calculation rests: ages, partner status,
 * youngest children, form kinds and the partner choice. BepaalBerekeningsvarianten runs the steps
 * in a fixed order, because the form kinds and the partner choice read the partner status that is
 * set first. Results go to a shared record of flags and texts, to the calculation state, and to
 * numbered items and inputs. The queries near the end read that shared state, so they make sense
 * only once the entry has run.
 */
#include "calc/steps/berekeningsvarianten.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/variantantwoorden.h"
#include "foundation/datums.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>
#include <utility>

using namespace variantantw;

namespace {

TBerekeningsvariantGegevens& G() { return BerekeningsvariantGegevens(); }
TRekenToestand& T() { return RekenToestand(); }

const QString kHeelJaar = QStringLiteral("0101-3112");

// Item 466 of both persons in sections 0 and 1.
void ZetPartnercode(int32_t code)
{
    // Sections 0 and 1 get the same code for both persons; section 2 is left alone.
    for (int s = 0; s <= 1; ++s)
        for (int p = 0; p <= 1; ++p) Item(s, p, 466) = code;
}

void ZetStaat(int32_t status) { T().FiscalePartnerStatus = status; }

// The ages at 1 January and the pension-age values of a person.
void VulLeeftijdEnAOW(int p)
{
    // Stores the normalised birth date first, because both the age and the pension-age values are
    // derived from it and must agree.
    G().Geboortedatum[p] = NormaliseerGeboortedatum(p);
    Codetotalen().Leeftijd[p] = LeeftijdBeginJaar(G().Geboortedatum[p], 2021);
    const QString overlijden = PersoonVeld(p, pveld::P_Dat_OVerl);
    Invoer(p, 6022) = MaandIn2021(overlijden);
    // AOWDatum fills plain local variables, which are then copied into the state of this person.
    int32_t code = 0, maand = 0;
    AOWDatum(G().Geboortedatum[p], overlijden, 2021, code, maand);
    T().AOWCode[p] = code;
    T().AOWMaand[p] = maand;
}

// The age of the youngest child at 1 January (field 10038).
int32_t LeeftijdKind(int p) { return LeeftijdBeginJaar(PersoonVeld(p, pveld::K_GebDatJongste), 2021); }

QString GeboortejaarKindTekst(int p)
{
    // The date is day, month, year without separators, so the four characters from position 4 are
    // the year: "15032015" shows 2015.
    return QStringLiteral("Geboortejaar? (") + PersoonVeld(p, pveld::K_GebDatJongste).mid(4, 4) + u')';
}

}  // namespace

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

TBerekeningsvariantGegevens& BerekeningsvariantGegevens()
{
    static TBerekeningsvariantGegevens gegevens;
    return gegevens;
}

void ResetBerekeningsvariantGegevens() { BerekeningsvariantGegevens() = TBerekeningsvariantGegevens{}; }

void WisBerekeningsvariantGegevens()
{
    TBerekeningsvariantGegevens& g = BerekeningsvariantGegevens();
    // The tax-office lookup is a function installed from outside, not a result. It is moved out
    // before the record is overwritten and put back afterwards; without this
    // BelastingkantoorVanPersoon would return 0 after a clearing. ResetBerekeningsvariantGegevens
    // does drop it.
    auto zoekBelastingkantoor = std::move(g.ZoekBelastingkantoor);
    g = TBerekeningsvariantGegevens{};
    g.ZoekBelastingkantoor = std::move(zoekBelastingkantoor);
}

// ---------------------------------------------------------------------------
// The entry
// ---------------------------------------------------------------------------

void BepaalBerekeningsvarianten()
{
    // Must stay first: the form kinds use the partner status and the birth data, and the partner
    // choice uses the same status.
    BepaalPartnersituatie();
    BepaalBiljetsoorten();
    BepaalJaarpartnerKeuze();
    BepaalRekensecties();
    BepaalVariantLijst();
    // Reads Berekeningsvariant of both persons, so it follows the steps that decide on the
    // sections and variants.
    ZetSectieCodes();
}

// ---------------------------------------------------------------------------
// Step 1: the partner situation
// ---------------------------------------------------------------------------

QString NormaliseerGeboortedatum(int persoon)
{
    // With the answer "j" a birth date of 1 January is moved to 1 July of the same year, so
    // "01011950" becomes "01071950". Other dates pass unchanged, and characters beyond the eighth
    // are dropped.
    QString datum = PersoonVeld(persoon, pveld::P_Dat_Geb).left(8);
    if (PAntw(persoon, kErgGeenGEbDatumA) == QStringLiteral("j") && datum.startsWith(QStringLiteral("0101")))
        datum = QStringLiteral("0107") + datum.mid(4);
    return datum;
}

// Ages decide when they differ. With equal ages the month and day decide: a declarant of 15
// September against a partner of 3 April compares "0915" with "0403", so the partner is the elder.
// On the same day the partner counts as the elder only if the declarant's gender is "v". A date
// without eight characters gives false.
bool PartnerIsOudste(int32_t leeftijdAangever, int32_t leeftijdPartner, const QString& geboortedatumAangever,
                     const QString& geslachtAangever, const QString& geboortedatumPartner)
{
    if (geboortedatumAangever.size() != 8 || geboortedatumPartner.size() != 8) return false;
    if (leeftijdAangever != leeftijdPartner) return leeftijdAangever < leeftijdPartner;
    const QString a = DatumSorteerbaar(geboortedatumAangever).right(4);
    const QString b = DatumSorteerbaar(geboortedatumPartner).right(4);
    if (a == b) return geslachtAangever == QStringLiteral("v");
    return a > b;
}

void BepaalPartnersituatie()
{
    TBerekeningsvariantGegevens& g = G();
    TRekenToestand& t = T();

    // 1. The declarant's birth date and age.
    g.Geboortedatum[0] = NormaliseerGeboortedatum(0);
    const int32_t leeftijdAangever = LeeftijdBeginJaar(g.Geboortedatum[0], 2021);
    Codetotalen().Leeftijd[0] = leeftijdAangever;

    // 2. Last year's situation.
    QString vorigJaar;
    const TAntwoordWaarde situatie = PersoonAntwoordWaarde(0, AntwoordVorigJaarSituatie);
    const TAntwoordWaarde huishouden = PersoonAntwoordWaarde(0, AntwoordVorigJaarHuishouden);
    // Situations 2 and 3 speak for themselves, while 1 and 4 need the household answer. If nothing
    // matches, the empty text is still stored and replaces an older one.
    if (situatie == QStringLiteral("2")) {
        vorigJaar = QStringLiteral("Vorig jaar: heel jaar gehuwd ");
    } else if (situatie == QStringLiteral("3")) {
        vorigJaar = QStringLiteral("Vorig jaar: deel jaar gehuwd ");
    } else if (situatie == QStringLiteral("1") || situatie == QStringLiteral("4")) {
        if (huishouden == QStringLiteral("1"))
            vorigJaar = QStringLiteral("Vorig jaar: alleenstaande ouder ");
        else if (huishouden == QStringLiteral("2") || huishouden == QStringLiteral("3"))
            vorigJaar = QStringLiteral("Vorig jaar: gez. huishouding ");
    }
    ZetPersoonVeld(0, pveld::OudeSituatie, vorigJaar);

    // 3. Fiscal parameters, the declarant's pension-age values, country code.
    InitFiscDat();
    VulLeeftijdEnAOW(0);
    QString landcode = PersoonVeld(0, pveld::P_Landcode);
    LandCodeGeldig(landcode, true, true, true);
    ZetPersoonVeld(0, pveld::P_Landcode, landcode);
    // Some situations below set no partner code, such as a separate address "d" or no partner at
    // all. Wiping item 466 first keeps a code of an earlier run from surviving there.
    WisItemOveral(466);

    // 4. Reset.
    ZetStaat(0);
    g.SituatieTekst = QStringLiteral("<< Invullen");
    g.FiscaalPartnerschapTekst.clear();
    g.GeenHuishouding[0] = g.GeenHuishouding[1] = false;
    g.NietPartner = false;
    g.HeelJaarMarkering = false;
    g.SituatieCompleet = false;
    Codetotalen().Leeftijd[1] = 0;
    t.AOWCode[1] = 0;
    t.AOWMaand[1] = 0;

    // 5. Suffix for a C- or M-form declarant.
    const QString letter = PAntw(0, kErgBiljet);
    const QString achtervoegsel = (letter == QStringLiteral("c") || letter == QStringLiteral("m"))
                                      ? QStringLiteral(" (bij kwalif. buitenl.belastingplicht)")
                                      : QString();

    // 6. The partner situation of a declarant with a valid birth date.
    if (leeftijdAangever >= -1) {
        g.KopieNotaris = Antw(kERGNotarisED);
        g.KopieVorigJaarPartner = Antw(kERgvorigjaarPartner);
        g.WoonadresKeuze = Antw(kERGPeriodeInschrijf);
        const QString ja = QStringLiteral("j"), nee = QStringLiteral("n");
        // One "j" is enough to meet the conditions, but "n" needs both answers to be "n". Any
        // other mix stays empty, which keeps the situation of cohabitants incomplete.
        if (g.KopieNotaris == ja || g.KopieVorigJaarPartner == ja)
            g.PartnervoorwaardenGelden = ja;
        else if (g.KopieNotaris == nee && g.KopieVorigJaarPartner == nee)
            g.PartnervoorwaardenGelden = nee;
        else
            g.PartnervoorwaardenGelden.clear();
        // An answer that is empty or not a number becomes 0 and falls into the default branch,
        // where nothing is filled in.
        bool ok = false;
        g.HuwelijkseSituatie = Antw(kErggehuwd).Tekst().toUInt(&ok);
        if (!ok) g.HuwelijkseSituatie = 0;

        const QString& adres = g.WoonadresKeuze;
        const bool adresCofD = adres == QStringLiteral("c") || adres == QStringLiteral("d");
        switch (g.HuwelijkseSituatie) {
        case 1:
            // The status is 0 for no fiscal partner, 1 for part of the year and 2 for the whole
            // year.
            ZetStaat(2);
            g.SituatieTekst = QStringLiteral("Heel 2021 getrouwd");
            g.SituatieCompleet = true;
            g.FiscaalPartnerschapTekst = QStringLiteral("Aangever + echtgenoot zijn heel 2021 fiscale partners") + achtervoegsel;
            ZetPartnercode(4);
            break;
        case 2:
            ZetStaat(1);
            g.SituatieTekst = QStringLiteral("Deel 2021 getrouwd");
            // Married during the year, yet partners for the whole of it: address answer "a" raises
            // the status from 1 to 2 and gives code 4, as for a full year of marriage.
            if (adres == QStringLiteral("a")) {
                ZetStaat(2);
                g.HeelJaarMarkering = true;
                g.FiscaalPartnerschapTekst =
                    QStringLiteral("Aangever + echtgenoot zijn heel 2021 fiscale partners.") + achtervoegsel;
                ZetPartnercode(4);
            } else if (adres == QStringLiteral("b") || adresCofD) {
                g.FiscaalPartnerschapTekst =
                    QStringLiteral("Deel van 2021 fiscale partners en heel 2021 na keuze.") + achtervoegsel;
                // Both "c" and "d" mean that there is no shared household, but only "c" gets a
                // partner code here; with "d" item 466 keeps its wiped value.
                if (adresCofD) g.GeenHuishouding[0] = g.GeenHuishouding[1] = true;
                if (adres == QStringLiteral("b")) ZetPartnercode(3);
                if (adres == QStringLiteral("c")) ZetPartnercode(1);
            }
            g.SituatieCompleet = !adres.isEmpty();
            break;
        case 3:
            if (g.PartnervoorwaardenGelden == ja) {
                // Starts as part-year partners; address "a" raises this to the whole year and "d"
                // lowers it to none.
                ZetStaat(1);
                g.SituatieTekst = QStringLiteral("Samenwonend");
                if (adres == QStringLiteral("a")) {
                    ZetStaat(2);
                    // The mark is left off when the partnership already follows from last year's
                    // answer.
                    g.HeelJaarMarkering = g.KopieVorigJaarPartner != ja;
                    g.FiscaalPartnerschapTekst =
                        QStringLiteral("Aangever en partner zijn heel 2021 fiscale partners.") + achtervoegsel;
                    ZetPartnercode(4);
                } else if (adres == QStringLiteral("b") || adres == QStringLiteral("c")) {
                    g.FiscaalPartnerschapTekst =
                        QStringLiteral("Deel van 2021 fiscale partners en heel 2021 na keuze.") + achtervoegsel;
                    ZetPartnercode(adres == QStringLiteral("b") ? 3 : 1);
                } else if (adres == QStringLiteral("d")) {
                    ZetStaat(0);
                    g.FiscaalPartnerschapTekst =
                        QStringLiteral("Aangever en samenwoonpartner zijn in 2021 geen fiscale partners");
                }
                if (adresCofD) g.GeenHuishouding[0] = g.GeenHuishouding[1] = true;
            } else if (g.PartnervoorwaardenGelden == nee) {
                g.NietPartner = true;
                g.FiscaalPartnerschapTekst =
                    QStringLiteral("Aangever en samenwoonpartner zijn in 2021 geen fiscale partners.");
                if (adresCofD) g.GeenHuishouding[0] = true;
            }
            // Cohabitants need both a clear outcome on the conditions and an address answer before
            // the situation counts as complete.
            g.SituatieCompleet = !g.PartnervoorwaardenGelden.isEmpty() && !adres.isEmpty();
            break;
        case 4:
            g.SituatieTekst = QStringLiteral("Anders");
            g.FiscaalPartnerschapTekst = QStringLiteral("De aangever heeft in 2021 geen fiscale partner.");
            g.SituatieCompleet = true;
            g.GeenHuishouding[0] = true;
            break;
        default: break;
        }
        // Read after the switch, because a branch may change the status more than once.
        g.HeelJaarPartners = t.FiscalePartnerStatus == 2;
    }

    // 7. The partner's age and pension-age values; the data level. The elder
    // partner is the one who takes a joint amount that the figures cannot
    // divide (VoorkeurPersoon: 1 the partner, 0 the declarant).
    g.PartnerIsOudste = false;
    if (g.SituatieCompleet) {
        Invoer(1, 6022) = 0;
        // Without a partner the values stay at the zeros set in the reset above.
        if (t.FiscalePartnerStatus != 0) {
            VulLeeftijdEnAOW(1);
            g.PartnerIsOudste = PartnerIsOudste(leeftijdAangever, Codetotalen().Leeftijd[1], g.Geboortedatum[0],
                                                PAntw(0, kErgGeslacht), g.Geboortedatum[1]);
        }
    }
    // Index 2 holds no age but the number of the elder person, 0 for the declarant and 1 for the
    // partner.
    Codetotalen().Leeftijd[2] = g.PartnerIsOudste ? 1 : 0;
    // Level 3 is what BerekeningMogelijk asks for. A valid birth date gives 1; a complete
    // situation without a partner adds 2 and reaches 3. With a partner it adds 1, and another 1
    // only if the partner's age is above zero, so a missing partner birth date stops at 2.
    g.GegevensNiveau = leeftijdAangever >= -1 ? 1 : 0;
    if (g.SituatieCompleet) {
        if (t.FiscalePartnerStatus == 0)
            g.GegevensNiveau += 2;
        else
            g.GegevensNiveau += 1 + (Codetotalen().Leeftijd[1] > 0 ? 1 : 0);
    }

    // 8. Partner present and valid.
    t.PartnerAanwezig = t.FiscalePartnerStatus != 0;
    g.PartnerGeldig = t.PartnerAanwezig && Codetotalen().Leeftijd[1] > 0;
    g.ToonPartnerGegevens = t.PartnerAanwezig ? g.PartnerGeldig : g.SituatieCompleet;

    // 9. Gender default and the ages of the youngest children.
    if (PAntw(1, kErgGeslacht).isEmpty()) {
        const QString geslacht = PAntw(0, kErgGeslacht);
        // Only an empty answer gets the default, and only from "m" or "v"; a choice made by the
        // user is kept.
        if (geslacht == QStringLiteral("m")) ZetPAntw(1, kErgGeslacht, QStringLiteral("v"));
        if (geslacht == QStringLiteral("v")) ZetPAntw(1, kErgGeslacht, QStringLiteral("m"));
    }
    for (int p = 0; p <= 1; ++p) {
        Invoer(p, 6091) = LeeftijdKind(p);
        // The dates the steps of this pass compare (the elder partner keeps
        // the combination credit on a tie) before the form texts are filled.
        AangifteTekst(p, at::Geboortedatum) = PersoonVeld(p, pveld::P_Dat_Geb);
        AangifteTekst(p, at::Overlijdensdatum) = PersoonVeld(p, pveld::P_Dat_OVerl);
    }

    // 10. Death and tax office per person.
    for (int p = 0; p <= 1; ++p) {
        const QString overlijden = PersoonVeld(p, pveld::P_Dat_OVerl);
        const int32_t maand = MaandIn2021(overlijden);
        Item(0, p, 2) = maand;
        // Died in 2021 before the 65th birthday.
        const QString geboorte = PersoonVeld(p, pveld::P_Dat_Geb);
        // Compares month and day for someone aged 64 on 1 January. Born on 10 June and died on 2
        // March gives "0302" before "0610" and so 1; death on the birthday itself gives 0.
        Item(0, p, 1) = (Codetotalen().Leeftijd[p] == 64 && maand != 0 && geboorte.size() == 8 &&
                         DatumSorteerbaar(overlijden).right(4) < DatumSorteerbaar(geboorte).right(4))
                            ? 1
                            : 0;
        // Reading the day as a number drops a leading zero, so day 05 is shown as 5. Without a
        // death in 2021 the period runs to the end of the year.
        g.EinddatumTekst[p] = maand != 0 ? (QString::number(overlijden.left(2).toInt()) + u' ' + MaandNaamVan(maand)).left(25)
                                         : QStringLiteral("31 december");
        Item(0, p, 4) = BelastingkantoorVanPersoon(p);
    }

    // 11. A partner who died in the first half of the year.
    int32_t eersteMaand = 0;
    for (int p = 0; p <= 1; ++p) {
        const int32_t m = Item(0, p, 2);
        // Finds the earliest month of death and skips 0, which means no death in 2021. Months 9
        // and 3 give 3.
        if (m != 0 && (eersteMaand == 0 || m < eersteMaand)) eersteMaand = m;
    }
    // Code 1 becomes 4 for both persons when that month is 1 to 6; a death from July onwards keeps
    // code 1.
    if (eersteMaand >= 1 && eersteMaand <= 6 && Item(0, 0, 466) == 1) ZetPartnercode(4);

    // 12. Kind of partner.
    g.PartnerSoort = !t.PartnerAanwezig ? 0 : g.HuwelijkseSituatie == 3 ? 1 : 2;
}

// ---------------------------------------------------------------------------
// Step 2: form kinds and the youngest children
// ---------------------------------------------------------------------------

void BepaalBiljetsoorten()
{
    // Depends on the partner status and ages from BepaalPartnersituatie. The flags at index 0 and
    // 1 belong to the persons, and those at index 2 hold only if both persons have them.
    TBerekeningsvariantGegevens& g = G();
    TRekenToestand& t = T();
    const QString kinderen = Antw(kRgkinderenookvanpartner);
    g.IsDeeljaarPartner = t.FiscalePartnerStatus == 1;
    // The partner has a child of his own here only for part-year partners who answered "a"; the
    // answer "j" makes both persons share the declarant's child.
    g.AnderKindPartner = g.IsDeeljaarPartner && kinderen == QStringLiteral("a");

    // The declarant's youngest child.
    g.LeeftijdKindTekst[0] = Spaties(30);
    g.LeeftijdKindTekst[1] = Spaties(20);
    const int32_t kind0 = LeeftijdKind(0);
    Invoer(0, 6020) = kind0;
    if (kind0 == -2 || kind0 > 30) {
        g.LeeftijdKindTekst[0] = GeboortejaarKindTekst(0);
    } else if (kind0 == -1) {
        const QString datum = PersoonVeld(0, pveld::K_GebDatJongste);
        // A child born on 1 July or later gets the warning about six months in the household;
        // "0630" still counts as born in 2021, "0701" does not get that text.
        g.LeeftijdKindTekst[0] = DatumSorteerbaar(datum).right(4) >= QStringLiteral("0701")
                                     ? QStringLiteral("Geen 6 mnd in huishouden, dan niet invullen!")
                                     : QStringLiteral("Geboren in 2021");
    } else if (kind0 >= 0) {
        g.LeeftijdKindTekst[0] = QStringLiteral("Leeftijd bij begin 2021 = ") + QString::number(kind0) + QStringLiteral("   ");
    }
    // The range runs from -1, born during the year, up to and including 11.
    g.JongsteKindOnder12[0] = (kind0 >= -1 && kind0 <= 11) ? QStringLiteral("j") : QStringLiteral("n");
    g.JongsteKindOnder12[1] = QStringLiteral("n");
    // The child's birth date goes onto the return form (the credits section
    // and the filed return) of each person who claims the child.
    for (int p = 0; p <= 1; ++p) AangifteTekst(p, at::JongsteKindGeboortedatum).clear();
    if (kind0 >= -1) AangifteTekst(0, at::JongsteKindGeboortedatum) = PersoonVeld(0, pveld::K_GebDatJongste);

    // The partner's child: the same child, or his own.
    const int32_t kind1 = LeeftijdKind(1);
    Invoer(1, 6020) = kind1;
    // Tells per person whose child applies. Each starts with his own, and a shared child sets the
    // partner's entry to 0.
    g.KindVanPersoon = {0, 1};
    if (g.HeelJaarPartners || (g.IsDeeljaarPartner && kinderen == QStringLiteral("j"))) {
        g.KindVanPersoon[1] = 0;
        g.JongsteKindOnder12[1] = g.JongsteKindOnder12[0];
        g.LeeftijdKindTekst[1] = g.LeeftijdKindTekst[0];
        AangifteTekst(1, at::JongsteKindGeboortedatum) = AangifteTekst(0, at::JongsteKindGeboortedatum);
    } else if (g.AnderKindPartner) {
        if (kind1 == -2 || kind1 > 30) {
            g.LeeftijdKindTekst[1] = GeboortejaarKindTekst(1);
        } else if (kind1 >= -1) {
            // The lower bound of -1 was tested above, so this covers the same range as for the
            // declarant.
            if (kind1 < 12) g.JongsteKindOnder12[1] = QStringLiteral("j");
            g.LeeftijdKindTekst[1] =
                kind1 == -1 ? QStringLiteral("Geboren in 2021") : QStringLiteral("Leeftijd= ") + QString::number(kind1);
            AangifteTekst(1, at::JongsteKindGeboortedatum) = PersoonVeld(1, pveld::K_GebDatJongste);
        }
    }

    // 5. Form kinds.
    for (int p = 0; p <= 1; ++p) {
        QString letter = PAntw(p, kErgBiljet);
        // The choices "t" and "e" are turned into "p" and also stored that way, so later reads of
        // the answer see the same letter.
        if (letter == QStringLiteral("t") || letter == QStringLiteral("e")) {
            letter = QStringLiteral("p");
            ZetPAntw(p, kErgBiljet, letter);
        }
        const int32_t soort = BiljetSoortUitKeuze(letter);
        Item(0, p, 5) = soort;
        t.IsCBiljet[p] = soort == rv::BiljetC;
        t.IsMBiljet[p] = soort == rv::BiljetM;
        const int32_t leeftijd = Codetotalen().Leeftijd[p];  // -2 and -3: no valid birth date
        // The lower bound keeps an invalid birth date from counting as younger than 21; a person
        // aged exactly 21 falls outside.
        Item(0, p, 451) = (leeftijd >= -1 && leeftijd < 21 && PAntw(p, kErgAangOnderh) == QStringLiteral("j")) ? 1 : 0;
    }

    // 6. A C- or M-form passes to a partner who chose no form.
    if (t.PartnerAanwezig) {
        // An empty answer and "g" both count as no choice.
        auto geenKeuze = [](int p) {
            const QString l = PAntw(p, kErgBiljet);
            return l.isEmpty() || l == QStringLiteral("g");
        };
        // Works in both directions, but a partner who picked a form of his own keeps it. Only the
        // flags change; item 5 holds the kind that follows from the person's own answer.
        if (t.IsCBiljet[0] && geenKeuze(1)) t.IsCBiljet[1] = true;
        if (t.IsCBiljet[1] && geenKeuze(0)) t.IsCBiljet[0] = true;
        if (t.IsMBiljet[0] && geenKeuze(1)) t.IsMBiljet[1] = true;
        if (t.IsMBiljet[1] && geenKeuze(0)) t.IsMBiljet[0] = true;
    } else {
        // Without a partner an old form answer may still be present, so the flags derived from it
        // are taken back before the candidates are set.
        t.IsCBiljet[1] = false;
        t.IsMBiljet[1] = false;
        t.KwalificatieKandidaat[1] = false;
        g.GeenKwalMetNLInkomen[1] = false;
        Item(0, 1, 5) = 0;
    }

    // 7. Candidates for the qualifying question.
    for (int p = 0; p <= 1; ++p) t.KwalificatieKandidaat[p] = t.IsCBiljet[p] || t.IsMBiljet[p];
    t.IsCBiljet[2] = t.IsCBiljet[0] && t.IsCBiljet[1];
    t.IsMBiljet[2] = t.IsMBiljet[0] && t.IsMBiljet[1];
    t.KwalificatieKandidaat[2] = t.KwalificatieKandidaat[0] && t.KwalificatieKandidaat[1];

    // 8. Texts.
    const bool kandidaat = t.KwalificatieKandidaat[0] || t.KwalificatieKandidaat[1];
    g.TeBetalenTekst = QStringLiteral("Te betalen belasting en premies") + (kandidaat ? QStringLiteral(" bij kwalificeren") : QString());
    g.AlleenCMTekst = kandidaat ? QString() : QStringLiteral("Alleen bij keuze voor C- of M-biljet");

    // 9. A return with fewer than two cards.
    const TKaartenbak& kaarten = Kaartenbak();
    // The next free number is one above the number of cards; a card store that was not yet created
    // counts as zero.
    const int aantalKaarten = kaarten.Aangemaakt() ? kaarten.VolgendeVrij() - 1 : 0;
    if (aantalKaarten < 2)
        for (int p = 0; p <= 1; ++p) Invoer(p, 6709) = 1;
    // Copied only now, when section 0 has its final values, including the zero for an absent
    // partner.
    KopieerPersonenNaarSecties(5);
    KopieerPersonenNaarSecties(451);
}

// ---------------------------------------------------------------------------
// Step 3: the partner choice
// ---------------------------------------------------------------------------

void BepaalJaarpartnerKeuze()
{
    TRekenToestand& t = T();
    // Takes over 0, 1 or 2 from the partner status. Part-year partners who answered "j" move from
    // 1 to 3, so 3 means whole-year partners by choice and 2 whole-year partners by situation. A
    // negative status counts as 0.
    t.PartnerKeuzeStatus = static_cast<uint32_t>(std::max(0, t.FiscalePartnerStatus));
    if (t.PartnerKeuzeStatus == 1 && Antw(kErgFiscaaljaar) == QStringLiteral("j")) t.PartnerKeuzeStatus = 3;
    G().JaarpartnerKeuzeTekst = t.PartnerKeuzeStatus == 3   ? QStringLiteral("Gekozen voor fiscaal (jaar)partnerschap")
                                : t.PartnerKeuzeStatus == 1 ? QStringLiteral("Niet gekozen voor fiscaal (jaar)partnerschap")
                                                            : QString();
}

// ---------------------------------------------------------------------------
// Step 6 and the queries
// ---------------------------------------------------------------------------

void ZetSectieCodes()
{
    // The section code is the person's variant plus 10, so variant 1 is stored as 11.
    for (int p = 0; p <= 1; ++p) Item(0, p, 3) = 10 + T().Berekeningsvariant[p];
}

QString FiscaalPartnerschapTekst() { return G().FiscaalPartnerschapTekst; }

bool IsFiscaalPartner() { return T().FiscalePartnerStatus != 0; }

bool BerekeningMogelijk() { return G().GegevensNiveau == 3; }

// Whole-year partners count as chosen without an answer; part-year partners need the choice that
// gives 3.
bool FiscalePartnersGekozen() { return T().PartnerKeuzeStatus == 2 || T().PartnerKeuzeStatus == 3; }

bool FiscalePartnersHeelJaar(int persoon)
{
    // All three conditions must hold before the status is looked at: a partner, a candidate for
    // qualifying, and the flag that both lived in such a country. Part-year partners also need the
    // choice "j".
    const TRekenToestand& t = T();
    if (!t.PartnerAanwezig || !t.KwalificatieKandidaat[persoon] || !t.BeidenWoondenInBijzonderLand) return false;
    return t.FiscalePartnerStatus == 2 ||
           (t.FiscalePartnerStatus == 1 && Antw(kErgFiscaaljaar) == QStringLiteral("j"));
}

int HeeftWaardenFiscalePartnerSectie()
{
    // Looks only when the declarant has variant 1. One non-zero amount, for either person or in
    // the joint block of section 1, is enough for 1.
    if (T().Berekeningsvariant[0] != 1) return 0;
    for (int b = 0; b <= 1; ++b)
        if (Item(1, b, 424) != 0 || Item(1, b, 583) != 0) return 1;
    for (int n : {363, 149, 193, 279})
        if (Item(1, rv::Samen, n) != 0) return 1;
    return 0;
}

QString EinddatumTekst(int persoon) { return G().EinddatumTekst[persoon]; }

int BelastingkantoorVanPersoon(int persoon)
{
    // Takes the digits from the first three characters. No digits, no installed lookup or a
    // negative result all give 0, so callers need no separate error check.
    const QString nummer = AlleenCijfers(PersoonVeld(persoon, pveld::Om_eenheid).left(3));
    if (nummer.isEmpty() || !G().ZoekBelastingkantoor) return 0;
    return std::max(0, G().ZoekBelastingkantoor(nummer.toInt()));
}

// The inverse of PeriodeOffset: offsets 0, 4 and 8 belong to rows 10, 11 and 12. Unknown values
// fall back to row 10 and to offset 0.
int PeriodeRij(int offset) { return offset == 8 ? 12 : offset == 4 ? 11 : 10; }

int PeriodeOffset(int rijcode) { return rijcode == 12 ? 8 : rijcode == 11 ? 4 : 0; }

// A date without eight characters gives an empty text instead of being passed on; DagErvoor does
// the same.
QString DagErna(const QString& datum) { return datum.size() == 8 ? VolgendeDag(datum) : QString(); }

QString DagErvoor(const QString& datum) { return datum.size() == 8 ? VorigeDag(datum) : QString(); }

bool OverlapZesMaanden(const QString& p1, const QString& p2)
{
    // A period must have the nine characters of "ddmm-ddmm"; anything else has no overlap.
    if (p1.size() != 9 || p2.size() != 9) return false;
    // "ddmm" to "mmdd".
    auto mmdd = [](const QString& ddmm) { return (ddmm.mid(2, 2) + ddmm.left(2)).toInt(); };
    const int begin = std::max(mmdd(p1.left(4)), mmdd(p2.left(4)));
    const int eind = std::min(mmdd(p1.mid(5, 4)), mmdd(p2.mid(5, 4)));
    // The dates are compared as numbers of month and day, where six months differ by 600. An
    // overlap from 1 January to 1 July gives 701 - 101 = 600 and counts, while one to 30 June
    // gives 529 and does not. Periods that do not meet give a negative difference and so false.
    return eind - begin > 599;
}

void RegistreerBerekeningsvariantStappen(TRekenStappen& stappen)
{
    // Only the entry is registered; the separate steps run through it and so keep their order.
    stappen.Registreer(TStap::BepaalBerekeningsvarianten, &BepaalBerekeningsvarianten);
}
