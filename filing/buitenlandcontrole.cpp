/*
 * Checks returns in which a person files a C or M form. The per-person rule works out the message
 * prefix and the first argument for hard findings once and hands both to its helpers: country
 * codes, then the rules with or without a claim to qualify, then those of each form kind, special
 * rates and exempted income. Without such a form it makes one small test and stops. A second rule
 * looks at both persons together, and both are registered in one group. The rule on paying out the
 * tax credt increase stands apart and has to be called separately.
 */
#include "filing/buitenlandcontrole.h"

#include "calc/aangiftegegevens.h"
#include "calc/controlepredicaten.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/wereldinkomen.h"
#include "filing/aangiftecontrole.h"
#include "foundation/checkedint.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <array>

namespace {

// Person text fields.
constexpr int kPeriodeKwalificeren = 10015;
// Compared as text with the next field; the two are expected to hold the same value.
constexpr int kPremieplichtVolksverzekeringen = 10109;
constexpr int kPremieplichtZvw = 10110;
// First of four consecutive fields: 10151 to 10154 hold the four countries of residence, reached
// as kWoonland plus 0 to 3. The next number, 10155, is already the migration date.
constexpr int kWoonland = 10151;
constexpr int kMigratiedatum = 10155;
constexpr int kNationaliteit = 10156;
// First of four period fields, 10159 to 10162, that CBiljet adds up. The separate field 10015 only
// tells whether a period was filled in.
constexpr int kEerstePeriodeKwalificeren = 10159;
// Base for two rates: 10163 and 10164 are the descriptions, 10165 and 10166 the matching
// countries. Both are indexed with the same 0 or 1 in AfwijkendeTarieven.
constexpr int kOmschrijvingTarief1 = 10163;
constexpr int kLandTarief1 = 10165;
// Person answers.
constexpr int kEULand = 12004;
constexpr int kInkomensverklaring = 12064;
constexpr int kBelastingplichtig = 12076;
constexpr int kNonDiscriminatie = 12077;
constexpr int kMigratie = 12080;
constexpr int kInkomenOfBezit = 12081;
constexpr int kKapitaalverzekeringOverig = 12120;
// Upper limit on the cards examined per box and person in VrijgesteldZonderOmschrijving.
constexpr int kMaxSpecificaties = 99;

const QString kPadBuitenlandse = QStringLiteral("\\Persoon\\Buitenlandse");
const QString kHelpBelastingplichtig = QStringLiteral("Buitenlandse_situatie_uitleg#Belastingplichtig");

// This reader and the two below take the same item number but from different sections: the
// person's own, 0 or 2. A rule that switches reader tests another calculation, so the choice is
// part of the rule.
int32_t EigenItem(int p, int item) { return Item(RekenToestand().Berekeningsvariant[p], p, item); }
int32_t ItemSectie0(int p, int item) { return Item(0, p, item); }
int32_t ItemSectie2(int p, int item) { return Item(2, p, item); }
// The person's copy of his M-form items (block 8 + person of section 2).
int32_t MKopieItem(int p, int item) { return Item(2, 8 + p, item); }
// Entry n (0..209) of the person's row of the world-income table.
int32_t Wereld(int p, int n) { return Wereldwaarde(p, n / 70, wi::EersteRij + n % 70); }
QString Antwoord(int p, int n) { return PersoonAntwoord(p, n); }
bool Ja(const QString& a) { return a == QLatin1String("j"); }

// Decides whether the rules for foreign situations apply to a person. Either form kind is enough,
// independent of a claim to qualify.
bool BuitenlandseSituatie(int p)
{
    const TRekenToestand& t = RekenToestand();
    return t.IsCBiljet[p] || t.IsMBiljet[p];
}

// The result is inverted: true means that the code is rejected. The code is tested in a local
// string, so the stored field keeps its text.
bool LandOngeldig(int p, int veld, bool nld, bool leeg, bool landentabel)
{
    QString code = PersoonVeld(p, veld);
    return !LandCodeGeldig(code, nld, leeg, landentabel);
}

// A world-income entry that may not be negative. The entry is the number that Wereld splits: 142
// gives table 142 / 70 = 2 and row 142 % 70 = 2 counted from EersteRij. The number scherm ends up
// in the page path of the warning.
struct TWereldNegatief {
    int entry;
    int scherm;
    const char* label;
};
// All these entries lie from 140 up and so in table 2. Keep the array size equal to the number of
// rows, because a missing row would become entry 0 with a null label.
constexpr std::array<TWereldNegatief, 9> kWereldNegatief = {{
    {142, 1, "Fooien e.d."},
    {151, 1, "Bredeherwaarderingskapitaalverz."},
    {152, 1, "Reisaftrek openbaar vervoer"},
    {155, 2, "Vrijgesteld internat.org.tegenw"},
    {156, 2, "Vrijgesteld pensioen EU"},
    {161, 4, "Terugontvangen pers.geb.aftrek"},
    {162, 4, "Afkoop lijfrente/neg.premies "},
    {163, 4, "Uitgaven premies inkomensvoorz"},
    {165, 4, "Aftrek geen/kleine woningschuld"},
}};

QString WereldPad(int scherm) { return QStringLiteral("\\Aanslagen\\Wereld/PH (") + QString::number(scherm) + QStringLiteral(")"); }

// Tests the nationality and the four countries of residence. The first residence is tested with
// leeg false, the second to fourth with leeg true.
void Landcodes(TAangifteControle& c, int p, const QString& pre, int k)
{
    const QString nationaliteit = PersoonVeld(p, kNationaliteit);
    if (LandOngeldig(p, kNationaliteit, true, false, true)) {
        // The code XXX gets a question with 8 and the remark on its exceptional use. Any other
        // rejected nationality gets the caller's k.
        if (nationaliteit == QLatin1String("XXX"))
            c.VoegWaarschuwingToe(8, pre + QStringLiteral("Nationaliteit: Juiste landcode? ") + XXXOpmerking(nationaliteit),
                                  kPadBuitenlandse, QString(), p);
        else
            c.VoegWaarschuwingToe(k, pre + QStringLiteral("Nationaliteit: Vul een correcte landcode in "), kPadBuitenlandse,
                                  QString(), p);
    }
    if (LandOngeldig(p, kWoonland, false, false, true))
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Vul een correcte landcode van het WOONLAND in ") +
                                  XXXOpmerking(PersoonVeld(p, kWoonland)),
                              kPadBuitenlandse, QString(), p);
    const std::array<const char*, 2> rangen = {"tweede", "derde"};
    // With i at 0 and 1 this reads fields 10152 and 10153, the second and third residence, and
    // picks the matching word for the message.
    for (int i = 0; i < 2; ++i)
        if (LandOngeldig(p, kWoonland + 1 + i, false, true, true))
            c.VoegWaarschuwingToe(k,
                                  pre + QStringLiteral("Vul een correcte landcode van het ") +
                                      QLatin1String(rangen[static_cast<std::size_t>(i)]) + QStringLiteral(" woonland in") +
                                      XXXOpmerking(PersoonVeld(p, kWoonland + 1 + i)),
                                  kPadBuitenlandse, QString(), p);
    // The fourth residence stays outside the loop because XXX is let through here without any
    // message. Its text therefore has no need for XXXOpmerking.
    if (LandOngeldig(p, kWoonland + 3, false, true, true) && PersoonVeld(p, kWoonland + 3) != QLatin1String("XXX"))
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Vul een correcte landcode van het vierde woonland in"),
                              kPadBuitenlandse, QString(), p);
}

// For a C or M filer who does not claim to qualify. The three tests are independent of each other.
void ZonderKwalificatie(TAangifteControle& c, int p, const QString& pre, int k)
{
    if (WoonlandNietBelSurAbw(p))
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Gekozen voor woonachtig in Belgie/Suriname/Aruba, ") +
                                  QStringLiteral("maar woonland niet in  BEL/SUR/ABW"),
                              kPadBuitenlandse, QString(), p);
    if (Antwoord(p, kBelastingplichtig).isEmpty())
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Vul bij buitenlandse situaties s.v.p. de vraag over belastingplicht in  "),
                              kPadBuitenlandse, QStringLiteral("Buitenlandse_situatie_uitleg"), p);
    // Everything except "j" counts as not liable, including no answer. A person of this kind who
    // left the question open therefore gets this warning as well as the one above.
    if (BuitenlandsePersoonSoort3(p) && !Ja(Antwoord(p, kBelastingplichtig)))
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Non-discriminatieregel voor België (d.w.z. inkomen uit Nederland) én niet "
                                                   "belastingplichtig (d.w.z inkomen/bezit) in Nederland ?"),
                              kPadBuitenlandse, QString(), p);
}

// For a claimant: residence, income statement, the criterion on which the claim rests, and columns
// of world income that should stay empty.
void MetKwalificatie(TAangifteControle& c, int p, const QString& pre, int k)
{
    // Only an explicit "j" on the EU question avoids this warning. The four residence codes are
    // put in the text so that the filer can see what was judged.
    if (!Ja(Antwoord(p, kEULand))) {
        const QString l1 = PersoonVeld(p, kWoonland), l2 = PersoonVeld(p, kWoonland + 1), l3 = PersoonVeld(p, kWoonland + 2),
                      l4 = PersoonVeld(p, kWoonland + 3);
        QString tekst = pre +
                        QStringLiteral("Landcode woonland niet juist voor claimen kwalificerende buitenlandse "
                                       "belastingplichtige: ") +
                        l1.trimmed() + QStringLiteral("  ") + l2 + l3 + QStringLiteral("  ") + l4;
        // The codes are separated by a tilde for the lookup. These three call for an explicit
        // answer that the country counts as an EU country, which the extra line in the message
        // explains.
        const QString bijzonder = QStringLiteral("GBR~GIB~CYP");
        bool euUitleg = false;
        // Blank fields are skipped before the lookup, so an unused residence cannot trigger the
        // explanation. The flag makes sure the extra line is added once, even if two codes are in
        // the list: GBR and CYP together still give one line.
        for (const QString& l : {l1, l2, l3, l4})
            if (!l.trimmed().isEmpty() && KomtVoorIn(l.trimmed(), bijzonder)) euUitleg = true;
        if (euUitleg) tekst += QStringLiteral("\r\nBij GBR, GIB en CYP expliciet aangeven dat woonland EU-land is (zie help)");
        c.VoegWaarschuwingToe(9, tekst, kPadBuitenlandse, QString(), p);
    }
    if (!Ja(Antwoord(p, kInkomensverklaring)))
        c.VoegWaarschuwingToe(8,
                              pre + QStringLiteral("Bij kwalificeren moet ook de inkomensverklaring van het woonland per post "
                                                   "worden ingestuurd "),
                              kPadBuitenlandse, QStringLiteral("Buitenlandse_situatie_uitleg#Inkomensverklaring"), p);
    // Two outcomes matter here. With 4 the claim fails the criterion; with 2 it rests on income
    // that is not taxed abroad, which is then checked against the world-income entries. Other
    // values give no message at this point.
    const int32_t criterium = ItemSectie0(p, 478);
    if (criterium == 4)
        c.VoegWaarschuwingToe(9,
                              pre + QStringLiteral("Claimt kwalificerende buitenlandse belastingplichtige te zijn, maar "
                                                   "voldoet niet aan (gez.) 90% criterium of bijz. situatie"),
                              WereldPad(1), QStringLiteral("Buitenlander#Stappenplan"), p);
    if (criterium == 2) {
        // Something in entry 143 or 146 supports the claim and leads to a remark with 8. If their
        // sum is zero the claim has no amount behind it, and the warning is given with 9.
        if (ib::ChkAdd(Wereld(p, 143), Wereld(p, 146)) != 0)
            c.VoegWaarschuwingToe(8,
                                  pre + QStringLiteral("Claimt kwalificerende buitenlandse belastingplichtige i.v.m. in "
                                                       "buitenland niet belast inkomen"),
                                  WereldPad(2), QString(), p);
        else
            c.VoegWaarschuwingToe(9,
                                  pre + QStringLiteral("Claimt kwalificerende buitenlandse belastingplichtige i.v.m. in "
                                                       "buitenland niet belaste uitkering, maar geen uitkering ingevuld"),
                                  WereldPad(2), QString(), p);
    }
    // A total other than zero in these two entries is reported with the caller's k, because these
    // columns must stay empty for a claimant.
    if (ib::ChkAdd(Wereld(p, 108), Wereld(p, 93)) != 0)
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Persoonsgebonden aftrek en lijfrenten in restkolom op Wereld/Premie-inkomen "
                                                   "4/4 niet invullen bij kwalificatie"),
                              WereldPad(4), QString(), p);
    // Given with 8 and not with k, because the housing entries are only mostly, and not strictly,
    // to be left empty.
    if (ib::ChkAdd(Wereld(p, 94), Wereld(p, 95)) != 0)
        c.VoegWaarschuwingToe(8,
                              pre + QStringLiteral("De woningposten in restkolom Wereldinkomen 4/4 meestal niet invullen bij "
                                                   "kwalificatie (zie help)"),
                              WereldPad(4), QString(), p);
}

// The caller supplies only the middle part. "bezit in Nederland" becomes the sentence that with
// property in the Netherlands the answer "belastingplichtig" must be Ja. The text is decoded as
// UTF-8.
QString Belastingplichtig(const char* waarbij)
{
    return QStringLiteral("Bij ") + QString::fromUtf8(waarbij) +
           QStringLiteral(" geldt \"in Nederland belastingplichtig\", vul Ja in");
}

// Rules for the C form only. They compare the answers on tax liability with the amounts in the
// calculation, then look at the deduction of interest on a residual debt and at the qualifying
// period.
void CBiljet(TAangifteControle& c, int p, const QString& pre, int k)
{
    if (Ja(Antwoord(p, kKapitaalverzekeringOverig)))
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Overdragen vrijstelling kapitaalverzekering anders dan eigen woning niet "
                                                   "bij C-biljet"),
                              QStringLiteral("0500.00"), QString(), p);
    // One message at most: income in item 109 takes precedence, and wage tax in item 591 is looked
    // at only when that income is zero. Wage tax alone gives 8 instead of k.
    if (!Ja(Antwoord(p, kBelastingplichtig))) {
        if (ItemSectie2(p, 109) != 0)
            c.VoegWaarschuwingToe(k, pre + Belastingplichtig("inkomen in Nederland"), kPadBuitenlandse,
                                  kHelpBelastingplichtig, p);
        else if (ItemSectie2(p, 591) != 0)
            c.VoegWaarschuwingToe(8, pre + Belastingplichtig("loonheffing in Nederland"), kPadBuitenlandse,
                                  kHelpBelastingplichtig, p);
    }
    if (!Ja(Antwoord(p, kInkomenOfBezit))) {
        struct TRegel {
            int item;
            const char* waarbij;
        };
        const std::array<TRegel, 5> regels = {{
            {427, "inkomen in Nederland"},
            {280, "bezit in Nederland"},
            {193, "aanmerkelijk belang in Nederland"},
            {524, "inkomen niet in Nederland belast"},
            {525, "inkomen aanmerkelijk belang niet in Nederland belast"},
        }};
        // Here every amount counts by itself, so a person with both income and property gets two
        // warnings. These items come from the person's own section, while the two above come from
        // section 2.
        for (const TRegel& r : regels)
            if (EigenItem(p, r.item) != 0)
                c.VoegWaarschuwingToe(k, pre + Belastingplichtig(r.waarbij), kPadBuitenlandse, kHelpBelastingplichtig, p);
        // Lies inside the test on the answer about income or property, so the advice appears only
        // when that answer is not "j" and there is no premium liability either.
        if (EigenItem(p, 682) == 1)
            c.VoegWaarschuwingToe(k,
                                  pre + QStringLiteral("Bij geen premieplicht én \"in Nederland inkomen of bezit\" = Nee (én "
                                                       "niet als partner meekwalificeren), dit biljet niet elektronisch "
                                                       "verzenden, maar uitgereikt aangiftebiljet/-brief sturen naar "
                                                       "Heerlen. Zie de help"),
                                  kPadBuitenlandse, QStringLiteral("Buitenlandse_situatie_uitleg"), p);
    }
    // A person who qualifies may have an amount in item 136 without a message; for others any
    // positive amount is reported.
    if (!RekenToestand().Kwalificerend[p] && EigenItem(p, 136) > 0)
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Rente restschuld niet aftrekbaar voor niet kwalificerende buitenlandse "
                                                   "belastingplichtige"),
                              QStringLiteral("1162.00"), QString(), p);
    if (HeeftBFKaarten(p)) {
        const QString help = QStringLiteral("Buitenlandse_situatie_uitleg#PeriodeKwalificeren");
        // Field 10015 decides whether there is something to count. When it is empty the period
        // itself is asked for, and no days are compared.
        if (!PersoonVeld(p, kPeriodeKwalificeren).isEmpty()) {
            int32_t dagen = 0;
            // Adds the days of fields 10159 to 10162. Periods of 90, 60, 0 and 0 days make 150;
            // with 120 in item 802 the question follows, with 150 it does not, because an equal
            // number is accepted.
            for (int i = 0; i < 4; ++i)
                dagen = ib::ChkAdd(dagen, Periode360Dagen(PersoonVeld(p, kEerstePeriodeKwalificeren + i)));
            if (dagen > EigenItem(p, 802))
                c.VoegWaarschuwingToe(8, pre + QStringLiteral("Correcte periode kwalificeren/non-discriminatie?"),
                                      kPadBuitenlandse, help, p);
        } else {
            c.VoegWaarschuwingToe(9, pre + QStringLiteral("Vul de periode kwalificeren/non-discriminatie in"),
                                  kPadBuitenlandse, help, p);
        }
    }
}

// Rules for the M form. They need the migration choice and date, and compare the answers with the
// items of the foreign period, read through MKopieItem: for the partner, item 41 is Item(2, 9,
// 41).
void MBiljet(TAangifteControle& c, int p, const QString& pre, int k)
{
    // The emigration or immigration choice is the declarant's for both
    // persons; the migration date is each person's own.
    if (!Antwoord(0, kMigratie).isEmpty()) {
        const QString datum = PersoonVeld(p, kMigratiedatum);
        // An empty date is caught first so that it gets its own message and is not also reported
        // as a date outside the year.
        if (datum.isEmpty())
            c.VoegWaarschuwingToe(9, pre + QStringLiteral("Vul de migratiedatum in"), kPadBuitenlandse, QString(), p);
        else if (!DatumInJaar(datum, QStringLiteral("2021")))
            c.VoegWaarschuwingToe(9, pre + QStringLiteral("Vul de migratiedatum in ") + QStringLiteral("2021") +
                                         QStringLiteral(" in"),
                                  kPadBuitenlandse, QString(), p);
    } else {
        // Without a choice the date is not examined at all. Because the declarant's answer is read
        // for both, a partner with an M form gets this message too.
        c.VoegWaarschuwingToe(9, pre + QStringLiteral("Kies bij M-biljet voor Emigratie of Immigratie"), kPadBuitenlandse,
                              QString(), p);
    }
    // Read once for the two tests that depend on it. The test on the own home in between depends
    // on another answer, kInkomenOfBezit.
    const bool belastingplichtig = Ja(Antwoord(p, kBelastingplichtig));
    // Wages and benefits are tested as one sum, so a person with both gets a single warning.
    if (ib::ChkAdd(MKopieItem(p, 41), MKopieItem(p, 42)) != 0 && !belastingplichtig)
        c.VoegWaarschuwingToe(k, pre + Belastingplichtig("looninkomen of uitkering in Nederland tijdens buitenlandse periode"),
                              kPadBuitenlandse, QString(), p);
    if (MKopieItem(p, 139) != 0 && !Ja(Antwoord(p, kInkomenOfBezit)))
        c.VoegWaarschuwingToe(k, pre + Belastingplichtig("inkomen eigen woning in Nederland tijdens buitenlandse periode"),
                              kPadBuitenlandse, QString(), p);
    if (cTotS(p, 1180) > 0)
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Vul bij te conserveren inkomen box 1 velden compleet in: omschrijving, type "
                                                   "(a/b/c/d/e/f) en polisnummer"),
                              QStringLiteral("4580.00"), QString(), p);
    if (cTotS(p, 1181) > 0)
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Vul bij te conserveren inkomen box 2 ook type (g/h)in"),
                              QStringLiteral("4590.00"), QString(), p);
    // Tests the total income of item 109 beside the wages and benefits above, so income from wages
    // can lead to both messages.
    if (!belastingplichtig && MKopieItem(p, 109) != 0)
        c.VoegWaarschuwingToe(k, pre + Belastingplichtig("inkomen in Nederland tijdens buitenlandse periode"),
                              kPadBuitenlandse, QString(), p);
}

// Each of the two rates is judged only when its amount is filled in; country, description and
// percentage are then tested separately, so one rate can give three warnings.
void AfwijkendeTarieven(TAangifteControle& c, int p, const QString& pre, int k)
{
    const QString pad = QStringLiteral("\\Aangifte\\Buitenlandse");
    for (int r = 0; r <= 1; ++r) {
        // Inputs 6045 and 6046 are the amounts for the two rates. With zero the other fields of
        // that rate may stay empty or hold anything without a message.
        if (Invoer(p, 6045 + r) == 0) continue;
        if (LandOngeldig(p, kLandTarief1 + r, false, false, false))
            c.VoegWaarschuwingToe(k,
                                  pre + QStringLiteral("Vul een correcte landcode in van een verdragsland bij afwijkend tarief") +
                                      XXXOpmerking(PersoonVeld(p, kLandTarief1 + r)),
                                  pad, QString(), p);
        const QString omschrijving = PersoonVeld(p, kOmschrijvingTarief1 + r);
        if (omschrijving.isEmpty())
            c.VoegWaarschuwingToe(k, pre + QStringLiteral("Vul omschrijving in bij afwijkend tarief"), pad, QString(), p);
        // Compares with a small limit because the factor is a floating-point number. A factor of
        // 0.0005 counts as not filled in, 0.05 is accepted.
        if (RekenGegevens().Extended.Andertariefactor(p, r) < 0.001L)
            c.VoegWaarschuwingToe(8,
                                  pre + QStringLiteral("Afwijkend tariefspercentage bij ") + omschrijving +
                                      QStringLiteral(" niet ingevuld ?"),
                                  pad, QString(), p);
    }
}

// Exempted income of a box given without its description.
void VrijgesteldZonderOmschrijving(TAangifteControle& c, int p, const QString& code, const QString& rubriek)
{
    // Starting value for the search through the cards of this box; it has to live outside the loop
    // so that the calls share it.
    int positie = 0;
    int rijen = 0;
    // The row limit is tested before the search, so after 99 cards no further search is made. Only
    // the letters A, B, C or E, F, G are looked for, depending on the person.
    while (rijen < kMaxSpecificaties &&
           ZoekKaart(positie, p == 0 ? QStringLiteral("ABC") : QStringLiteral("EFG"), code)) {
        ++rijen;
        // Refers to the card found by the search in the loop condition, so it must be read before
        // the next search.
        const TKaart& kaart = HuidigeKaart();
        // Any amount other than zero counts, also a negative one, and a description of only spaces
        // counts as missing. Each such card gives its own warning with its amount.
        if (kaart.Bedrag(3) != 0 && kaart.Omschrijving().trimmed().isEmpty())
            c.VoegWaarschuwingToe(c.K(p),
                                  QStringLiteral("Rubriek ") + rubriek + QStringLiteral(": geen vrijgesteld inkomen (") +
                                      QString::number(kaart.Bedrag(3)) + QStringLiteral(") zonder omschrijving invullen"),
                                  code, QString(), p);
    }
}

}  // namespace

// The text starts with a space so that it can be pasted straight after a message. For other codes
// it is empty, which Landcodes in the box 2 and 3 rules uses to tell the cases apart. The
// comparison is exact, so "xxx" gives no remark unless the caller has upper-cased it.
QString XXXOpmerking(const QString& landcode)
{
    return landcode == QLatin1String("XXX") ? QStringLiteral(" (XXX alleen in utzonderlijke situaties toegestaan)") : QString();
}

// The order of the calls sets the order of the warnings for this person. Prefix and k are worked
// out once here, so all helpers speak of the same person in the same way.
void ControleerBuitenlandsePersoon(TAangifteControle& c, int p)
{
    const QString pre = c.Prefix(p);
    const int k = c.K(p);
    // Someone without a C or M form is asked only about the special deduction for foreign filers.
    // Everything below presumes such a form.
    if (!BuitenlandseSituatie(p)) {
        if (ib::ChkAdd(cTotS(p, 1322), cTotS(p, 1323)) != 0)
            c.VoegWaarschuwingToe(8, pre + QStringLiteral("Geen C/M-biljet gekozen maar wel bijzondere aftrek buitenlander?"),
                                  QStringLiteral("4500.00"), QString(), p);
        return;
    }
    const TRekenToestand& t = RekenToestand();
    Landcodes(c, p, pre, k);
    // The EU question must be answered with an explicit "n", while the non-discrimination answer
    // only has to differ from "j". An unanswered EU question therefore gives no message here, and
    // an unanswered non-discrimination question does.
    if (Ja(Antwoord(p, 12016)) && Ja(Antwoord(p, kBelastingplichtig)) && Antwoord(p, kEULand) == QLatin1String("n") &&
        !Ja(Antwoord(p, kNonDiscriminatie)))
        c.VoegWaarschuwingToe(8,
                              pre + QStringLiteral("Belastingplichtig in Nederland en woonachtig in Suriname/Aruba, maar niet "
                                                   "gekozen voor non-discriminatieregel"),
                              kPadBuitenlandse, QString(), p);
    // The claim itself (answer 12079) chooses the rules, not the form kind:
    // every C/M filer is a candidate, but only a claimant is tested as one.
    if (t.Kwalificerend[p])
        MetKwalificatie(c, p, pre, k);
    else
        ZonderKwalificatie(c, p, pre, k);
    // Equal amounts are accepted. With 1200 and 300 in the inputs the sum is 1500, so 1400 in
    // entry 93 gives the warning and 1500 does not.
    if (ib::ChkAdd(Invoer(p, 6151), Invoer(p, 6152)) > Wereld(p, 93))
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Wereld/Premie-inkomen 4/4 premies lijfrente FOR hoger dan in wereldinkomen"),
                              WereldPad(4), QString(), p);
    // Only a difference between the two fields is reported, as a remark with 8, since it is
    // unusual but not excluded. Two empty fields are equal and pass.
    if (PersoonVeld(p, kPremieplichtZvw) != PersoonVeld(p, kPremieplichtVolksverzekeringen))
        c.VoegWaarschuwingToe(8, QStringLiteral("Premieplicht buitenlander vrijwel altijd gelijk voor AOW/Anw/Wlz en Zvw "),
                              QStringLiteral("4000.00"), QString(), p);
    // Zero is accepted. Every negative entry gets its own warning, with the label and the page
    // from the table row.
    for (const TWereldNegatief& w : kWereldNegatief)
        if (Wereld(p, w.entry) < 0)
            c.VoegWaarschuwingToe(k,
                                  pre + QStringLiteral("Wereldinkomen ") + QString::fromUtf8(w.label) +
                                      QStringLiteral(" mag niet negatief zijn"),
                                  WereldPad(w.scherm), QString(), p);
    // Both items must be filled, since wage tax in only one of the two places is no double entry.
    if (ItemSectie0(p, 579) != 0 && ItemSectie0(p, 591) != 0)
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Loonheffing is al ingevuld bij inkomens"), WereldPad(4), QString(), p);
    // Two separate tests and not an either-or choice: each form kind brings its own rules, and
    // what follows applies to both.
    if (t.IsCBiljet[p]) CBiljet(c, p, pre, k);
    if (t.IsMBiljet[p]) MBiljet(c, p, pre, k);
    AfwijkendeTarieven(c, p, pre, k);
    // The box code selects the cards and serves as the page; the short form without decimals is
    // the name used in the message.
    VrijgesteldZonderOmschrijving(c, p, QStringLiteral("4560.00"), QStringLiteral("4560"));
    VrijgesteldZonderOmschrijving(c, p, QStringLiteral("4570.00"), QStringLiteral("4570"));
    if (EigenItem(p, 525) > 0 && EigenItem(p, 193) == 0)
        c.VoegWaarschuwingToe(8,
                              pre + QStringLiteral("Box 2 inkomsten waarover Nederland geen belasting mag heffen (rubriek "
                                                   "4570.00) zonder inkomsten in box 2 (2000.00 e.v.)?"),
                              QStringLiteral("4570.00"), QString(), p);
}

// Tests a claim to qualify against the answers on tax liability of everyone in the return. It
// gives one warning at most, on the declarant, and needs the declarant to have a C or M form.
void ControleerBuitenlandsPaar(TAangifteControle& c)
{
    if (!BuitenlandseSituatie(0)) return;
    const QString geen = QStringLiteral("n");
    // With a partner, both must be in a foreign situation and both must have answered "n", while a
    // claim by either is enough. If the partner has no such form there is no message, because the
    // branch for a single filer is not reached.
    if (c.MetPartner()) {
        if (BuitenlandseSituatie(1) && Antwoord(0, kBelastingplichtig) == geen && Antwoord(1, kBelastingplichtig) == geen &&
            (Ja(Antwoord(0, 12079)) || Ja(Antwoord(1, 12079))))
            c.VoegWaarschuwingToe(c.K(0),
                                  c.Prefix(0) + QStringLiteral("Beiden geen inkomen bezit in Nederland, dan geen "
                                                               "kwalificerende buitenlandse belastingplichtige"),
                                  kPadBuitenlandse, QString(), 0);
    } else if (Antwoord(0, kBelastingplichtig) == geen && Ja(Antwoord(0, 12079))) {
        // Without a partner the declarant's own answers decide. An open question is not the same
        // as "n" and gives no warning.
        c.VoegWaarschuwingToe(c.K(0),
                              c.Prefix(0) + QStringLiteral("Geen inkomen bezit in Nederland (tijdens buitenlandse periode), "
                                                           "dan geen kwalificerende buitenlandse belastingplichtige"),
                              kPadBuitenlandse, QString(), 0);
    }
}

void ControleerUitbetalingAHK(TAangifteControle& c, int p)
{
    // 507: increase of the credit for the least-earning partner; 682: no
    // premium liability; 665: the increase paid out to a qualifying
    // candidate. Paying it out needs the partner's data in the return.
    if (!BuitenlandseSituatie(p) || EigenItem(p, 507) == 0 || EigenItem(p, 682) != 1 || EigenItem(p, 665) != 1) return;
    // If the partner's data have been taken over into the return, the condition for paying out is
    // met and nothing needs to be said.
    if (Ja(AangifteTekst(p, at::PartnerOvergenomen))) return;
    // The page is left empty; the help topic alone leads the filer further.
    c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Bijzonder uitbetaling AHK vereist \"verzending partnergegevens\" "),
                          QString(), QStringLiteral("Heffingskortingen#AHKbuitenlander"), p);
}

// Both rules go into the same group, one called per person and one for the return as a whole. The
// second compares two persons and so cannot be a per-person rule, which would give its warning
// twice.
void RegistreerBuitenlandControles()
{
    RegistreerPersoonsControleRegel(TControleGroep::Buitenland, &ControleerBuitenlandsePersoon);
    RegistreerControleRegel(TControleGroep::Buitenland, &ControleerBuitenlandsPaar);
}
