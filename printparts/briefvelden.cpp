/*
 * Fills the merge fields of a letter for one person and merges them into an RTF template. Two
 * tables run in parallel, with the field number as the shared index: VulBriefCodes puts in the
 * names, VulBriefWaarden the values. VoegBriefSamen fills both before merging, after which a name
 * in the template is normalised, looked up among the codes and replaced by the value under the
 * same number. Some fields carry no text but a mark that switches template text on or off.
 */
#include "printparts/briefvelden.h"

#include "calc/rekenvariabelen.h"
#include "calc/toeslagen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukonderdelen.h"
#include "printparts/rtfsjabloon.h"
#include "printparts/zvwtoeslagen.h"
#include "returndoc/persoonrecords.h"

#include <cmath>
#include <set>

namespace {

// Item numbers of the calculation that the letters name.
struct TCodeItem {
    // These entries have no field number of their own: the place in the array gives it, counted
    // from 41 or 121. A new entry therefore belongs at the end, or the later codes would change
    // number.
    const char* Code;
    int Item;
};

// The seventeen entries take fields 41 to 57. Two more fit before they would overwrite field 60,
// the BSN.
constexpr TCodeItem kBedragen41[] = {
    {"Belinkbox1", 430}, {"Belinkbox2", 439},   {"Belinkbox3", 443},  {"RestPGA", 437},   {"IbPhbox1", 607},
    {"Ibbox2", 614},     {"Ibbox3", 623},       {"Belasting", 626},   {"Bronbelast", 544}, {"Divbelast", 584},
    {"Loonheff", 581},   {"Verzamelink", 444},  {"nietvpl", 667},     {"navpl", 657},     {"TeVeelZvw", 731},
    {"BelastingEx", 660}, {"BelasteWinst", 11},
};
// The six entries take fields 121 to 126, with room for three more before field 130.
constexpr TCodeItem kBedragen121[] = {
    {"Heffingen", 580}, {"VoorlTerug", 653}, {"Loonbelast", 581}, {"AanZvw", 744}, {"VlZVW", 745}, {"Vaanslag", 652},
};

struct TNummerCode {
    int Nummer;
    const char* Code;
};

// The spelling is free in case and punctuation, as VulBriefCodes normalises it: "heer/mevr" is
// compared as heermevr. Codes must still differ after that, since the lookup stops at the first
// match. The numbers left out between 40 and 60 and between 105 and 130 include those of the two
// arrays above.
constexpr TNummerCode kCodes[] = {
    {1, "naam"},
    {2, "adres"},
    {3, "pc-plaats"},
    {4, "sofinr"},
    {5, "heer/mevr"},
    {6, "datum ond"},
    {7, "datum sys"},
    {8, "plaats ond"},
    {9, "datum"},
    {10, "bestand"},
    {11, "inkhef"},
    {12, "hefkort"},
    {13, "voorhef"},
    {14, "versch"},
    {15, "(g)een"},
    {16, "tekib"},
    {17, "bedib"},
    {18, "tekzorg"},
    {19, "bedzorg"},
    {20, "tekzvw"},
    {21, "bedzvw"},
    {22, "tektot"},
    {23, "bedtot"},
    {24, "tvoorl"},
    {25, "bVoorl"},
    {26, "E"},
    {27, "indien WAZ"},
    {28, "indien Zvw"},
    {29, "indien Waz/Zfw"},
    {30, "indien voorl"},
    {31, "einde indien"},
    {32, "factuur"},
    {33, "Tel thuis"},
    {34, "Tel werk"},
    {35, "Email"},
    {36, "Reknummer"},
    {37, "achternaam"},
    {38, "voorletters"},
    {39, "titel"},
    {40, "achtervoegsels"},
    {60, "BSN"},
    {61, "voornaam"},
    {62, "NaamOnd"},
    {63, "PCPlaatsHL"},
    {64, "indien verschil"},
    {65, "ditjaar"},
    {66, "indien urencr"},
    {67, "VerzInkPart"},
    {68, "BijdrageInk"},
    {69, "indien teveelzorg"},
    {70, "de heer/mevr"},
    {71, "woonplaats"},
    {72, "postcode"},
    {73, "tel.mobiel"},
    {74, "fax"},
    {75, "behandeld"},
    {76, "indien onroer"},
    {77, "Dhr/Mvr"},
    {78, "Klantnummer"},
    {79, "VoorlVolgend"},
    {80, "Indien teveelzvw"},
    {81, "Kantoornaam1"},
    {82, "BeconNrAccordant"},
    {83, "KantoorPostadres"},
    {84, "KantoorPostplaats"},
    {85, "KantoorTel"},
    {86, "KantoorFax"},
    {87, "KantoorEmail"},
    {88, "Accordant"},
    {89, "AccordantTelefoon"},
    {90, "indien ondpart"},
    {91, "Indien vzlr"},
    {92, "bedvzlr"},
    {93, "KenmerkAangifte"},
    {94, "DbAssistent"},
    {95, "DbAccordant"},
    {96, "naampartner"},
    {97, "DbAssistent2"},
    {98, "land"},
    {101, "naamverteg"},
    {102, "adresVerteg"},
    {103, "plaatsVerteg"},
    {104, "aanhefVerteg"},
    {105, "volgjaar"},
    {130, "TotPartner"},
    {131, "TotSamen"},
    {132, "indien partner"},
    {133, "TekTotPartner"},
    {134, "TekTotSamen"},
    {135, "GebDat"},
    {136, "BSNpartner"},
    {137, "Indien KGB"},
    {138, "tekkgb"},
    {139, "bedkgb"},
    {140, "Indien HT"},
    {141, "tekHT"},
    {142, "bedHT"},
    {143, "bedInd ZT"},
    {144, "bedInd KGB"},
    {145, "bedInd HT"},
};

// The fields whose "!aan!" or "!uit!" switches the template text.
const std::set<int> kSchakelvelden = {27, 28, 29, 30, 31, 64, 66, 69, 76, 80, 90, 91, 132, 137, 140};

const QString kAan = QStringLiteral("!aan!");
const QString kUit = QStringLiteral("!uit!");

QString AanUit(bool aan) { return aan ? kAan : kUit; }

// The calculation variant of a person doubles as the section for Item. Partners are looked up
// separately, so the other person's figures need Sectie of that person.
int Sectie(int p) { return RekenToestand().Berekeningsvariant[p]; }
QString Veld(int p, int nummer) { return PersoonVeld(p, nummer); }
// Here n is added as it stands, so the numbering starts at 0: n 6 is the field six places after
// the first answer.
QString Keuze(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n); }
QString AangifteKeuze(int n) { return AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + n); }
// Anything but v or V, an empty answer included, leads to the male forms of address.
bool IsVrouw(int p)
{
    const QString g = Keuze(p, 6);
    return g == QStringLiteral("v") || g == QStringLiteral("V");
}

// Puts the surrounding text in only when there is something to surround, so a missing title or
// initial leaves no stray space in a name.
QString Gevuld(const QString& tekst, const QString& voor, const QString& na)
{
    return tekst.isEmpty() ? QString() : voor + tekst + na;
}

QString PostcodePlaats(int a, bool hoofdletters)
{
    QString plaats = Veld(a, 10023);
    if (hoofdletters) plaats = Hoofdletters(plaats);
    return TrimRechts(Veld(a, 10026)) + u' ' + plaats;
}

QString Samengevoegd(std::initializer_list<QString> delen)
{
    QStringList lijst;
    // Empty parts are joined as well; the trim afterwards takes off the spaces they leave at the
    // beginning or end.
    for (const QString& d : delen) lijst << d;
    return lijst.join(u' ').trimmed();
}

int Nummer(const TBriefTabellen& t, const QString& naam)
{
    // The name is cut before it is normalised, just as BriefVeldWaarde does, so both work from the
    // same text. Field numbers start at 1, which leaves 0 free to mean not found.
    const QString n = NormaliseerBriefCode(naam.left(brief::MaxCode));
    for (int i = 1; i <= brief::AantalVelden; ++i)
        if (t.Codes[static_cast<std::size_t>(i)] == n) return i;
    return 0;
}

}  // namespace

// Brings template names and stored codes to one form. Lower-casing has to come first, because the
// set of characters kept has no capitals and would drop them.
QString NormaliseerBriefCode(const QString& tekst)
{
    static const TTekenSet kToegestaan = TTekenSet::Bereik('0', '9').VoegBereik('a', 'z');
    return HoudTekens(KleineLetters(tekst), kToegestaan).left(brief::MaxCode);
}

QString BriefBedrag(int32_t bedrag)
{
    // Zero is handled apart so that it reads as 0 whatever the formatting routine makes of it.
    // Other amounts are formatted to a width of 11 and lose their padding afterwards.
    if (bedrag == 0) return QStringLiteral("0");
    return IntNaarTekstPunten(bedrag, 11).trimmed();
}

namespace {
// The same for the sums and negated amounts that are kept in 64 bits.
QString BriefBedrag64(int64_t bedrag)
{
    if (bedrag == 0) return QStringLiteral("0");
    return Int64NaarTekstPunten(bedrag, 11).trimmed();
}
}  // namespace

// The sign moves into the words and the amount is printed without it: -250 becomes "Terug te
// ontvangen" with 250. Zero counts as an amount to pay.
TBriefTekstBedrag BetaalTekst(int64_t bedrag, const QString& label)
{
    if (bedrag < 0)
        return {(QStringLiteral("Terug te ontvangen ") + label).left(brief::MaxWaarde), BriefBedrag64(-bedrag).left(brief::MaxWaarde)};
    return {(QStringLiteral("Te betalen ") + label).left(brief::MaxWaarde), BriefBedrag64(bedrag).left(brief::MaxWaarde)};
}

// The sign works the other way round from BetaalTekst: a positive allowance is money for the
// person. Zero falls into the repayment text with amount 0, and ontvangen matters only for a
// positive amount.
TBriefTekstBedrag ToeslagTekst(int64_t bedrag, const QString& label, bool ontvangen)
{
    if (bedrag > 0)
        return {(ontvangen ? QStringLiteral("Te ontvangen ") : QStringLiteral("Niet ontvangen ")) + label,
                BriefBedrag64(bedrag)};
    return {QStringLiteral("Terug te betalen ") + label, BriefBedrag64(-bedrag)};
}

TBriefTekstBedrag ToeslagTekstDecimaal(const QString& label, bool ontvangen, long double bedrag)
{
    // Both branches round to the nearest whole amount. -12.6 gives 0.5 + 12.6 = 13.1 and so 13 to
    // repay; 12.5 gives 13 to receive. A small positive amount such as 0.3 rounds to 0 and still
    // ends in the repayment text, through ToeslagTekst.
    if (bedrag <= 0.0001L)
        return {QStringLiteral("Terug te betalen ") + label,
                BriefBedrag64(static_cast<int64_t>(std::trunc(0.5L - bedrag)))};
    return ToeslagTekst(static_cast<int64_t>(std::trunc(bedrag + 0.5L)), label, ontvangen);
}

bool TestIndienZvw(int s, int p) { return Item(s, p, 746) != 0; }

// Answer j needs an amount in item 731 as well, while a switches the paragraph on whatever the
// amount is.
bool TestIndienTeveelZvw(int s, int p)
{
    const QString keuze = Keuze(p, 43);
    return (Item(s, p, 731) != 0 && keuze == QStringLiteral("j")) || keuze == QStringLiteral("a");
}

bool TestIndienOnroer(int s, int p)
{
    // In section 1 the property values are read from the joint block, while the base in item 279
    // is still that of the person. Someone without a share in the base gets no paragraph about
    // property.
    const int c = s == 1 ? rv::Samen : p;
    return Item(s, p, 279) != 0 && static_cast<int64_t>(Item(s, c, 235)) + Item(s, c, 236) != 0;
}

void VulBriefCodes(TBriefTabellen& t)
{
    // Numbers without a code end up empty instead of keeping a name from an earlier fill.
    for (QString& c : t.Codes) c.clear();
    for (const TNummerCode& c : kCodes) t.Codes[static_cast<std::size_t>(c.Nummer)] = QString::fromLatin1(c.Code);
    for (std::size_t i = 0; i < std::size(kBedragen41); ++i)
        t.Codes[41 + i] = QString::fromLatin1(kBedragen41[i].Code);
    for (std::size_t i = 0; i < std::size(kBedragen121); ++i)
        t.Codes[121 + i] = QString::fromLatin1(kBedragen121[i].Code);
    // Runs after all three sources have been copied, so that every stored code has the form in
    // which Nummer compares the names of the template.
    for (QString& c : t.Codes) c = NormaliseerBriefCode(c);
}

void VulBriefWaarden(TBriefTabellen& t, int s, int p)
{
    // Several fields below are set only under a condition. Clearing first makes those empty, so
    // nothing of a previous person remains.
    for (QString& w : t.Waarden) w.clear();
    // Values set through here, also by way of bedrag and paar, are cut to the maximum length,
    // which spares the separate lines that check.
    const auto zet = [&t](int n, const QString& w) { t.Waarden[static_cast<std::size_t>(n)] = w.left(brief::MaxWaarde); };
    const auto bedrag = [&zet](int n, int64_t b) { zet(n, BriefBedrag64(b)); };
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto paar = [&zet](int tekst, int bedragVeld, const TBriefTekstBedrag& w) {
        zet(tekst, w.Tekst);
        zet(bedragVeld, w.Bedrag);
    };
    // Three persons play a part: a supplies place, postcode and country, o is the partner, and d
    // is the declarant, who holds the signing details and the representative for both.
    const int a = AdresPersoon(p);
    const int o = AnderePersoon(p);
    const int d = pr::Aangever;

    zet(1, PersoonNaam(p));
    zet(2, PersoonAdres(p));
    zet(3, PostcodePlaats(a, false));
    zet(4, FormatteerBSN(Veld(p, 10028)));
    // Copies the formatted number, so field 4 has to be filled before this line.
    zet(60, t.Waarden[4]);
    zet(5, IsVrouw(p) ? QStringLiteral("mevrouw") : QStringLiteral("heer"));
    zet(70, IsVrouw(p) ? QStringLiteral("mevrouw") : QStringLiteral("de heer"));
    zet(77, IsVrouw(p) ? QStringLiteral("Mevrouw") : QStringLiteral("De heer"));
    zet(6, VulRechtsSpaties(Veld(d, 10029), 20));
    zet(7, VulRechtsSpaties(Vandaag(), 20));
    zet(8, VulRechtsSpaties(Veld(d, 10030), 20));
    zet(9, DatumVoluit(Vandaag()));
    zet(10, GeefBestandsnaam(OpenAangifteNaam()));
    bedrag(11, item(625));
    bedrag(12, item(504));
    // The first item is widened before the subtraction, so the difference is made in 64 bits.
    bedrag(13, static_cast<int64_t>(item(626)) - item(656));
    bedrag(14, item(656));
    // The limit lies above 3: a value of 3 still gives "geen", 4 gives "een".
    zet(15, item(655) > 3 ? QStringLiteral("een") : QStringLiteral("geen"));
    // To pay or to get back after the provisional assessments, as the
    // assessment print's balances read.
    paar(16, 17, BetaalTekst(TeBetalenBelasting(s, p), QString()));
    zet(26, ProgrammaCode());
    zet(27, kUit);
    const bool zvw = TestIndienZvw(s, p);
    zet(28, AanUit(zvw));
    zet(29, AanUit(zvw));
    // Without a contribution fields 20 to 23 stay empty; the switches 28 and 29 are off in the
    // same case.
    if (zvw) {
        paar(20, 21, BetaalTekst(item(746), QStringLiteral("bijdrage Zvw")));
        paar(22, 23, BetaalTekst(SaldoAanslagen(s, p), QStringLiteral("(totaal)")));
    }
    // The amount to pay of field 17 has already settled the provisional
    // assessment, the revision interest and the cash-out (item 660 less 773),
    // so nothing is left to settle: the paragraph of "Nog te verrekenen
    // aanslagen e.d." stays off, or the letter would take them off twice.
    zet(30, kUit);
    zet(31, kAan);
    bedrag(32, Invoer(p, 6037));
    zet(33, Veld(p, 10024));
    zet(34, Veld(p, 10025));
    zet(35, Veld(p, 10083));
    zet(36, Veld(p, 10060));
    // A surname prefix after "heer" or "mevrouw" starts with a capital:
    // "Geachte heer De Wit".
    zet(37, (EersteHoofdletter(Veld(p, 10115).trimmed()) + u' ' + Veld(p, 10021)).trimmed());
    zet(38, Gevuld(Veld(p, 10114), QString(), QStringLiteral(" ")));
    zet(39, Gevuld(Veld(p, 10113), QString(), QStringLiteral(" ")));
    zet(40, Gevuld(Veld(p, 10116), QStringLiteral(" "), QString()));
    for (std::size_t i = 0; i < std::size(kBedragen41); ++i)
        bedrag(41 + static_cast<int>(i), item(kBedragen41[i].Item));
    zet(61, Veld(p, 10089));
    zet(62, Veld(p, 10041));
    zet(63, PostcodePlaats(a, true));
    // The paragraph about a difference appears as soon as the two items differ, in either
    // direction.
    zet(64, AanUit(item(657) != item(656)));
    // A fixed text, like the 2022 of field 105; the two have to move together with the tax year.
    zet(65, QStringLiteral("2021"));
    zet(66, AanUit(Keuze(p, 49) == QStringLiteral("j")));
    bedrag(67, Item(Sectie(o), o, 444));

    // The partner texts come before the contribution of field 68.
    if (RekenToestand().FiscalePartnerStatus != 0) {
        zet(132, kAan);
        // Read with the partner's own section, which need not be that of the person the letter is
        // for.
        const int32_t partner = SaldoAanslagen(Sectie(o), o);
        const auto p1 = BetaalTekst(partner, QStringLiteral("partner"));
        zet(133, p1.Tekst);
        zet(130, p1.Bedrag);
        // Balances of opposite sign offset each other: -300 for the partner and 500 for the person
        // give 200 to pay together.
        const auto p2 = BetaalTekst(static_cast<int64_t>(partner) + SaldoAanslagen(Sectie(p), p), QStringLiteral("gezamenlijk "));
        zet(134, p2.Tekst);
        zet(131, p2.Bedrag);
    } else {
        // The texts and amounts for the partner and for both together stay empty, so the template
        // has to keep them inside the part that this switch turns off.
        zet(132, kUit);
    }
    bedrag(68, Item(0, p, 732));

    // The result also tells in which section and block the allowance stands. The lines below use
    // those instead of s and p.
    const TZorgtoeslagKeuze zorg = ZorgtoeslagAfdrukken(p);
    zet(69, AanUit(zorg.Afdrukken));
    // Either the declarant's answer or an amount in item 705 is enough to call the allowance
    // received. It affects the wording of a positive amount only.
    const bool zorgOntvangen =
        AangifteKeuze(3) == QStringLiteral("j") || Item(zorg.Sectie, zorg.Blok, 705) != 0;
    paar(18, 19, ToeslagTekst(Item(zorg.Sectie, zorg.Blok, 706), QStringLiteral("zorgtoeslag"), zorgOntvangen));

    zet(71, Veld(a, 10023));
    zet(72, Veld(a, 10026));
    zet(73, Veld(p, 10117));
    zet(74, Veld(p, 10118));
    zet(75, Veld(p, 10058));
    zet(76, AanUit(TestIndienOnroer(s, p)));
    zet(78, Veld(p, 10055));
    zet(79, QString());
    zet(80, AanUit(TestIndienTeveelZvw(s, p)));

    const THuidigKantoor& kantoor = HuidigKantoor();
    // The office signs with its own name; the name a new database gives its
    // first office is no name to sign with.
    zet(81, KantoornaamOmTeTonen(kantoor.Naam));
    zet(82, kantoor.BECONnr);
    zet(83, QStringList{kantoor.PostAdres.StraatPostbus, kantoor.PostAdres.Huisnr, kantoor.PostAdres.Huisnr2}.join(u' '));
    zet(84, kantoor.PostAdres.Plaats);
    zet(85, kantoor.Telefoon);
    zet(86, kantoor.Fax);
    zet(87, kantoor.Email);
    const THuidigeGebruiker& accordant = HuidigeGebruiker(1);
    zet(88, accordant.Naam);
    zet(89, accordant.TelefoonNr);

    // The calculation keeps no partner-signature flag: the paragraph stays off.
    zet(90, kUit);
    zet(91, AanUit(item(773) != 0));
    // Left empty when the item is nil, where the bedrag helper would have put in a 0.
    if (item(773) != 0) bedrag(92, item(773));
    zet(93, Veld(p, 10031));
    zet(94, Veld(p, 10057));
    zet(95, Veld(p, 10056));
    zet(96, PersoonNaam(o));
    zet(97, Veld(p, 10061));
    zet(98, Veld(a, 10111));

    // Each optional part brings its own space, so a representative without a title or prefix still
    // gets a name without gaps before the surname.
    zet(101, Gevuld(Veld(d, 10124), QString(), QStringLiteral(" ")) + Gevuld(Veld(d, 10121), QString(), QStringLiteral(" ")) +
                 Gevuld(Veld(d, 10122), QString(), QStringLiteral(" ")) + Veld(d, 10123) + u' ' + Veld(d, 10125));
    zet(102, Samengevoegd({Veld(d, 10131), Veld(d, 10132), Veld(d, 10133)}));
    zet(103, Samengevoegd({Veld(d, 10134), Veld(d, 10135)}));
    // This answer is about the representative, not the declarant, and is judged in the same way as
    // in IsVrouw: v or V gives "mevrouw".
    const QString g = Keuze(d, 28);
    zet(104, (g == QStringLiteral("v") || g == QStringLiteral("V") ? QStringLiteral("mevrouw ") : QStringLiteral("heer ")) +
                 Gevuld(EersteHoofdletter(Veld(d, 10122).trimmed()), QString(), QStringLiteral(" ")) + Veld(d, 10123));
    zet(105, QStringLiteral("2022"));

    // Uses the same offset of 121 as VulBriefCodes; the two loops have to stay in step.
    for (std::size_t i = 0; i < std::size(kBedragen121); ++i)
        bedrag(121 + static_cast<int>(i), item(kBedragen121[i].Item));

    zet(135, DatumMetScheidingsteken(Veld(p, 10027), u'-'));
    zet(136, FormatteerBSN(Veld(o, 10028)));
    zet(137, AanUit(KindgebondenBudgetAfdrukken(p, Keuze(d, 109))));
    paar(138, 139, ToeslagTekst(Invoer(d, 6473), QStringLiteral("kindgebonden budget"), Invoer(d, 6699) != 0));
    zet(140, AanUit(HuurtoeslagAfdrukken(p, QStringLiteral("a"))));
    // Multiplied by 12 before rounding, so that a rounding difference is not multiplied too:
    // 100.50 gives 1206, while rounding first would give 12 times 101, or 1212.
    paar(141, 142, ToeslagTekstDecimaal(QStringLiteral("huurtoeslag"), true, 12 * ToeslagGegevens().HuurTotaal[0]));
    bedrag(143, Invoer(d, 6617));
    bedrag(144, Invoer(pr::Partner, 6472));
    // Unlike field 142 this one is rounded down. The 0.0001 keeps a product that falls just short
    // of a whole number, such as 1199.99999, from losing a whole unit.
    bedrag(145, static_cast<int64_t>(std::trunc(12 * ToeslagGegevens().HuurTotaal[1] + 0.0001L)));
}

QString BriefVeldWaarde(const TBriefTabellen& t, const QString& naam)
{
    const QString kort = naam.left(brief::MaxCode);
    const int n = Nummer(t, kort);
    // A known field is returned as it is, even when empty; the warning is meant for names that
    // match no code.
    if (n > 0) return t.Waarden[static_cast<std::size_t>(n)];
    ToonMelding(QStringLiteral("Code niet herkend: ") + kort, TMsgDlgType::mtWarning, mb::OK, 0);
    // The unknown name goes into the letter between square brackets, so that it can be found there
    // after the warning has been closed.
    return u'[' + kort + u']';
}

bool IsBriefSchakelveld(const TBriefTabellen& t, const QString& naam)
{
    // An unknown name gives number 0, which is not in the set, and is therefore treated as
    // ordinary text.
    return kSchakelvelden.count(Nummer(t, naam)) != 0;
}

int VoegBriefSamen(int persoon, const QString& sjabloon, const QString& uitvoer)
{
    TBriefTabellen tabellen;
    VulBriefWaarden(tabellen, Sectie(persoon), persoon);
    VulBriefCodes(tabellen);
    // Both lambdas refer to the local tables, so they may be called only while this merge is
    // running. Its result is passed on to the caller unchanged.
    return VoegRtfSjabloonSamen(
        sjabloon, uitvoer, [&tabellen](const QString& naam) { return BriefVeldWaarde(tabellen, naam); },
        [&tabellen](const QString& naam) { return IsBriefSchakelveld(tabellen, naam); });
}
