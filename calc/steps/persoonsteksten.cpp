/*
 * Turns person fields and answers into calculation items, code totals and the texts of the return
 * form. Functions work on person 0 or 1 and find the other one as 1 - p. Several of them write a
 * normalised answer or field back into the person record, and later functions read that form, so
 * the premium periods have to be settled before the premium mark is set. VulAangifteTeksten drives
 * the text part: it wipes the side tables, fills both persons in turn and ends with the
 * representative and the print copy of the address blocks. The end-of-year homes live in one
 * static pair, which BepaalEindejaar refills and the next-year figures read through a registered
 * function.
 */
#include "calc/steps/persoonsteksten.h"

#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/adressen.h"
#include "foundation/checkedint.h"
#include "foundation/cp1252.h"
#include "foundation/namen.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "calc/winstoverdracht.h"
#include "returndoc/alimentatieontvangers.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

using ib::ChkAdd;

namespace {

// The card's code is `code`, a text of ASCII characters: those are stored
// byte for byte, so the stored bytes (a length byte, read as the field's at
// most 7 characters, and the characters) are compared without decoding them.
bool KaartcodeIs(const TKaart& kaart, std::string_view code)
{
    // A length byte above 7 counts as 7, so the comparison stays within the field. memcmp runs
    // after the lengths have matched; a code longer than 7 characters therefore never matches.
    const int lengte = std::min<int>(kaart.Byte(kb::OffCode), 7);
    return lengte == static_cast<int>(code.size()) &&
           std::memcmp(kaart.Data() + kb::OffCode + 1, code.data(), code.size()) == 0;
}

// Person answers read and written here (12001 + the answer's position).
constexpr int kPremieAOWAnw = pantw::JaNeeDeelAOWAnw;     // ERGPremieAowAang
constexpr int kPremieWlzZvw = pantw::JaNeeDeelAwbzZvw;    // ERgPRemieAwbzAang
constexpr int kEconomischeRuimte = pantw::janeeArtikel89a;  // RgEconomischeRuimteaang
constexpr int kWelkTelefoon = pantw::P_telefoonkeus;      // ERGWelkTelA / ERgWelkTelE
constexpr int kTelefoonVertegenwoordiger = pantw::P_telefoonkeusOndertek;  // ERgTelefoonVertegen
constexpr int kGeenGeboortedatum = pantw::Jn_GeenGeboortedatum;            // ErgGeenGEbDatumA
constexpr int kGestaakt = pantw::JN_doorschuifAlfaTerbeschik;              // ErgGestaaktA
constexpr int kPartnersVerdeelNed = pantw::Jn_partnerTijdensNed;           // ClPartnersVerdeelNedA

QString Ja() { return QStringLiteral("j"); }
QString Nee() { return QStringLiteral("n"); }

TAntwoordWaarde PAntw(int p, int nummer) { return PersoonAntwoordWaarde(p, nummer); }

// The further answers of the return form that the person screen asks:
// 2 and 4 the general and the special Belgian compensation scheme, 16 a
// change of employer in Belgium (only asked with the special scheme), 5 the
// separated private assets and 17 the collective income of at least 90% from
// another country. The others are not asked on the person screen and stay
// empty.
void VulBiljetAntwoorden(int p, const QString& algemeen, const QString& bijzonder)
{
    // All twenty answers are emptied first, because the employer answer below is written with the
    // special scheme only and would otherwise keep its value from an earlier run.
    for (int n = 0; n < 20; ++n) ZetBiljetAntwoord(p, n, QString());
    ZetBiljetAntwoord(p, ba::AlgemeneCompensatie, algemeen);
    ZetBiljetAntwoord(p, ba::BijzondereCompensatie, bijzonder);
    if (bijzonder == Ja()) ZetBiljetAntwoord(p, ba::WerkgeverBelgie, PAntw(p, pantw::JN_WerkgevergewijzigdBelgie));
    ZetBiljetAntwoord(p, ba::AfgezonderdVermogen, PAntw(p, pantw::xjn_trustvermogen));
    ZetBiljetAntwoord(p, ba::NegentigProcentElders, PAntw(p, pantw::xJN_VErzamelInkomen90ProcentNederland));
}
QString Veld(int p, int nummer) { return PersoonVeld(p, nummer); }

// A plain ASCII field is upper-cased where it is stored; any other goes
// through its text, so that its other characters are stored as before.
void HoofdlettersInVeld(int p, int nummer)
{
    if (!PersoonGegevens().Record(p).HoofdlettersAscii(nummer))
        ZetPersoonVeld(p, nummer, Hoofdletters(Veld(p, nummer)));
}

// The birth date for the return form: "0000" for the day and month when the
// date is only an estimate on 1 January.
QString GeboortedatumVoorAangifte(int p)
{
    // The date starts with day and month, so 01011950 becomes 00001950 when the birth date was
    // marked as unknown. With the same mark 15031950 stays as it is, since it does not start with
    // 0101.
    QString datum = Veld(p, pveld::P_Dat_Geb);
    if (PAntw(p, kGeenGeboortedatum) == Ja() && datum.startsWith(QLatin1String("0101")))
        datum = QStringLiteral("0000") + datum.mid(4);
    return datum;
}

int32_t& CT(int p, int code) { return Codetotaal(p, code); }

}  // namespace

// ---------------------------------------------------------------------------
// Premium periods
// ---------------------------------------------------------------------------
QString StandaardPremieperiode(int persoon)
{
    // A non-zero input 6022 selects the period that ends on the date of death: a date starting
    // with 1503 gives "0101-1503".
    if (Invoer(persoon, 6022) != 0) return QStringLiteral("0101-") + Veld(persoon, pveld::P_Dat_OVerl).left(4);
    return QStringLiteral("0101-3112");
}

namespace {

// One premium answer: its period field and its code (0 "Ja", 1 "Nee", 2 "Deels").
int32_t VerwerkPremieAntwoord(int p, int antwoord, int veld, const QString& standaard)
{
    // Normalises the answer, then makes the period field agree with it. The normalised answer is
    // stored as well, because ZetPremieMarkering later compares the stored text with "j" and would
    // see an empty answer as a deviation.
    QString a = PAntw(p, antwoord);
    if (a != Nee() && a != QLatin1String("d")) {
        a = Ja();
        ZetPersoonAntwoord(p, antwoord, a);
    }
    if (a == Nee()) {
        ZetPersoonVeld(p, veld, QString());
        return 1;
    }
    if (a == Ja()) {
        ZetPersoonVeld(p, veld, standaard);
        return 0;
    }
    // With "d" a period equal to the default contradicts a partial liability, for instance one
    // left from an earlier "j", so it is emptied. Another period that was typed in stays.
    if (Veld(p, veld) == standaard) ZetPersoonVeld(p, veld, QString());
    return 2;
}

}  // namespace

void BepaalPremieperiodes(int persoon)
{
    // Works in two stages: first the answers, period fields and inputs are normalised in the
    // person's own data, then the results are copied to the items of each section.
    const int p = persoon;
    // The answers and periods are the same in every section: once they are
    // normalised, a second normalisation changes nothing, so they are
    // worked out once and written into each section.
    const QString standaard = StandaardPremieperiode(p);
    const int32_t codeAOW = VerwerkPremieAntwoord(p, kPremieAOWAnw, pveld::p_PeriodeAowAnwplicht, standaard);
    const int32_t codeWlz = VerwerkPremieAntwoord(p, kPremieWlzZvw, pveld::p_PeriodeAWBZzvwplicht, standaard);

    // The record is read from the period fields, so both calls of VerwerkPremieAntwoord must come
    // first. A default such as "0101-3112" has 9 characters and fits within the 10 that are kept.
    TPremiePeriodeRecord& r = RekenGegevens().Zij.PremiePeriodes[p];
    r.Periode1 = Veld(p, pveld::p_PeriodeAowAnwplicht).left(10);
    r.Periode2 = Veld(p, pveld::p_PeriodeAWBZzvwplicht).left(10);
    SplitsPeriode(r.Periode1, r.Begin1, r.Eind1);
    SplitsPeriode(r.Periode2, r.Begin2, r.Eind2);

    // Negative amounts are set to zero in the input itself, not just in the items.
    // ZetPremieMarkering adds the same three inputs, and a negative one could cancel a positive
    // one there.
    for (int invoer : {6147, 6116, 6561}) Invoer(p, invoer) = std::max(0, Invoer(p, invoer));
    const TAntwoordWaarde ruimte = PAntw(p, kEconomischeRuimte);
    const int32_t ruimteCode = ruimte == u"j" ? 1 : ruimte == u"x" ? 2 : ruimte == u"n" ? 3 : 0;

    for (int s = 0; s < rv::AantalSecties; ++s) {
        Item(s, p, 683) = codeAOW;
        Item(s, p, 684) = codeWlz;
        Item(s, p, 681) = Invoer(p, 6147);
        Item(s, p, 680) = Invoer(p, 6116);
        Item(s, p, 608) = Invoer(p, 6561);
        // The combined code is 0 or 1 when both liabilities agree on that value. In other cases it
        // is 2: codes 0 and 1 together give 2, although neither answer is partial by itself.
        Item(s, p, 682) = (codeAOW == 0 && codeWlz == 0) ? 0 : (codeAOW == 1 && codeWlz == 1) ? 1 : 2;
        Item(s, p, 666) = ruimteCode;
        Item(s, p, 756) = 0;
    }
}

QString JaNeeDeelsTekst(int32_t code)
{
    switch (code) {
    case 0: return QStringLiteral("Ja");
    case 1: return QStringLiteral("Nee");
    case 2: return QStringLiteral("Deels");
    default: return QString();
    }
}

QString NormaliseerPostcode(const QString& tekst)
{
    // The text is validated in upper case before anything is removed. If the check accepts "1234
    // ab", the loop drops the space and returns "1234AB".
    const QString hoofd = Hoofdletters(tekst);
    if (!IsGeldigePostcode(hoofd)) return QString();
    QString uit;
    for (QChar c : hoofd)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) uit.append(c);
    return uit;
}

bool LeegTekst(const QString& tekst) { return tekst.isEmpty(); }

// ---------------------------------------------------------------------------
// Name-and-address blocks
// ---------------------------------------------------------------------------
namespace {

// Field numbers of one half of the name-and-address block, so that VulHelft can fill both halves
// with the same code.
struct THelftVelden {
    int voorletters, tussenvoegsels, achternaam, adres, huisnummer, toevoeging, postcode, plaats, geboortedatum,
        land, bsn;
};
// The rows are filled by position and all members are int, so the compiler does not notice two
// swapped numbers. Keep the order equal to that of THelftVelden.
constexpr THelftVelden kHelften[2] = {
    {pveld::p_voorlAlim, pveld::p_TussenAlim, pveld::p_AchternaamAlim, pveld::p_adresAlim, pveld::p_huisAlim,
     pveld::p_toevAlim, pveld::p_PostAlim, pveld::p_plaatsAlim, pveld::p_gebdatAlim, pveld::p_landAlim,
     pveld::p_BSNAlim},
    {pveld::p_voorlAlim2, pveld::p_TussenAlim2, pveld::p_AchternaamAlim2, pveld::p_adresAlim2, pveld::p_huisAlim2,
     pveld::p_toevAlim2, pveld::p_PostAlim2, pveld::p_plaatsAlim2, pveld::p_gebdatAlim2, pveld::p_landAlim2,
     pveld::p_BSNAlim2},
};

// A field's text; an empty field gives the same empty text without a read.
QString VeldOfLeeg(int p, int nummer)
{
    // The empty text is made once and shared by later calls.
    static const QString leeg = ib::VanCp1252(nullptr, 0);
    return PersoonVeldLeeg(p, nummer) ? leeg : Veld(p, nummer);
}

// Half r of the person's name-and-address block, checked as a related person.
void VulHelft(int p, int r)
{
    // Copies the fields of half r into the twelve positions of F and then has the record checked.
    // The postcode is put in upper case before it is read, so the field and the record hold the
    // same text.
    const THelftVelden& v = kHelften[r];
    TGerelateerdePersoon& rec = GerelateerdePersoon(p, r);
    HoofdlettersInVeld(p, v.postcode);
    auto& f = rec.F;
    f[0] = VeldOfLeeg(p, v.voorletters);
    f[1] = VeldOfLeeg(p, v.tussenvoegsels);
    f[2] = VeldOfLeeg(p, v.achternaam);
    // The composed name of three empty parts is the same each time, so it is worked out once and
    // reused for halves without a name.
    static const QString geenNaam = SamengesteldeNaam(QString(), QString(), QString()).left(40);
    const bool zonderNaam = f[0].isEmpty() && f[1].isEmpty() && f[2].isEmpty();
    f[3] = zonderNaam ? geenNaam : SamengesteldeNaam(f[0], f[1], f[2]).left(40);
    f[4] = VeldOfLeeg(p, v.adres);
    f[5] = VeldOfLeeg(p, v.huisnummer);
    f[6] = VeldOfLeeg(p, v.toevoeging);
    f[7] = VeldOfLeeg(p, v.postcode);
    f[8] = VeldOfLeeg(p, v.plaats);
    f[9] = VeldOfLeeg(p, v.geboortedatum);
    f[10] = VeldOfLeeg(p, v.land);
    f[11] = VeldOfLeeg(p, v.bsn);
    // The check comes last because it needs the complete record; VulNaamAdresBlok looks at Gevuld
    // after this call.
    ControleerGerelateerdePersoon(p, r);
}

bool IsGenormaliseerdBSN(QStringView bsn)
{
    // An empty number fails on its length, so VulNaamAdresBlok goes on to its own test for blank
    // text, which leaves the field untouched.
    if (bsn.size() < 9 || bsn.size() > 15) return false;
    return std::all_of(bsn.begin(), bsn.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void VulNaamAdresBlok(int persoon)
{
    // The country codes and the personal number are normalised in the fields first, because
    // VulHelft copies those fields into the records.
    const int p = persoon;
    HoofdlettersInVeld(p, pveld::p_landAlim);
    HoofdlettersInVeld(p, pveld::p_landAlim2);
    // An empty personal number stays empty: it is the mark that the address
    // has to be checked instead. A number of 9 to 15 digits is already in
    // its normal form.
    if (!IsGenormaliseerdBSN(PersoonVeldTekst(p, pveld::p_BSNAlim))) {
        const QString bsn = Veld(p, pveld::p_BSNAlim);
        if (!bsn.trimmed().isEmpty()) ZetPersoonVeld(p, pveld::p_BSNAlim, NormaliseerBSN(bsn));
    }

    bool gevuld = false;
    for (int r = 0; r <= 1; ++r) {
        VulHelft(p, r);
        // VulHelft has already run for this half before the short-circuit is evaluated, so the
        // second half is filled and checked even when the first one is present. One filled half is
        // enough for mark 1270.
        gevuld = gevuld || GerelateerdePersoon(p, r).Gevuld;
    }
    CT(p, 1270) = gevuld ? 1 : 0;
}

void KopieerNaamAdresBlokken()
{
    // Builds the blocks for the print and leaves the entered ones alone. A person in variant 1,
    // the joint computation, takes the other's block when the first half of his own has neither
    // surname nor address. The source is NaamAdres and not the print copy, so the result for
    // person 1 does not depend on what person 0 received.
    TPersoonTekstTabellen& t = PersoonTekstTabellen();
    for (int p = 0; p <= 1; ++p) {
        const TNaamAdresBlok& eigen = t.NaamAdres[static_cast<std::size_t>(p)];
        const bool leeg = eigen[0].F[gp::Achternaam].isEmpty() && eigen[0].F[gp::Adres].isEmpty();
        const bool vanAnder = RekenToestand().Berekeningsvariant[p] == 1 && leeg;
        t.NaamAdresAfdruk[static_cast<std::size_t>(p)] = vanAnder ? t.NaamAdres[static_cast<std::size_t>(1 - p)] : eigen;
    }
}

void VulInvoerUitPersonen()
{
    // Both blocks must be filled before the copy, since person 0 may take over the block of person
    // 1.
    VulNaamAdresBlok(0);
    VulNaamAdresBlok(1);
    KopieerNaamAdresBlokken();
}

// ---------------------------------------------------------------------------
// Return-form texts
// ---------------------------------------------------------------------------
void VulPartnerBlok(int persoon)
{
    // Copies the name, number and birth date of the other person q into the partner texts of p, if
    // the partner block applies.
    const int p = persoon;
    const int q = 1 - p;
    const TRekenToestand& t = RekenToestand();
    // Statuses 4 to 6 fail this test. They arise when BepaalRekensecties adds 3 to the status, and
    // the conditions below then decide.
    bool vullen = t.PartnerKeuzeStatus >= 1 && t.PartnerKeuzeStatus <= 3;
    if (!vullen) {
        const bool verdeeltNed = t.IsMBiljet[p] && PAntw(p, kPartnersVerdeelNed) == Ja();
        const bool anderVerdeeltNed = t.IsMBiljet[q] && PAntw(q, kPartnersVerdeelNed) == Ja();
        // A candidate needs a fiscal partner status and one of three further grounds. A person who
        // is no candidate gets the block solely when the other one, with an M form, was a partner
        // in the Dutch period.
        if (t.KwalificatieKandidaat[p])
            vullen = t.FiscalePartnerStatus != 0 &&
                     (t.BeidenWoondenInBijzonderLand || t.PartnerAanwezigMarkering[p] || verdeeltNed);
        else
            vullen = anderVerdeeltNed;
    }
    // Leaving here does not clear the partner texts; they stay as the caller had them.
    if (!vullen) return;
    AangifteTekst(p, at::PartnerTussenvoegsels) = Veld(q, pveld::p_tussenvoegsels);
    AangifteTekst(p, at::PartnerVoorletters) = Veld(q, pveld::p_voorvoegsels);
    AangifteTekst(p, at::PartnerAchternaam) = Veld(q, pveld::P_Achternaam);
    AangifteTekst(p, at::PartnerBSN) = Veld(q, pveld::P_Sofi);
    AangifteTekst(p, at::PartnerGeboortedatum) = GeboortedatumVoorAangifte(q);
    AangifteTekst(p, at::PartnerOvergenomen) = Ja();
}

void VulAlgemeneTeksten()
{
    // Fills the representative's texts, which are kept under the declarant. Fields are read from
    // his record and the telephone choice is normalised there.
    const int a = pr::Aangever;
    const QString voor = Veld(a, pveld::Ond_voorvoegsels);
    const QString tussen = Veld(a, pveld::Ond_tussenvoegsels);
    const QString achter = Veld(a, pveld::Ond_achternaam);
    const QString naam = tussen.isEmpty() ? voor + QLatin1Char(' ') + achter
                                          : voor + QLatin1Char(' ') + tussen + QLatin1Char(' ') + achter;
    // Trimming removes the leading space that remains when there are no initials.
    AangifteTekst(a, at::VertegenwoordigerNaam) = naam.trimmed().left(40);

    HoofdlettersInVeld(a, pveld::Ond_land);
    const QString land = Veld(a, pveld::Ond_land);
    AangifteTekst(a, at::VertegenwoordigerStraat) = Veld(a, pveld::Ond_StraatPostbus);
    AangifteTekst(a, at::VertegenwoordigerPlaats) = Veld(a, pveld::Ond_Plaats);
    AangifteTekst(a, at::VertegenwoordigerLand) = land;
    // An empty country counts as the Netherlands, where number and addition are separate texts.
    // Abroad they are joined: "12" and "bis" become "12bis" in the number, cut at 9 characters,
    // and the addition is emptied.
    if (land.isEmpty() || land == QLatin1String("NLD")) {
        AangifteTekst(a, at::VertegenwoordigerHuisnummer) = AlleenCijfers(Veld(a, pveld::Ond_Huisnr));
        AangifteTekst(a, at::VertegenwoordigerToevoeging) = Veld(a, pveld::Ond_HuisNr2).trimmed().left(4);
    } else {
        AangifteTekst(a, at::VertegenwoordigerHuisnummer) =
            (Veld(a, pveld::Ond_Huisnr) + Veld(a, pveld::Ond_HuisNr2)).trimmed().left(9);
        AangifteTekst(a, at::VertegenwoordigerToevoeging).clear();
    }
    AangifteTekst(a, at::VertegenwoordigerPostcode) = Veld(a, pveld::Ond_Postcode);

    QString soort = PAntw(a, kTelefoonVertegenwoordiger);
    if (soort != QLatin1String("t") && soort != QLatin1String("w") && soort != QLatin1String("m") &&
        soort != QLatin1String("g")) {
        soort.clear();
        ZetPersoonAntwoord(a, kTelefoonVertegenwoordiger, soort);
    }
    // No choice falls back on the work number, while "g" matches none of the branches and leaves
    // the number empty.
    const QString s = Hoofdletters(soort);
    QString telefoon;
    if (s == QLatin1String("T")) telefoon = Veld(a, pveld::Ond_telTh);
    else if (s == QLatin1String("W") || s.isEmpty()) telefoon = Veld(a, pveld::Ond_telW);
    else if (s == QLatin1String("M")) telefoon = Veld(a, pveld::Ond_TelMobiel);
    AangifteTekst(a, at::VertegenwoordigerTelefoon) = telefoon;
}

void ZetCodeMarkeringen(int persoon)
{
    // Input 6545 counts for an M form and is zero otherwise; it is compared with the negated sum
    // of code total 1117 and input 6201. With 300 and 200 an M form needs -500 to stay unmarked.
    // Without an M form that same sum sets the mark, because 0 differs from -500.
    const int p = persoon;
    const int32_t waarde = RekenToestand().IsMBiljet[p] ? Invoer(p, 6545) : 0;
    const int32_t vergeleken = ib::ChkNeg(ChkAdd(CT(p, 1117), Invoer(p, 6201)));
    CT(p, 1194) = (PAntw(p, pantw::JN_PartBuitBel) == Ja() || waarde != vergeleken) ? 1 : 0;
}

void ZetCodeMarkeringenBeide()
{
    ZetCodeMarkeringen(0);
    ZetCodeMarkeringen(1);
}

void ZetPremieMarkering(int persoon)
{
    // Sets mark 1193 as soon as anything differs from full liability: a period in
    // p_PeriodezvwVrij, one of the three amounts, or a premium answer other than "j". It relies on
    // the answers as BepaalPremieperiodes stored them.
    const int p = persoon;
    // The answer is emptied for everyone and filled again for an M form below, so it does not
    // linger after a change of form.
    ZetPersoonAntwoord(p, pantw::janeepremieplichtM, QString());
    const int32_t vrijgesteld = ChkAdd(ChkAdd(Invoer(p, 6116), Invoer(p, 6147)), Invoer(p, 6561));
    const QString aow = PAntw(p, kPremieAOWAnw);
    const QString wlz = PAntw(p, kPremieWlzZvw);
    const bool markering =
        !Veld(p, pveld::p_PeriodezvwVrij).isEmpty() || vrijgesteld != 0 || aow != Ja() || wlz != Ja();
    CT(p, 1193) = markering ? 1 : 0;
    // Both answers must be "n" to give "n"; "n" with "d" still gives "j".
    if (RekenToestand().IsMBiljet[p])
        ZetPersoonAntwoord(p, pantw::janeepremieplichtM, (aow == Nee() && wlz == Nee()) ? Nee() : Ja());
}

namespace {

// The person fields of one alimony recipient, as the page of box 1400.00 binds them.
struct TOntvangerVelden {
    // The members hold field numbers, not values; VulAlimentatieOntvangers reads the texts through
    // them.
    int voorletters, tussenvoegsel, achternaam, straat, huisnummer, toevoeging, postcode, plaats, geboortedatum, land, bsn;
};
// The two recipients have no fixed distance between their numbers (10105 and 10107, but 10100 and
// 10063), so the second row cannot be derived from the first. The order must follow
// TOntvangerVelden.
constexpr TOntvangerVelden kOntvangerVelden[2] = {
    {10105, 10106, 10100, 10101, 10093, 10094, 10102, 10103, 10099, 10104, 10092},
    {10107, 10108, 10063, 10064, 10068, 10069, 10065, 10066, 10062, 10067, 10070},
};

void VulAlimentatieOntvangers(int p)
{
    for (int i = 0; i < 2; ++i) {
        const TOntvangerVelden& v = kOntvangerVelden[i];
        TAlimentatieOntvanger& o = AlimentatieOntvanger(p, i);
        o.Voorletters = Veld(p, v.voorletters);
        o.Tussenvoegsel = Veld(p, v.tussenvoegsel);
        o.Achternaam = Veld(p, v.achternaam);
        o.Straat = Veld(p, v.straat);
        o.Huisnummer = Veld(p, v.huisnummer);
        o.Toevoeging = Veld(p, v.toevoeging);
        o.Postcode = Veld(p, v.postcode);
        o.Plaats = Veld(p, v.plaats);
        o.Geboortedatum = Veld(p, v.geboortedatum);
        o.Landcode = Veld(p, v.land);
        o.BSN = Veld(p, v.bsn);
        // A recipient is given once his date of birth or name is, as the input print tests it.
        o.Gebruik = (o.Geboortedatum + o.Achternaam).trimmed().isEmpty() ? QString() : Ja();
    }
}

}  // namespace

void VulAangifteTeksten()
{
    // Comes before any text is filled. Several marks below are set to "j" under a condition and
    // have no branch that clears them.
    WisZijtabellen();
    const TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        const int q = 1 - p;
        // 1. Name, numbers, dates and address.
        AangifteTekst(p, at::Naam) = PersoonNaam(p).left(40);
        AangifteTekst(p, at::BSN) = Veld(p, pveld::P_Sofi);
        AangifteTekst(p, at::Geboortedatum) = GeboortedatumVoorAangifte(p);
        AangifteTekst(p, at::Overlijdensdatum) = Veld(p, pveld::P_Dat_OVerl);
        AangifteTekst(p, at::Adres) = PersoonAdres(p).left(40);
        ZetPersoonVeld(p, pveld::p_postcode, FormatteerPostcode(Veld(p, pveld::p_postcode)));
        // Postcode and town are taken from the person that AdresPersoon returns, which need not be
        // p. The signing date and place below come from the declarant for both persons.
        const int adresPersoon = AdresPersoon(p);
        AangifteTekst(p, at::Postcode) = Veld(adresPersoon, pveld::p_postcode);
        AangifteTekst(p, at::Plaats) = Veld(adresPersoon, pveld::P_Plaats);
        AangifteTekst(p, at::DatumOndertekening) = Veld(pr::Aangever, pveld::p_datumondertekening);
        AangifteTekst(p, at::PlaatsOndertekening) = Veld(pr::Aangever, pveld::p_plaatsondertekening);
        AangifteTekst(p, at::Bankrekening) = Veld(p, pveld::Bankrekening);
        AangifteTekst(p, at::Geslacht) = PAntw(p, pantw::P_Geslacht);
        AangifteTekst(p, at::Antwoord37) = PAntw(p, pantw::jn_wijktafRekening);
        VulAlimentatieOntvangers(p);

        // 2. Telephone of the chosen kind.
        const QString soort = Hoofdletters(PAntw(p, kWelkTelefoon));
        // Unlike the representative's number, this one has no fallback: an empty or other choice
        // leaves the text empty.
        QString telefoon;
        if (soort == QLatin1String("T")) telefoon = Veld(p, pveld::P_telTh);
        else if (soort == QLatin1String("W")) telefoon = Veld(p, pveld::P_TelW);
        else if (soort == QLatin1String("M")) telefoon = Veld(p, pveld::p_TelMobiel);
        AangifteTekst(p, at::Telefoon) = telefoon;

        // 3. The partner block.
        VulPartnerBlok(p);

        // 4. Marks.
        const bool partnersGekozen = t.PartnerKeuzeStatus == 2 || t.PartnerKeuzeStatus == 3;
        // With partner choice 2 or 3 a positive code total 1117 of one person marks both;
        // otherwise each person is marked for his own total.
        if (CT(p, 1117) > 0 || (partnersGekozen && CT(q, 1117) > 0)) AangifteTekst(p, at::CodeMarkering) = Ja();

        const QString keus = PAntw(p, pantw::KeusCompensatie);
        // Choice "b" includes the general scheme: "a" gives "j" and "n", "b" gives "j" twice, and
        // another choice gives "n" twice.
        const QString algemeen = (keus == QLatin1String("a") || keus == QLatin1String("b")) ? Ja() : Nee();
        const QString bijzonder = keus == QLatin1String("b") ? Ja() : Nee();
        ZetPersoonAntwoord(p, pantw::jn_algCompensatieregelingR, algemeen);
        ZetPersoonAntwoord(p, pantw::jn_bijzCompensatieregelingR, bijzonder);
        AangifteTekst(p, at::Antwoord73) = algemeen;
        AangifteTekst(p, at::Antwoord74) = bijzonder;
        if (bijzonder == Ja()) AangifteTekst(p, at::Antwoord55) = PAntw(p, pantw::JN_WerkgevergewijzigdBelgie);
        VulBiljetAntwoorden(p, algemeen, bijzonder);

        const QString kind = PAntw(p, pantw::jn_degroot3);
        if (kind == QLatin1String("1")) AangifteTekst(p, at::SoortMarkering1) = Ja();
        if (kind == QLatin1String("2")) AangifteTekst(p, at::SoortMarkering2) = Ja();

        if ((t.KwalificatieKandidaat[p] && Invoer(p, 6012) != 0) ||
            (!t.IsCBiljet[p] && PAntw(p, pantw::JN_CompensatieDuitsland) == Ja()))
            AangifteTekst(p, at::BuitenlandseHeffing) = Ja();

        // 5. Code marks.
        ZetCodeMarkeringen(p);
        ZetPremieMarkering(p);

        // 6. The spouse's texts.
        const uint32_t huwelijk = BerekeningsvariantGegevens().HuwelijkseSituatie;
        // Situations 1 and 2 are the ones that BepaalMigratieperiodes treats as married. In other
        // situations the texts are emptied explicitly.
        if (huwelijk == 1 || huwelijk == 2) {
            AangifteTekst(p, at::EchtgenootNaam) = PersoonNaam(q).left(40);
            AangifteTekst(p, at::EchtgenootBSN) = Veld(q, pveld::P_Sofi);
            AangifteTekst(p, at::EchtgenootGeboortedatum) = GeboortedatumVoorAangifte(q);
        } else {
            AangifteTekst(p, at::EchtgenootNaam).clear();
            AangifteTekst(p, at::EchtgenootBSN).clear();
            AangifteTekst(p, at::EchtgenootGeboortedatum).clear();
        }

        // 7. Form kinds again, the total WOZ value, the name-and-address block.
        BepaalBiljetsoorten();
        Invoer(p, 6026) = 0;
        VulNaamAdresBlok(p);
    }
    VulAlgemeneTeksten();
    // Has to follow the loop, because the copy for one person can need the filled block of the
    // other.
    KopieerNaamAdresBlokken();
}

// Tests whether there is an answer and not which one: any non-empty text gives 1.
void BepaalBijtelling(int persoon) { CT(persoon, 1252) = PAntw(persoon, kGestaakt).isEmpty() ? 0 : 1; }

namespace {

std::array<TEindejaarWoning, 2>& EindejaarWoningen()
{
    // Created on first use and shared by the functions below; it keeps its contents until
    // BepaalEindejaar or WisEindejaarWoningen replaces them.
    static std::array<TEindejaarWoning, 2> woningen;
    return woningen;
}

}  // namespace

const TEindejaarWoning& EindejaarWoning(int persoon)
{
    return EindejaarWoningen()[static_cast<std::size_t>(ib::ChkIndex(persoon, 0, 1))];
}

void WisEindejaarWoningen() { EindejaarWoningen() = {}; }

void BepaalEindejaar(int persoon)
{
    TEindejaarWoning& w = EindejaarWoningen()[static_cast<std::size_t>(ib::ChkIndex(persoon, 0, 1))];
    // Emptied before the card box is even consulted, so a person whose card has gone does not keep
    // the old home.
    w = TEindejaarWoning{};
    const TKaartenbak& bak = Kaartenbak();
    if (!bak.Aangemaakt()) return;
    // The own-home flat rate card: column 1 the WOZ value, column 5 the value
    // for the next year; the period is the card's second period text.
    const int eind = std::min(bak.VolgendeVrij(), bak.Capaciteit() + 1);
    // Slots count from 1 up to the first free one: if 5 is free, 1 to 4 are visited. The bound of
    // capacity plus 1 keeps the loop inside the box. There is no early exit, so a later matching
    // card replaces an earlier one.
    for (int slot = 1; slot < eind; ++slot) {
        if (bak.Status(slot) == 0) continue;
        const TKaart& k = bak.Kaart(slot);
        // The remainder by 2 of the letter's index gives the person: even for 0, odd for 1.
        if (!KaartcodeIs(k, "1110.00") || KaartSoortIndex(k.Letter()) % 2 != persoon) continue;
        const QString periode = k.Periode2().trimmed();
        if (!periode.endsWith(QLatin1String("3112"))) continue;
        w.Periode = periode;
        w.Waarde = k.Bedrag(1);
        w.WaardeVolgendJaar = k.Bedrag(5);
    }
}

int32_t EindejaarWoningBedrag(bool overname)
{
    // With a value of 300000 and 310000 for the next year, the flag gives 300000 and its absence
    // 310000. If the next-year value is 0, both give 300000.
    const TEindejaarWoning& w = EindejaarWoning(rv::Aangever);
    if (overname) return w.Waarde;
    // The value for the next year is often left open: the home then keeps
    // this year's WOZ value rather than none at all.
    return w.WaardeVolgendJaar != 0 ? w.WaardeVolgendJaar : w.Waarde;
}

void RegistreerPersoonstekstStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BepaalEindejaar, std::function<void(int)>(&BepaalEindejaar));
    // The function is registered and not its result, so the amount is worked out at the moment of
    // the call, from the homes that BepaalEindejaar stored last.
    WinstGegevens().Eindejaarbedrag = &EindejaarWoningBedrag;
    stappen.Registreer(TStap::BepaalPremieperiodes, std::function<void(int)>(&BepaalPremieperiodes));
    stappen.Registreer(TStap::VulAangifteTeksten, &VulAangifteTeksten);
    stappen.Registreer(TStap::BepaalBijtelling, std::function<void(int)>(&BepaalBijtelling));
}
