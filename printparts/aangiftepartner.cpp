/*
 * Prints the questions about tax partnership, their conclusion and the partner's details. The
 * first section walks through a decision tree (spouse or housemate, married, same address, joint
 * request) and stops at the branch that settles the outcome; the continuation adds the
 * Dutch-period questions of an M form and the details under question 3. The answers are not worked
 * out from the form but read from the state that the recalculation leaves, so that has to be up to
 * date before printing. Both sections share the helpers for conditions, conclusions and details,
 * and lines can wait in the line buffer until a later helper flushes them.
 */
#include "printparts/aangiftepartner.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/datums.h"
#include "foundation/namen.h"
#include "foundation/sofinummer.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

namespace {

// Default column of the yes/no answers. The question about a divorce request is the exception and
// stands at kPartnerKolom, in line with the partner's fields.
constexpr int kVraagKolom = 67;
constexpr int kPartnerKolom = 40;
// Used for the date of the divorce request only; the partner's birth date stands at kPartnerKolom
// with the other fields.
constexpr int kDatumKolom = 64;

// The person's answers for the Dutch period of an M form.
constexpr int kAntwGetrouwdNL = 0;      // married during the Dutch period
// These numbers are offsets that Antw adds to pr::EerstePersoonAntwoord, so offset 1 is the second
// of the person's answers.
constexpr int kAntwZelfdeAdresNL = 1;   // registered at the same address during the Dutch period
constexpr int kAntwVerdelingNL = 2;     // partners for the division of income in the Dutch period
// An offset from pr::EersteAlgemeenAntwoord. It must be read with AlgemeenAntwoord; passed to Antw
// it would give a different answer, one of the person's own.
constexpr int kKeuzeEchtscheiding = 29;  // a request for divorce or separation was filed
// Read with PersoonVeld from the record of pr::Aangever, whichever person is being printed.
constexpr int kVeldEchtscheidingsdatum = 10138;

// The partner situation of the return, as the recalculation leaves it.
// HuwelijkseStaat: 1 married the whole year, 2 part of the year, 3 living
// with an unmarried person, 4 other.
int HuwelijkseStaat() { return static_cast<int>(BerekeningsvariantGegevens().HuwelijkseSituatie); }
// "a" whole year at one address, "b" six months or more, "c" less, "d" not.
QString AdresPeriode() { return BerekeningsvariantGegevens().WoonadresKeuze; }
// "j" when the unmarried housemates met one of the conditions.
QString SamenwoonVoorwaarden() { return BerekeningsvariantGegevens().PartnervoorwaardenGelden; }
// 0 none, 1 part of the year, 2 whole year, 3 part of the year with the choice for the whole year.
int FiscalePartnerCode() { return static_cast<int>(RekenToestand().PartnerKeuzeStatus); }
// 0 none, 1 part of the year, 2 whole year.
int FiscaalPartnerschap() { return RekenToestand().FiscalePartnerStatus; }
// There is one value for the couple and no person index, so both partners' forms show the same
// answer.
bool ZelfdeMigratieperiode() { return BerekeningsvariantGegevens().ZelfdeMigratiedatum; }
// Enough by itself to get the partner's details printed under question 3, even when no partnership
// code is set.
bool PartnersVoorRegelingen() { return RekenToestand().BeidenWoondenInBijzonderLand; }

// The literals are read as UTF-8 because some hold letters outside ASCII, such as "één"; a Latin-1
// conversion would garble them.
QByteArray T(const char* nl, const char* en) { return KiesTaalTekst(QString::fromUtf8(nl), QString::fromUtf8(en)); }
QString Antw(int persoon, int k) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k); }
// C and M forms differ from the rest in several places: they get the conditions for foreign
// residents and a country code, and their partner details come in the continuation instead of
// straight after the questions.
bool IsCofM(int biljet) { return biljet == rv::BiljetC || biljet == rv::BiljetM; }
// P and W forms open with this question as number 1; every other kind gives it number 2.
QByteArray VraagNummer(int biljet) { return biljet == rv::BiljetP || biljet == rv::BiljetW ? "1" : "2"; }

void Regel(const char* nl, const char* en) { VoegRegelToe(T(nl, en)); }
void JaNee(const char* nl, const char* en, bool antwoord, int kolom = kVraagKolom)
{
    SchrijfJaNeeVraag(T(nl, en), antwoord, kolom);
}

// Sets the conclusion apart with a blank line and flushes, so the questions waiting in the buffer
// go out together with it. Lines added afterwards start a new block.
void Conclusie(const char* nl, const char* en)
{
    VoegLegeRegelToe();
    Regel(nl, en);
    LeegRegelBuffer();
}

// Ends with one of two conclusions, and both flush, so callers need no flush of their own after
// it.
void SchrijfGezamenlijkVerzoek(int persoon)
{
    Regel(" _Doet u samen een verzoek om voor heel 2021 als ", " _Do you jointly request to be regarded as tax partners");
    // There are two routes to yes: code 3, part-year partners who chose the whole year, or
    // FiscalePartnersHeelJaar for this person. With code 1 and no whole-year partnership the
    // answer is no and the part-year conclusion follows.
    const bool ja = FiscalePartnerCode() == 3 || FiscalePartnersHeelJaar(persoon);
    JaNee(" _fiscale partners te worden beschouwd?", " _for the whole year?", ja);
    if (ja)
        SchrijfHeelJaarFiscalePartners();
    else
        SchrijfDeelJaarFiscalePartners();
}

// Unlike Conclusie this does not flush. On P, W and F forms the sentence goes out with the
// partner's details that follow; on C and M forms it waits for the next flush.
void HeelJaarSamen(const char* nl, const char* en)
{
    VoegLegeRegelToe();
    Regel(nl, en);
}

// C and M forms are left out because their details have a heading of their own, question 3, in
// SchrijfFiscaalPartnerVervolg.
void PartnerGegevensVoorPWF(int biljet, int persoon)
{
    if (!IsCofM(biljet)) SchrijfFiscalePartnerGegevens(biljet, persoon);
}

// Two branches of SchrijfFiscaalPartnerschap print this sentence, so a change of wording reaches
// both.
const char* kBuitenlandNietPartnerNL =
    " _Echtgenoot of huisgenoot woont in buitenland en kwalificeert niet als mogelijke partner";
const char* kBuitenlandNietPartnerEN = " _Spouse or housemate lives abroad and does not qualify as possible partner";

}  // namespace

void SchrijfHeelJaarFiscalePartners()
{
    Conclusie(" _U en uw partner worden voor heel 2021 als fiscale partners beschouwd.",
              " _You and your partner qualify as tax partners for the whole year 2021");
}

void SchrijfDeelJaarFiscalePartners()
{
    Conclusie(" _U en uw partner zijn voor een deel van 2021 fiscale partners van elkaar.",
              " _You and your partner qualify as tax partners for a part of 2021");
}

// Callers return directly after this conclusion, as no partner questions make sense once it is
// printed.
void SchrijfGeenFiscalePartner()
{
    Conclusie(" _U had in 2021 geen fiscale partner.", " _You had no tax partner in 2021");
}

// Each question is printed only while the earlier answers leave the outcome open, so the order of
// the tests is the order on paper. Example for a P form with state 2, address "b" and code 1:
// whole year married no, part of the year yes, same address all year no, then the joint request
// with its conclusion, then the partner's details.
void SchrijfFiscaalPartnerschap(int biljet, int persoon)
{
    const int p = persoon;
    // Such a filer gets no section at all, not even a heading. The continuation makes the same
    // test, so the two stay in step.
    if (biljet == rv::BiljetC && !HeeftBFKaarten(p)) return;
    SchrijfTussenKop(VraagNummer(biljet) + (IsCofM(biljet) ? T(" Wel of geen fiscale partner", " Having a fiscal partner or not")
                                                           : T(" Persoonlijke situatie: fiscaal partnerschap",
                                                               " Personal situation: tax partnership")));
    const int staat = HuwelijkseStaat();
    JaNee(" _Had u in 2021 een echtgenoot of huisgenoot?", " _Did you have a spouse or housemate in 2021?", staat != 4);
    // State 4 has just been printed as no. Leaving here means that the tests below deal with
    // states 1, 2 and 3 only.
    if (staat == 4) {
        SchrijfGeenFiscalePartner();
        return;
    }
    const int ander = AnderePersoon(p);
    const TRekenToestand& t = RekenToestand();
    // Applies when the filer has neither a C nor an M form while the other person has a C form and
    // no BF cards. No conclusion helper runs in this branch, so it has to flush for itself.
    if (!t.IsCBiljet[p] && !t.IsMBiljet[p] && t.IsCBiljet[ander] && !HeeftBFKaarten(ander)) {
        Regel(kBuitenlandNietPartnerNL, kBuitenlandNietPartnerEN);
        LeegRegelBuffer();
        return;
    }
    if (IsCofM(biljet)) {
        // Kept in a variable so that the printed answer and the branch taken below rest on the
        // same value.
        const bool q = PartnerBuitenlandsePeriode(p);
        Regel(" _Voldoet u aan de voorwaarden voor buitenlanders om als",
              " _Do you and your spouse or housemate satisfy the conditions");
        JaNee(" _fiscale partners te worden beschouwd?", " _for tax partners for foreign residents?", q);
        VoegLegeRegelToe();
        if (!q) {
            // For an M form the sentence covers the foreign period only, because the continuation
            // can still deal with the Dutch period. For a C form it settles the whole question.
            if (biljet == rv::BiljetM)
                Regel(" _Uw echtgenoot of huisgenoot kwalificeert tijdens de buitenlandse periode niet als mogelijke partner",
                      " _Spouse or housemate does not qualify as possible partner during the period abroad");
            else
                Regel(kBuitenlandNietPartnerNL, kBuitenlandNietPartnerEN);
            LeegRegelBuffer();
            return;
        }
    }
    JaNee(" _Was u heel 2021 getrouwd?", " _Were you married for the whole year?", staat == 1);
    if (staat == 1) {
        HeelJaarSamen(" _U bent samen heel 2021 fiscale partners", " _You are tax partners for the whole year 2021");
        PartnerGegevensVoorPWF(biljet, p);
        return;
    }
    JaNee(" _Was u een deel van 2021 getrouwd?", " _Were you married for a part of 2021?", staat == 2);
    // Read here because both the part-year married branch and the housemates branch below need it.
    const QString adres = AdresPeriode();
    if (staat == 2) {
        Regel(" _Stond u heel 2021 samen op hetzelfde woonadres", " _Were you registered together at the same municipal address");
        JaNee(" _ingeschreven bij de gemeente?", " _for the whole year?", adres == u"a");
        // Every value but "a", an empty one included, leads to the joint request. With "a" the
        // shared address already covers the whole year, so no request is printed.
        if (adres != u"a")
            SchrijfGezamenlijkVerzoek(p);
        else
            HeelJaarSamen(" _U bent samen heel 2021 fiscale partners", " _You are tax partners for the whole year 2021");
        PartnerGegevensVoorPWF(biljet, p);
        return;
    }
    // Housemates. Where a branch ends without a flush its lines go out with the next one.
    SchrijfSamenwoonVoorwaarden();
    // Only a lower-case "j" counts as yes. An empty or other answer ends in no tax partner, before
    // any question about the address.
    if (SamenwoonVoorwaarden() != u"j") {
        SchrijfGeenFiscalePartner();
        return;
    }
    Regel(" _Stond u heel 2021 met deze persoon op hetzelfde woonadres",
          " _Were you and this person registered together at the same municipal address");
    JaNee(" _ingeschreven bij de gemeente?", " _for the whole year?", adres == u"a");
    if (adres == u"a") {
        HeelJaarSamen(" _U en uw partner zijn voor heel 2021 fiscale partners",
                      " _You and your partner are tax partners for the whole year 2021");
        PartnerGegevensVoorPWF(biljet, p);
        return;
    }
    Regel(" _Stond u een deel van 2021 met deze persoon op hetzelfde woonadres",
          " _Were you and this person registered together at the same municipal address");
    // "a" has been dealt with above, so "b" and "c" remain for part of the year; "d" or an empty
    // value ends in no partner. Married couples with those values do get the joint request, so the
    // two branches must not be merged.
    const bool deel = adres == u"b" || adres == u"c";
    JaNee(" _ingeschreven bij de gemeente?", " _for a part of 2021?", deel);
    if (!deel) {
        SchrijfGeenFiscalePartner();
        return;
    }
    SchrijfGezamenlijkVerzoek(p);
    // The joint request has already flushed its conclusion, so these details form a block of their
    // own.
    PartnerGegevensVoorPWF(biljet, p);
}

// Prints all the conditions with a single answer for the whole list; which condition was met does
// not show. It does not flush, so the caller's next lines join it. The Dutch-period questions of
// the M form use it too.
void SchrijfSamenwoonVoorwaarden()
{
    Regel(" _Voldeed u in 2021 samen met een ongetrouwde persoon aan één of meer",
          " _Did you and an unmarried person in 2021 together meet one or more");
    Regel(" _van de volgende voorwaarden?", " _of the following conditions?");
    Regel(" _- U had samen een notarieel samenlevingscontract", " _- You had a joint notarial cohabitation contract");
    Regel(" _- U had samen een kind", " _- You had a child together");
    Regel(" _- Een van u had een kind van de ander erkend", " _- Either of you aknowledged the other ones child");
    Regel(" _- U was partners in een pensioenregeling", " _- You were partners in a pension scheme");
    Regel(" _- U bezat samen een eigen woning waarin u samen woonde",
          " _- You owned a house together in which you lived together");
    Regel(" _- Een van u had een minderjarig kind, ingeschreven op zelfde adres",
          " _- Either of you had an under age child, registred at same address");
    Regel(" _- U was in 2020 al fiscale partners van elkaar", " _- You were tax partners in 2020");
    JaNee(" _Voldeed u aan één of meer voorwaarden?", " _Did you meet one or more conditions?",
          SamenwoonVoorwaarden() == u"j");
}

void SchrijfFiscalePartnerGegevens(int biljet, int persoon)
{
    const int p = persoon;
    // The text is converted for print before it is shaded, and the width is given per field: 36
    // for the name, 14 for dates and the service number, 5 for the country code.
    const auto veld = [](const QString& tekst, int breedte) { return MaakGearceerdVeld(AfdrukDataTekst(tekst), breedte); };
    SchrijfLabelTekst(T("a_Voorletter(s) en naam fiscale partner", "a_Initial(s) and name tax partner"),
                      veld(SamengesteldeNaam(AangifteTekst(p, at::PartnerVoorletters), AangifteTekst(p, at::PartnerTussenvoegsels),
                                             AangifteTekst(p, at::PartnerAchternaam)),
                           36),
                      kPartnerKolom);
    SchrijfLabelTekst(T("b_Geboortedatum fiscale partner", "b_Date of birth taxpartner"),
                      veld(DatumMetScheidingsteken(AangifteTekst(p, at::PartnerGeboortedatum), u'-'), 14), kPartnerKolom);
    SchrijfLabelTekst(T(" _Burgerservicenummer fiscale partner", " _Citizen service number tax partner"),
                      veld(FormatteerBSN(AangifteTekst(p, at::PartnerBSN)), 14), kPartnerKolom);
    const bool land = IsCofM(biljet);
    if (land) {
        VoegLegeRegelToe();
        SchrijfLabelTekst(T("c_Landcode (fiscale) partner (indien ander land)", "c_Country code (fiscal) partner"),
                          veld(AfwijkendeLandenPartner(p), 5), kPartnerKolom);
        // The Dutch label already contains this remark; the English label has to continue on a
        // second line.
        if (EngelsAfdrukken()) VoegRegelToe(" _(if other country)");
    }
    const int staat = HuwelijkseStaat();
    // A divorce request is asked about only for couples married for all or part of the year;
    // housemates in state 3 skip it.
    if (staat == 1 || staat == 2) {
        // The country code takes letter c on C and M forms, which moves this question to d;
        // elsewhere it stays c.
        const QByteArray letter = land ? "d" : "c";
        // The date comes from the filer's record and not from persoon, so the forms of both
        // partners show the same one.
        const QString datum = PersoonVeld(pr::Aangever, kVeldEchtscheidingsdatum);
        // The version with a date needs both the answer "j" and a filled date, so the shaded date
        // field is never made from an empty text.
        if (AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + kKeuzeEchtscheiding) == u"j" && !datum.isEmpty()) {
            VoegRegelToe(letter + T("_Is er een verzoek tot echtscheiding of scheiding van tafel en bed ingediend?",
                                    "_Did you request for a divorce or formal separation?"));
            SchrijfLabelTekst(T(" _Vul dan de datum in waarop u dit verzoek hebt gedaan", " _ Fill in the date of the request"),
                              veld(DatumMetScheidingsteken(datum, u'-'), 14), kDatumKolom);
        } else {
            VoegRegelToe(letter + T("_Hebt u een verzoek tot echtscheiding ", "_Did you request for a divorce or"));
            // The answer is a fixed no, since a request that was filed is printed above as a
            // question with its date.
            JaNee(" _of scheiding van tafel en bed ingediend?", " _formal separation?", false, kPartnerKolom);
        }
    }
    // Also sends out what earlier steps left in the buffer, such as the whole-year sentence or the
    // heading of question 3.
    LeegRegelBuffer();
}

// Flushes only through the no-partner conclusion. The longer texts stay in the buffer, so the
// caller has to flush afterwards.
void SchrijfPartnerNederlandsePeriode(int persoon)
{
    if (Antw(persoon, kAntwVerdelingNL) != u"j") {
        SchrijfGeenFiscalePartner();
        return;
    }
    Regel(" _U had in 2021 in de periode dat u in Nederland woonde een fiscale partner.",
          " _In 2021 you had a tax partner during the period you lived in the Netherlands.");
    Regel(" _Begon en eindigde voor u beiden de periode van binnenlandse",
          " _Did the period of residential tax duty start at the same time");
    // One value steers both the printed answer and the advice: with equal periods the couple may
    // divide income over the Dutch period, otherwise each fills in the return alone.
    const bool zelfde = ZelfdeMigratieperiode();
    JaNee(" _belastingplicht gelijktijdig?", " _ for both or you?", zelfde);
    VoegLegeRegelToe();
    if (zelfde) {
        Regel(" _U en uw fiscale partner mogen voor de Nederlandse periode bepaalde inkomsten",
              " _You and your tax partner may divide certain income and deductions over ");
        Regel(" _en aftrekposten verdelen. Voor de buitenlandse periode vult u de aangifte in voor uzelf.",
              " _the Dutch period. For the foreign period fill the tax return for yourself.");
    } else {
        Regel(" _U en uw fiscale partner kunnen geen verdeling van inkomsten en aftrekposten ",
              " _You and your tax partner cannot divide income or deductions.");
        Regel(" _toepassen. Vul de aangifte in voor uzelf.", " _Fill the tax return for yourself.");
    }
}

// Prints up to two blocks: question 2 continued, for M forms only, and question 3 with the
// partner's details. The second has its own test, so either can appear without the other.
void SchrijfFiscaalPartnerVervolg(int biljet, int persoon)
{
    const int p = persoon;
    // Housemates in state 3 go on even with partnership status 0, and the tests below decide for
    // them; a married filer with status 0 stops here.
    if (FiscaalPartnerschap() == 0 && HuwelijkseStaat() != 3) return;
    if (biljet == rv::BiljetC && !HeeftBFKaarten(p)) return;
    const bool samenKwalificerend = RekenToestand().Kwalificerend[2];
    // Takes up the M-form case that the first section closed with its sentence about the foreign
    // period, unless the couple qualifies jointly.
    if (biljet == rv::BiljetM && !samenKwalificerend && !PartnerBuitenlandsePeriode(p)) {
        // The number 2 can be part of the text because only M forms come here, and VraagNummer
        // gives them 2 as well.
        SchrijfTussenKop(T("2 Wel of geen fiscale partner (vervolg)", "2 Having a tax partner or not (continuation)"));
        const bool getrouwd = Antw(p, kAntwGetrouwdNL) == u"j";
        JaNee("b_Was u in 2021 in de periode dat u in Nederland woonde getrouwd?",
              "b_Were you married when you lived in the Netherlands?", getrouwd);
        // Marriage in the Dutch period makes the cohabitation conditions irrelevant. Otherwise
        // they are printed, and the address question follows only when they were met.
        if (!getrouwd) {
            SchrijfSamenwoonVoorwaarden();
            if (SamenwoonVoorwaarden() == u"j") {
                Regel(" _Stond u in de periode dat u in Nederland woonde met deze persoon",
                      " _During the period that you lived in the Netherlands, were you and this");
                JaNee(" _op hetzelfde woonadres ingeschreven bij de gemeente?",
                      " _person registered at the same municipal address?", Antw(p, kAntwZelfdeAdresNL) == u"j");
            }
        }
        SchrijfPartnerNederlandsePeriode(p);
        // Needed because the Dutch-period text can still be in the buffer, and it has to go out
        // before the heading of question 3 starts.
        LeegRegelBuffer();
    }
    // Question 3 is dropped only if all three grounds fail. One is enough: with code 1 the details
    // are printed even when the answer for the Dutch period is not "j".
    if (Antw(p, kAntwVerdelingNL) != u"j" && FiscalePartnerCode() == 0 && !PartnersVoorRegelingen()) return;
    SchrijfTussenKop(T("3 Fiscale partner", "3 Tax partner"));
    // On a C form without joint qualification this tells the reader that the partnership counts
    // for certain regulations only. It goes out with the details, which flush at their end.
    if (biljet == rv::BiljetC && !samenKwalificerend && PartnersVoorRegelingen())
        Regel("U wordt voor bepaalde regelingen als fiscale partners behandeld",
              "For some regulations you are treated as tax partners.");
    SchrijfFiscalePartnerGegevens(biljet, p);
}

// The wrappers pass on the form kind and the person but not the section: the partner situation
// comes from shared state and not from a calculation section.
void RegistreerAangiftePartnerSecties()
{
    RegistreerAangifteSectie(TAangifteSectie::FiscaalPartnerschap,
                             [](const TSectieAanroep& a) { SchrijfFiscaalPartnerschap(a.biljet, a.persoon); });
    RegistreerAangifteSectie(TAangifteSectie::FiscaalPartnerVervolg,
                             [](const TSectieAanroep& a) { SchrijfFiscaalPartnerVervolg(a.biljet, a.persoon); });
}
