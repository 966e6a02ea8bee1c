/*
 * Computes the childcare, child budget, health-care and rent allowances of a household for 2021,
 * with figures for 2022 beside them. When the coupling answer is yes, which is also the default,
 * each calculation first copies income and, where needed, wealth from the return into numbered
 * inputs; otherwise the inputs stand as entered. It then applies the formulas held in
 * ToeslagRegels and writes the outcome to inputs, items and one shared record. A formula that is
 * not installed counts as zero. Inputs, answers and items are global state, so the steps inside a
 * calculation depend on their order.
 */
#include "calc/toeslagen.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/herberekeningstappen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "calc/toeslagregels.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <cmath>

namespace {

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

// General answers.
constexpr int kAntwKoppel = 11019;
constexpr int kAntwPartnerZorg = 11005;
constexpr int kAntwPartnerHuur = 11006;
constexpr int kAntwPartnerOpvang = 11008;
constexpr int kAntwOpvangSoort = 11009;  // five rows
constexpr int kAntwPartnerKgb = 11024;

// Person answers.
constexpr int kAntwWerkt = 12005;
constexpr int kAntwHuurUitsluiting = 12057;
constexpr int kAntwVerzekerd = 12089;
constexpr int kAntwOverleden = 12105;

// Person fields.
constexpr int kVeldOverlijden = 10020;
constexpr int kVeldGeboorte = 10027;
constexpr int kVeldHuurGeboorte = 10150;
constexpr int kVeldEersteKind = 10004;   // 10004..10011
constexpr int kVeldEersteHuisgenoot = 10032;  // 10032..10036

const QString kJa = QStringLiteral("j");
const QString kNee = QStringLiteral("n");

// The record is built at first use and kept for the whole run. A reset assigns new contents to the
// same object, so references handed out earlier stay valid.
TToeslagGegevens& Eigenaar()
{
    static TToeslagGegevens gegevens;
    return gegevens;
}

// The first index is not always a person: for several results it is the year, 0 for 2021 and 1 for
// 2022. Input 6634 holds the income of a person, for example, but 6465 the childcare allowance of
// a year.
int32_t& N(int p, int invoer) { return Invoer(p, invoer); }
int Sectie(int p) { return RekenToestand().Berekeningsvariant[p]; }
bool IsJa(const QString& a) { return a == kJa; }
bool IsJa(const TAntwoordWaarde& a) { return a == kJa; }

// The persons share a household without being fiscal partners.
bool SamenwonendZonderFiscaalPartnerschap()
{
    // In this state the childcare, health-care and rent steps leave the entered partner answer and
    // the second person's income alone. For a declarant without any partner they set the answer to
    // no and clear the income.
    return BerekeningsvariantGegevens().PartnerSoort == 1 && RekenToestand().FiscalePartnerStatus == 0;
}

bool MetPartner() { return RekenToestand().FiscalePartnerStatus != 0 || RekenToestand().PartnerAanwezig; }

// Asking has a side effect: an empty answer is stored as yes. Coupling is therefore the default,
// and a later test finds the answer filled.
bool Gekoppeld()
{
    if (AlgemeenAntwoord(kAntwKoppel).isEmpty()) ZetAlgemeenAntwoord(kAntwKoppel, kJa);
    return IsJa(AlgemeenAntwoordWaarde(kAntwKoppel));
}

// Item 2 holds the month of death, so 0 means the person is alive.
bool Overleden(int p) { return Item(0, p, 2) != 0; }

long double Woonlandfactor(int p, int jaar) { return RekenGegevens().Extended.Woonlandfactor(p, jaar); }

int32_t Vermogen(int p) { return VermogenVoorToeslagen(Sectie(p), p, BlokOffsetMBiljet(p)); }

// Pension-age code of a birth date for a year (0 = 2021, 1 = 2022).
int32_t Leeftijd(const QString& geboortedatum, int jaar)
{
    // The month that AOWDatum also returns is dropped. The rent calculation compares the code with
    // limits such as 21, 23 and 65.
    int32_t code = 0, maand = 0;
    AOWDatum(geboortedatum, QString(), 2021 + jaar, code, maand);
    return code;
}

// The 2021 health-care allowance of a person alone; fills the outputs.
int32_t ZorgAlleen(int32_t inkomen, int32_t maanden, int32_t vermogen, const QString& verzekerd, long double factor,
                   TZorgtoeslagUit& uit)
{
    const auto& f = ToeslagRegels().zorgtoeslagAlleenstaande;
    // Without the formula the result is 0 and the output record keeps its initial values, so
    // callers can copy from it either way.
    return f ? f(inkomen, maanden, vermogen, verzekerd, factor, uit) : 0;
}

// Step 2 of the rent allowance of a year: the figures taken from the return.
void NeemHuurGegevensOver()
{
    // This copy is made on each coupled run, so a birth date or income typed over it is replaced.
    ZetPersoonVeld(0, kVeldHuurGeboorte, PersoonVeld(0, kVeldGeboorte));
    N(0, 6618) = Item(Sectie(0), 0, 417);
    N(0, 6132) = ChkAdd(Item(Sectie(0), 0, 270), Item(Sectie(0), 0, 243));
    if (Sectie(0) == 1 || RekenToestand().PartnerAanwezig) {
        ZetAlgemeenAntwoord(kAntwPartnerHuur, kJa);
        ZetPersoonVeld(1, kVeldHuurGeboorte, PersoonVeld(1, kVeldGeboorte));
        N(1, 6618) = Item(Sectie(1), 1, 417);
        N(1, 6132) = ChkAdd(Item(Sectie(0), 1, 270), Item(Sectie(0), 1, 243));
    } else if (!SamenwonendZonderFiscaalPartnerschap()) {
        ZetAlgemeenAntwoord(kAntwPartnerHuur, kNee);
        N(1, 6618) = 0;
        N(1, 6132) = 0;
        ZetPersoonVeld(1, kVeldHuurGeboorte, QString());
    }
}

}  // namespace

TToeslagGegevens& ToeslagGegevens() { return Eigenaar(); }

void ResetToeslagGegevens() { Eigenaar() = TToeslagGegevens{}; }

long double DeelTussenGrenzen(long double a, long double b, long double c)
{
    // Gives the part of c that lies above b, capped at a, and 0 when c or a is not above b. With a
    // = 633.25, b = 442.46 and c = 600 it is the smaller of 190.79 and 157.54, so 157.54.
    return std::min(std::max(0.0L, a - b), std::max(0.0L, c - b));
}

// Adding half a cent before cutting rounds halves upwards for the non-negative amounts used here:
// 102.401 becomes 10,240.1 + 0.5, is cut to 10,240 and gives 102.40.
long double RondAfOpCentenReeel(long double x) { return ChkTrunc(x * 100.0L + 0.5L) / 100.0L; }

bool JongeHuurder(int32_t leeftijdAangever, int32_t leeftijdPartner, bool metKind)
{
    // The partner's age counts only when the rent answer says there is a partner, so 0 may be
    // passed for a missing one. The answer must be up to date before the call. At 22 a tenant is
    // still young, at 23 no longer.
    return leeftijdAangever <= 22 && (!IsJa(AlgemeenAntwoordWaarde(kAntwPartnerHuur)) || leeftijdPartner <= 22) && !metKind;
}

// ---------------------------------------------------------------------------
// Childcare
// ---------------------------------------------------------------------------

void BepaalToetsingsinkomen()
{
    // Income, hours and costs come before the percentages, because the percentage of a row depends
    // on the joint income and on whether the row is the first child.
    const TToeslagRegels& regels = ToeslagRegels();
    TToeslagGegevens& g = Eigenaar();

    // 1. Figures taken from the return.
    if (Gekoppeld()) {
        N(0, 6634) = Item(Sectie(0), 0, 417);
        // Not working is stored as x and not as an empty answer, so step 2 can tell it apart from
        // a question left open.
        ZetPersoonAntwoord(0, kAntwWerkt, Item(Sectie(0), 0, 637) != 0 ? kJa : QStringLiteral("x"));
        if (MetPartner()) {
            ZetAlgemeenAntwoord(kAntwPartnerOpvang, kJa);
            N(1, 6634) = Item(Sectie(1), 1, 417);
            ZetPersoonAntwoord(1, kAntwWerkt, Item(Sectie(1), 1, 637) != 0 ? kJa : QStringLiteral("x"));
        } else if (!SamenwonendZonderFiscaalPartnerschap()) {
            ZetAlgemeenAntwoord(kAntwPartnerOpvang, kNee);
            N(1, 6634) = 0;
            ZetPersoonAntwoord(1, kAntwWerkt, QString());
        }
    }

    // 2. Joint income; whether the household works.
    const bool partner = IsJa(AlgemeenAntwoordWaarde(kAntwPartnerOpvang));
    const int32_t inkomen = partner ? ChkAdd(N(0, 6634), N(1, 6634)) : N(0, 6634);
    const TAntwoordWaarde werkt0 = PersoonAntwoordWaarde(0, kAntwWerkt);
    const TAntwoordWaarde werkt1 = PersoonAntwoordWaarde(1, kAntwWerkt);
    // With a partner one yes is enough as long as neither answer is x: j with an empty answer
    // passes, j with x does not. For a person alone only j passes.
    const bool werkend = partner ? (IsJa(werkt0) || IsJa(werkt1)) && werkt0 != u"x" && werkt1 != u"x" : IsJa(werkt0);

    // 3. Hours worked that count.
    const int32_t uren = partner ? std::min(N(0, 6635), N(1, 6635)) : N(0, 6635);
    N(0, 6657) = uren;

    // 4. Reimbursable costs per row; the row with the most hours is the first child.
    auto& rijen = RekenGegevens().Extended.Kinderopvang;
    int eerste = -1;
    for (int i = 0; i < 5; ++i) {
        TToeslagGegevens::TOpvangRij& r = g.Opvang[static_cast<std::size_t>(i)];
        const TKinderopvangRij& in = rijen[i];
        // r refers into the shared record, so clearing it removes the amounts and the first-child
        // mark of an earlier run.
        r = TToeslagGegevens::TOpvangRij{};
        const QChar soort = QChar(QLatin1Char(in.Soort));
        // Created anew for each row: without the 2021 formula the price, hours and costs below are
        // its initial values and not those of the previous row.
        TOpvangUit uit;
        if (regels.vergoedeUrenKinderopvang)
            r.Vergoed2021 = regels.vergoedeUrenKinderopvang(soort, in.Uurprijs, uren, in.Uren, uit);
        if (regels.maximaleOpvangkosten) r.Vergoed2022 = regels.maximaleOpvangkosten(soort, in.Uurprijs, uren, in.Uren);
        r.MaxUurprijs = uit.Uurprijs;
        r.VergoedeUren = uit.Uren;
        r.KostenPerMaand = uit.Kosten;
        // Row 0 becomes the first candidate even with no hours, so the index is valid after the
        // loop.
        if (eerste < 0) {
            eerste = i;
            continue;
        }
        const TToeslagGegevens::TOpvangRij& best = g.Opvang[static_cast<std::size_t>(eerste)];
        const long double bestUren = rijen[eerste].Uren;
        // Equal hours are decided by the higher 2021 cost, and a full tie keeps the earlier row.
        // Hours of 100, 120 and 120 with costs of 500, 600 and 650 select the third row.
        if (in.Uren > bestUren || (in.Uren == bestUren && r.Vergoed2021 > best.Vergoed2021)) eerste = i;
    }
    // This must be set before step 5, which passes the mark to the percentage formula.
    g.Opvang[static_cast<std::size_t>(eerste)].EersteKind = true;

    // 5. Allowance per row and in total.
    for (int j = 0; j <= 1; ++j) {
        // From here on j is the year and not the person. The totals are built by addition, so they
        // have to start at 0.
        N(j, 6465) = 0;
        N(j, 6468) = 0;
    }
    N(0, 6656) = 0;
    for (int i = 0; i < 5; ++i) {
        TToeslagGegevens::TOpvangRij& r = g.Opvang[static_cast<std::size_t>(i)];
        const TKinderopvangRij& in = rijen[i];
        long double pct2021 = 0, pct2022 = 0;
        if (regels.percentageKinderopvangtoeslag) {
            // The formula returns hundredths of a percent: 9,600 becomes 96, and a cost of 500
            // then gives 500 * 96 / 100 = 480. Each row is rounded on its own before it is added.
            pct2021 = regels.percentageKinderopvangtoeslag(0, inkomen, r.EersteKind) / 100.0L;
            pct2022 = regels.percentageKinderopvangtoeslag(1, inkomen, r.EersteKind) / 100.0L;
        }
        r.Percentage2021 = pct2021;
        r.Percentage2022 = pct2022;
        r.Toeslag2021 = ChkTrunc(r.Vergoed2021 * pct2021 / 100.0L + 0.5L);
        r.Toeslag2022 = ChkTrunc(r.Vergoed2022 * pct2022 / 100.0L + 0.5L);
        // Uses the hours and price as entered, not the ones returned by the formula.
        N(0, 6656) = ChkAdd(N(0, 6656), ChkTrunc(in.Uren * in.Uurprijs + 0.5L));
        N(0, 6465) = ChkAdd(N(0, 6465), r.Toeslag2021);
        N(0, 6468) = ChkAdd(N(0, 6468), r.KostenPerMaand);
        N(1, 6465) = ChkAdd(N(1, 6465), r.Toeslag2022);
        N(1, 6468) = ChkAdd(N(1, 6468), r.KostenPerMaand);
    }

    // 6.-7.
    if (!werkend) {
        // Only the totals are cleared; the amounts per row stay in the record. This has to precede
        // step 7, which copies the monthly total and multiplies it by 12, so that 480 a month
        // becomes 5,760 a year.
        N(0, 6465) = 0;
        N(1, 6465) = 0;
    }
    for (int j = 0; j <= 1; ++j) {
        N(j, 6466) = 0;
        N(j, 6467) = N(j, 6465);
        N(j, 6710) = ib::ChkMul(12, N(j, 6465));
    }
}

// Only the first character of an answer is used, in lower case. An empty answer becomes a space,
// which the reverse conversion turns back into an empty answer.
void KinderopvangSoortenUitAntwoorden()
{
    for (int i = 0; i < 5; ++i) {
        const QString soort = AlgemeenAntwoord(kAntwOpvangSoort + i);
        RekenGegevens().Extended.Kinderopvang[i].Soort = soort.isEmpty() ? ' ' : soort.at(0).toLower().toLatin1();
    }
}

void KinderopvangSoortenNaarAntwoorden()
{
    for (int i = 0; i < 5; ++i) {
        const char soort = RekenGegevens().Extended.Kinderopvang[i].Soort;
        // A zero byte is treated like a space, so a row that was never filled gives an empty
        // answer and not a stray character.
        const bool leeg = soort == ' ' || soort == '\0';
        ZetAlgemeenAntwoord(kAntwOpvangSoort + i, leeg ? QString() : QString(QLatin1Char(soort)));
    }
}

// ---------------------------------------------------------------------------
// Child budget
// ---------------------------------------------------------------------------

void TelKindInMaand(int jaar, int maand, const QString& geboortedatum)
{
    if (!IsGeldigeDatum(geboortedatum)) return;
    const QString eersteVanMaand = MaakDatumTekst(1, maand, 2021 + jaar);
    if (!DatumEerder(geboortedatum, eersteVanMaand)) return;  // born on or after the first: not yet
    int32_t jaren = 0, dagen = 0, maanden = 0;
    // Completed years on the first of the month decide the group: up to 11, 12 to 15, 16 or 17,
    // and none from 18. A child born on 15 June 2009 is 11 on 1 June 2021 and 12 on 1 July, so it
    // changes group in July.
    VerschilDatums(geboortedatum, eersteVanMaand, jaren, dagen, maanden);
    TRekenBewaarArrays& b = RekenGegevens().Bewaard;
    if (jaren <= 11)
        ++b.KgbMaand(jaar, maand, 0);
    else if (jaren <= 15)
        ++b.KgbMaand(jaar, maand, 1);
    else if (jaren <= 17)
        ++b.KgbMaand(jaar, maand, 2);
}

void TelKinderenPerMaand(int jaar)
{
    TRekenBewaarArrays& b = RekenGegevens().Bewaard;
    for (int maand = 1; maand <= 12; ++maand) {
        // TelKindInMaand only adds, so without this clearing a second run would count the children
        // twice. Slots 3 and up are filled by BerekenKindgebondenBudget.
        for (int slot = 0; slot < 3; ++slot) b.KgbMaand(jaar, maand, slot) = 0;
        for (int veld = kVeldEersteKind; veld < kVeldEersteKind + 8; ++veld)
            TelKindInMaand(jaar, maand, PersoonVeld(0, veld));
    }
}

// Both years use the same income and wealth, and their totals go to 6472 and 6474 with the year as
// first index. In step 1 a value above 15 in inputs 6469 to 6471 becomes 0 and is not lowered to
// 15; 15 itself stays.
void BerekenKindgebondenBudget()
{
    // 1.
    for (int n = 6469; n <= 6471; ++n)
        if (N(0, n) > 15) N(0, n) = 0;

    // 2.
    if (Gekoppeld()) {
        N(0, 6625) = Item(Sectie(0), 0, 417);
        N(0, 6627) = Vermogen(0);
        if (MetPartner()) {
            ZetAlgemeenAntwoord(kAntwPartnerKgb, kJa);
            N(1, 6625) = Item(Sectie(1), 1, 417);
            N(1, 6627) = Vermogen(1);
        } else {
            // The second person's income and wealth are not cleared here. The answer no keeps them
            // out of the sums below.
            ZetAlgemeenAntwoord(kAntwPartnerKgb, kNee);
        }
    }

    // 3.
    const bool partner = IsJa(AlgemeenAntwoordWaarde(kAntwPartnerKgb));
    const int32_t inkomen = partner ? ChkAdd(N(0, 6625), N(1, 6625)) : N(0, 6625);
    const int32_t vermogen = partner ? ChkAdd(N(0, 6627), N(1, 6627)) : N(0, 6627);
    const int32_t alleenstaand = partner ? 0 : 1;

    // 4.-5. Per month of 2021 and of 2022.
    const TToeslagRegels& regels = ToeslagRegels();
    TRekenBewaarArrays& b = RekenGegevens().Bewaard;
    for (int jaar = 0; jaar <= 1; ++jaar) {
        // The counting has to come first, since the month loop reads the group counts it leaves in
        // slots 0 to 2.
        TelKinderenPerMaand(jaar);
        int32_t sprongen = 0;
        long double som = 0;
        for (int maand = 1; maand <= 12; ++maand) {
            std::array<int32_t, 5> uit{};
            const int32_t onder12 = b.KgbMaand(jaar, maand, 0);
            const int32_t van12 = b.KgbMaand(jaar, maand, 1);
            const int32_t van16 = b.KgbMaand(jaar, maand, 2);
            // The formulas of the two years take their arguments in a different order: the output
            // array comes last for 2021 and fourth for 2022. A missing formula leaves the month at
            // 0.
            int32_t bedrag = 0;
            if (jaar == 0 && regels.berekenKindgebondenBudgetBedrag)
                bedrag = regels.berekenKindgebondenBudgetBedrag(inkomen, vermogen, onder12, alleenstaand, van16, van12, uit);
            if (jaar == 1 && regels.kindgebondenBudgetBedrag)
                bedrag = regels.kindgebondenBudgetBedrag(inkomen, vermogen, onder12, uit, alleenstaand, van16, van12);
            b.KgbMaand(jaar, maand, 3) = bedrag;
            for (int k = 0; k < 5; ++k) b.KgbMaand(jaar, maand, 4 + k) = uit[static_cast<std::size_t>(k)];
            // Counts how often the amount differs from the month before. A single change in July
            // gives 1; January has nothing to be compared with.
            if (maand > 1 && bedrag != b.KgbMaand(jaar, maand - 1, 3)) ++sprongen;
            // The formula gives a yearly amount. Its twelfth is kept unrounded and only the sum is
            // rounded: 1,000 a year stays 1,000, where twelve months rounded to 83 would give 996.
            b.KgbMaandbedrag(jaar, maand) = bedrag / 12.0L;
            som += b.KgbMaandbedrag(jaar, maand);
        }
        N(jaar, 6474) = sprongen;
        N(jaar, 6472) = ChkTrunc(som + 0.5L);
    }

    // 6.
    N(0, 6473) = ChkSub(N(0, 6472), N(0, 6699));
}

// ---------------------------------------------------------------------------
// Health care
// ---------------------------------------------------------------------------

void BerekenZorgtoeslag()
{
    // Input 6619 holds the months of 2021 in which a person does not count, so 0 stands for a full
    // year. Section 0 receives each person alone and section 1 the couple, while 2022 yields one
    // amount in 6617.
    const TToeslagRegels& regels = ToeslagRegels();
    const TRekenToestand& t = RekenToestand();
    Eigenaar().ZorgtoeslagBerekend = Gekoppeld();

    // 1. Figures taken from the return.
    if (Gekoppeld()) {
        for (int p = 0; p <= (t.PartnerAanwezig ? 1 : 0); ++p) {
            // Only an empty answer becomes yes; a given answer is kept. The age test below can
            // still change it to no.
            if (PersoonAntwoordWaarde(p, kAntwVerzekerd).isEmpty()) ZetPersoonAntwoord(p, kAntwVerzekerd, kJa);
            N(p, 6619) = 0;
            const int32_t leeftijd = Codetotalen().Leeftijd[p];
            if (leeftijd >= 1 && leeftijd <= 16) {
                N(p, 6619) = 12;
                ZetPersoonAntwoord(p, kAntwVerzekerd, kNee);
            } else if (leeftijd == 17) {
                const QString geboorte = PersoonVeld(p, kVeldGeboorte);
                // A person who turns 18 counts from the month after the birthday, or from the
                // birthday itself if that is the first. Born on 15 May gives 5 months, born on 1
                // May gives 4.
                N(p, 6619) = GeefMaand(geboorte) - (geboorte.left(2) == u"01" ? 1 : 0);
            }
            if (Overleden(p)) {
                ZetPersoonAntwoord(p, kAntwOverleden, kJa);
                // Replaces the months found by age. With 3 in input 6022 there are 12 - 3 = 9
                // months left; a death on the first of the month adds that month too and gives 10.
                N(p, 6619) = ChkSub(12, N(p, 6022));
                if (PersoonVeld(p, kVeldOverlijden).left(2) == u"01") N(p, 6619) = ChkAdd(N(p, 6619), 1);
            } else {
                ZetPersoonAntwoord(p, kAntwOverleden, QString());
            }
            N(p, 6615) = Item(Sectie(p), p, 417);
        }
        if (Sectie(0) == 1) {
            ZetAlgemeenAntwoord(kAntwPartnerZorg, kJa);
        } else if (!t.PartnerAanwezig && !SamenwonendZonderFiscaalPartnerschap()) {
            N(1, 6615) = 0;
            N(1, 6619) = 0;
            ZetAlgemeenAntwoord(kAntwPartnerZorg, kNee);
        }
        // In such a household the answer w is turned into yes, while other answers stay as given.
        if (SamenwonendZonderFiscaalPartnerschap() && AlgemeenAntwoordWaarde(kAntwPartnerZorg) == u"w")
            ZetAlgemeenAntwoord(kAntwPartnerZorg, kJa);
        N(0, 6626) = Vermogen(0);
        if (t.PartnerAanwezig) N(1, 6626) = Vermogen(1);
    }

    // The 2021 formulas receive wealth as the difference from these exemptions, so a negative
    // figure means wealth below the exemption.
    const int32_t vrijAlleen = HeffingsvrijVermogenToeslagen(false);
    const int32_t vrijSamen = HeffingsvrijVermogenToeslagen(true);

    // 2. Each person alone, section 0.
    for (int p = 0; p <= 1; ++p) {
        Item(0, p, 700) = 0;
        Item(0, p, 701) = N(p, 6615);
        Item(0, p, 702) = N(p, 6619);
        // For a deceased person the income of part of the year is raised to a full year: 9 months
        // gone and an income of 6,000 give 9 / 3 * 6,000 = 18,000 extra, 24,000 in all. The range
        // 1 to 11 also keeps the divisor 12 - maanden above 0.
        const int32_t maanden = N(p, 6619);
        if (maanden >= 1 && maanden <= 11 && IsJa(PersoonAntwoordWaarde(p, kAntwOverleden)))
            Item(0, p, 700) = ChkTrunc(static_cast<long double>(maanden) / (12 - maanden) * N(p, 6615));
        TZorgtoeslagUit uit;
        Item(0, p, 704) = ZorgAlleen(ChkAdd(Item(0, p, 700), Item(0, p, 701)), maanden, ChkSub(N(p, 6626), vrijAlleen),
                                     PersoonAntwoord(p, kAntwVerzekerd), Woonlandfactor(p, 0), uit);
        Item(0, p, 708) = uit.ToeslagVoorToets;
        Item(0, p, 711) = uit.VermogenBoven ? 1 : 0;
        N(p, 6621) = uit.Standaardpremie[0];
        N(p, 6623) = uit.Normpremie;
        Item(0, p, 705) = N(p, 6609);
        Item(0, p, 706) = ChkSub(Item(0, p, 704), Item(0, p, 705));
    }

    // 3.
    VulSectie1(701);
    VulSectie1(702);
    // The couple counts only in months in which both persons do, hence the larger number: 0 and 9
    // give 9. This replaces whatever VulSectie1 left in the joint block.
    Item(1, 2, 702) = std::max(Item(0, 0, 702), Item(0, 1, 702));

    // 4. The couple.
    const int32_t vermogenSamen = ChkAdd(N(0, 6626), N(1, 6626));
    {
        TZorgtoeslagUit uit;
        // Set to 0 first, so that a missing formula does not leave the amount of an earlier run.
        Item(1, 2, 709) = 0;
        if (regels.zorgtoeslagMetPartner)
            Item(1, 2, 709) = regels.zorgtoeslagMetPartner(
                Item(1, 2, 701), Item(1, 2, 702), ChkSub(vermogenSamen, vrijSamen), PersoonAntwoord(0, kAntwVerzekerd),
                PersoonAntwoord(1, kAntwVerzekerd), Woonlandfactor(0, 0), Woonlandfactor(1, 0), uit);
        Item(1, 2, 708) = uit.ToeslagVoorToets;
        Item(1, 2, 711) = uit.VermogenBoven ? 1 : 0;
        N(0, 6622) = uit.Deeldoor;
        N(0, 6624) = uit.Normpremie;
        N(1, 6621) = uit.Standaardpremie[1];
    }

    // 5. A person insured alone for the months the other is not.
    for (int p = 0; p <= 1; ++p) {
        Item(1, p, 704) = 0;
        // A positive difference is the number of months in which only this person counts. With 0
        // for the declarant and 9 for the partner, d is 9 for the declarant, and 12 - 9 = 3 months
        // are passed as not counting. It cannot be positive for both.
        const int32_t d = ChkSub(N(1 - p, 6619), N(p, 6619));
        if (d > 0) {
            TZorgtoeslagUit uit;
            Item(1, p, 704) = ZorgAlleen(Item(1, p, 701), ChkSub(12, d), ChkSub(vermogenSamen, vrijAlleen),
                                         PersoonAntwoord(p, kAntwVerzekerd), Woonlandfactor(p, 0), uit);
        }
    }

    // 6.
    Item(1, 2, 704) = ib::ChkSom({Item(1, 2, 709), Item(1, 0, 704), Item(1, 1, 704)});
    Item(1, 2, 705) = ChkAdd(N(0, 6609), N(1, 6609));
    Item(1, 2, 706) = ChkSub(Item(1, 2, 704), Item(1, 2, 705));

    // 7.-8. Indication 2022.
    auto alleen = [&](int p, int32_t vermogen) -> int32_t {
        int32_t norm = 0;
        return regels.zorgtoeslagFormuleAlleen ? regels.zorgtoeslagFormuleAlleen(N(p, 6615), 0, vermogen, norm,
                                                                                 Woonlandfactor(p, 1),
                                                                                 PersoonAntwoord(p, kAntwVerzekerd))
                                               : 0;
    };
    const bool partners = IsJa(AlgemeenAntwoordWaarde(kAntwPartnerZorg));
    if (partners) {
        int32_t norm = 0;
        N(0, 6617) = regels.zorgtoeslagFormulePartners
                         ? regels.zorgtoeslagFormulePartners(
                               ChkAdd(N(0, 6615), N(1, 6615)), 0, ChkSub(vermogenSamen, 63494), norm,
                               Woonlandfactor(0, 1), Woonlandfactor(1, 1), PersoonAntwoord(0, kAntwVerzekerd),
                               PersoonAntwoord(1, kAntwVerzekerd))
                         : 0;
        // The couple's amount set above is replaced when someone has died. The survivor is then
        // calculated alone, with the joint wealth less 31,747 instead of 63,494.
        const bool aangeverOverleden = Overleden(0);
        const bool partnerOverleden = Overleden(1);
        if (aangeverOverleden && partnerOverleden)
            N(0, 6617) = 0;
        else if (partnerOverleden)
            N(0, 6617) = alleen(0, ChkSub(vermogenSamen, 31747));
        else if (aangeverOverleden)
            N(0, 6617) = alleen(1, ChkSub(vermogenSamen, 31747));
    } else {
        N(0, 6617) = Overleden(0) ? 0 : alleen(0, ChkSub(N(0, 6626), 31747));
    }
}

// ---------------------------------------------------------------------------
// Rent
// ---------------------------------------------------------------------------

void BerekenHuurtoeslagJaar(int jaar)
{
    // The 2021 parts are worked out here, while those of 2022 come from one formula in
    // ToeslagRegels. Slots 0 and 1 of a year hold the rent and the service costs and are only
    // read; slots 2 to 9 are cleared and filled again.
    ib::ChkIndex(jaar, 0, 1);
    const TToeslagRegels& regels = ToeslagRegels();
    TRekenExtendedWaarden& x = RekenGegevens().Extended;
    TToeslagGegevens& g = Eigenaar();

    // 1. Constants of the year.
    const long double maximaleHuur = jaar == 0 ? 752.33L : 763.47L;
    const int32_t vrijstellingJongeren = jaar == 0 ? 5044 : 5110;
    const long double kwaliteitskortingsgrens = 442.46L;

    // 2.
    if (Gekoppeld()) NeemHuurGegevensOver();

    // 3. The declarant.
    for (int slot = 2; slot < 10; ++slot) x.Huurtoeslag(jaar, slot) = 0;
    // Cleared before any formula runs, so a 2022 calculation without its formula ends with 0 and
    // not with an old total.
    g.HuurTotaal[static_cast<std::size_t>(jaar)] = 0;
    g.HuurMaximaal[static_cast<std::size_t>(jaar)] = 0;

    // Counts the household without the declarant. That is why the cap below tests leden + 1 and a
    // person living alone has leden == 0.
    int32_t leden = 0;
    int32_t inkomen = N(0, 6618);
    int32_t ouderenInkomen = 0;
    bool ouderen = false;
    bool metKind = false;
    const int32_t leeftijdAangever = Leeftijd(PersoonVeld(0, kVeldHuurGeboorte), jaar);
    int32_t leeftijdPartner = 0;
    int32_t vermogen = N(0, 6132);
    int32_t vermogensgrens = HeffingsvrijVermogenToeslagen(false);
    if (leeftijdAangever >= 65) {
        // This sum is part of the household income as well and is also reported on its own in
        // 6614. The flag set with it admits the third part of the allowance later on.
        ouderenInkomen = ChkAdd(ouderenInkomen, N(0, 6618));
        ouderen = true;
    }

    // 4. The partner.
    const bool partner = IsJa(AlgemeenAntwoordWaarde(kAntwPartnerHuur));
    if (partner) {
        ++leden;
        leeftijdPartner = Leeftijd(PersoonVeld(1, kVeldHuurGeboorte), jaar);
        inkomen = ChkAdd(inkomen, N(1, 6618));
        vermogen = ChkAdd(vermogen, N(1, 6132));
        vermogensgrens = HeffingsvrijVermogenToeslagen(true);
        if (leeftijdPartner >= 65) {
            ouderenInkomen = ChkAdd(ouderenInkomen, N(1, 6618));
            ouderen = true;
        }
    }

    // 5. Other household members.
    for (int k = 0; k < 5; ++k) {
        const QString geboorte = PersoonVeld(0, kVeldEersteHuisgenoot + k);
        if (!IsGeldigeDatum(geboorte)) continue;
        ++leden;
        const int32_t leeftijd = Leeftijd(geboorte, jaar);
        // A member under 23 without an answer is taken to be a child. The yes is stored, so a
        // later run finds the answer filled.
        if (PersoonVeld(1, kVeldEersteHuisgenoot + k).isEmpty() && leeftijd < 23)
            ZetPersoonVeld(1, kVeldEersteHuisgenoot + k, kJa);
        const bool kind = IsJa(PersoonVeld(1, kVeldEersteHuisgenoot + k));
        const int32_t lidInkomen = N(0, 6628 + k);
        // Only a child under 23 gets the exemption, and the result cannot fall below 0: in 2021 an
        // income of 6,000 adds 6,000 - 5,044 = 956, and one of 4,000 adds nothing.
        if (leeftijd >= 23 || !kind)
            inkomen = ChkAdd(inkomen, lidInkomen);
        else
            inkomen = ChkAdd(inkomen, std::max(0, ChkSub(lidInkomen, vrijstellingJongeren)));
        if (kind) metKind = true;
        if (leeftijd >= 65) {
            ouderenInkomen = ChkAdd(ouderenInkomen, lidInkomen);
            ouderen = true;
        }
    }

    // 6.
    N(jaar, 6633) = leden;
    N(jaar, 6613) = inkomen;
    N(jaar, 6614) = ouderenInkomen;
    // Service costs count up to 48, so a rent of 600 with 60 in costs gives 648. The higher cap of
    // 678.66 applies from three persons, which is reached at leden = 2.
    const long double servicekosten = std::min(x.Huurtoeslag(jaar, 1), 48.0L);
    const long double huur = x.Huurtoeslag(jaar, 0) + servicekosten;
    const long double aftoppingsgrens = leden + 1 >= 3 ? 678.66L : 633.25L;
    x.Huurtoeslag(jaar, 3) = huur;
    x.Huurtoeslag(jaar, 4) = kwaliteitskortingsgrens;
    x.Huurtoeslag(jaar, 5) = aftoppingsgrens;

    // 7.
    const int32_t leeftijd = partner && leeftijdPartner > leeftijdAangever ? leeftijdPartner : leeftijdAangever;

    if (jaar == 0) {
        // 8.
        const long double basishuur = regels.berekenBasishuur ? regels.berekenBasishuur(leden, inkomen, leeftijd) : 0;
        // The rent above the basic rent is cut into three bands: up to 442.46 it counts in full,
        // then up to the cap for 65%, then up to the maximum for 40%. A basic rent of 230, a rent
        // of 700 and a cap of 633.25 give 212.46, 124.01 and 26.70.
        long double deelA = DeelTussenGrenzen(kwaliteitskortingsgrens, basishuur, huur);
        long double deelB =
            RondAfOpCentenReeel(0.65L * DeelTussenGrenzen(aftoppingsgrens, std::max(kwaliteitskortingsgrens, basishuur), huur));
        // For a young tenant the maximum drops to the limit of the first band, so a rent one cent
        // above 442.46 already clears all parts in step 9.
        const long double maximum =
            JongeHuurder(leeftijdAangever, leeftijdPartner, metKind) ? kwaliteitskortingsgrens : maximaleHuur;
        long double deelC = RondAfOpCentenReeel(0.4L * DeelTussenGrenzen(maximum, std::max(aftoppingsgrens, basishuur), huur));
        // 9.
        if (huur > maximum || basishuur == 0) deelA = deelB = deelC = 0;
        // A first part of exactly 3.00 is kept. A smaller one is dropped without touching the
        // other two parts.
        if (deelA < 3.0L) deelA = 0;
        // 10.
        long double totaal = deelA + deelB;
        // The third part is paid only with an older member or to a person living alone, but it is
        // stored in slot 9 in either case. The slots can therefore add up to more than the total.
        // Wealth equal to the limit still passes the next test.
        if (ouderen || leden == 0) totaal += deelC;
        if (vermogen > vermogensgrens) totaal = 0;

        x.Huurtoeslag(0, 2) = basishuur;
        x.Huurtoeslag(0, 7) = deelA;
        x.Huurtoeslag(0, 8) = deelB;
        x.Huurtoeslag(0, 9) = deelC;
        g.HuurTotaal[0] = totaal;
        g.HuurMaximaal[0] = maximum;
    } else if (regels.berekenHuurtoeslagDelen) {
        // 11.
        THuurDelenIn in;
        in.Leden = leden;
        in.Inkomen = inkomen;
        in.Huur = huur;
        in.LeeftijdAangever = leeftijdAangever;
        in.LeeftijdPartner = leeftijdPartner;
        in.MetPartner = partner;
        in.Ouderen = ouderen;
        in.MetKind = metKind;
        // The 2022 formula gets the excess itself, where the 2021 branch only compares. 0 means at
        // or below the limit.
        in.VermogenBovenGrens = std::max(0, ChkSub(vermogen, vermogensgrens));
        THuurDelenUit uit;
        regels.berekenHuurtoeslagDelen(in, uit);
        x.Huurtoeslag(1, 2) = uit.Basishuur;
        x.Huurtoeslag(1, 7) = uit.DeelA;
        x.Huurtoeslag(1, 8) = uit.DeelB;
        x.Huurtoeslag(1, 9) = uit.DeelC;
        g.HuurTotaal[1] = uit.Totaal;
        g.HuurMaximaal[1] = uit.MaximaleHuur;
    }

    // 12. Room value.
    const long double basis = regels.basishuurHuurtoeslag ? regels.basishuurHuurtoeslag(leden, inkomen, leeftijd) : 0;
    // There is one field for both years, so the year computed last decides it; BerekenHuurtoeslag
    // runs 2022 before 2021. From age code 21 a basic rent of 230 gives 520 - 234 = 286.
    g.Kamerwaarde = std::max(0.0L, (leeftijd >= 21 ? 520.00L : 442.46L) - (basis + 4.00L));
}

// After computing both years this may try out a series of rents to find the range that gives an
// allowance. The trial runs work in the live inputs, so what they change is saved first, put back
// afterwards and followed by a new calculation.
void BerekenHuurtoeslag()
{
    TToeslagGegevens& g = Eigenaar();
    TRekenExtendedWaarden& x = RekenGegevens().Extended;

    // 1.
    BerekenHuurtoeslagJaar(1);
    BerekenHuurtoeslagJaar(0);
    g.HuurMelding.clear();

    // 2. The rent-range scan, for a tenant whose rent is not known.
    const QString uitsluiting = PersoonAntwoord(0, kAntwHuurUitsluiting);
    // The runs above have already turned an empty coupling answer into yes, so a scan needs an
    // explicit other answer. With j in uitsluiting it also needs rent and service costs that are
    // not above 0 together; with a it does not run.
    const bool scan = Item(0, 0, 131) <= 0 && Item(0, 1, 131) <= 0 && uitsluiting != u"a" &&
                      (uitsluiting != u"j" || x.Huurtoeslag(0, 0) + x.Huurtoeslag(0, 1) <= 0) &&
                      !IsJa(AlgemeenAntwoordWaarde(kAntwKoppel));
    if (!scan) return;

    // 3. Save what the scan changes.
    const long double huur = x.Huurtoeslag(0, 0);
    const long double service = x.Huurtoeslag(0, 1);
    const std::array<int32_t, 4> invoer = {N(0, 6618), N(1, 6618), N(0, 6132), N(1, 6132)};
    const QString partnerAntwoord = AlgemeenAntwoord(kAntwPartnerHuur);
    const QString geboorte0 = PersoonVeld(0, kVeldHuurGeboorte);
    const QString geboorte1 = PersoonVeld(1, kVeldHuurGeboorte);

    // Called directly, because BerekenHuurtoeslagJaar takes these figures over only when coupled.
    // During the scan they therefore stay the same for each rent.
    NeemHuurGegevensOver();
    // The rent tried already includes the service costs, as the message says, so nothing may be
    // added to it.
    x.Huurtoeslag(0, 1) = 0;

    // 4. Rents from 100 in steps of 5, never above the maximum rent.
    int eerste = 0, laatste = 0;
    // The last rent tried is 750, because 755 is above 752.33.
    for (int bedrag = 100; bedrag <= 752.33L; bedrag += 5) {
        x.Huurtoeslag(0, 0) = bedrag;
        BerekenHuurtoeslagJaar(0);
        if (g.HuurTotaal[0] > 0) {
            // 0 can stand for no hit because the first rent is 100. Only the lowest and highest
            // hits are kept, so a gap between them would not show in the message.
            if (eerste == 0) eerste = bedrag;
            laatste = bedrag;
        }
    }

    // 5.
    if (eerste != 0)
        g.HuurMelding = QStringLiteral("Mogelijk recht op huurtoeslag bij huurprijs (incl. servicekosten) tussen ca. € ") +
                        QString::number(eerste) + QStringLiteral(" en € ") + QString::number(laatste);
    const QString melding = g.HuurMelding;

    // 6. Restore and compute again.
    x.Huurtoeslag(0, 0) = huur;
    x.Huurtoeslag(0, 1) = service;
    N(0, 6618) = invoer[0];
    N(1, 6618) = invoer[1];
    N(0, 6132) = invoer[2];
    N(1, 6132) = invoer[3];
    ZetAlgemeenAntwoord(kAntwPartnerHuur, partnerAntwoord);
    ZetPersoonVeld(0, kVeldHuurGeboorte, geboorte0);
    ZetPersoonVeld(1, kVeldHuurGeboorte, geboorte1);
    // The scan left the results of its last rent behind. Running again on the restored inputs
    // replaces them, with 2021 last so that it again decides the room value.
    BerekenHuurtoeslagJaar(1);
    BerekenHuurtoeslagJaar(0);
    g.HuurMelding = melding;
}

// Runs all four calculations in one call. Childcare and child budget are not registered as
// separate steps below, so this is where they join the other two.
void BerekenAlleToeslagen()
{
    BepaalToetsingsinkomen();
    BerekenKindgebondenBudget();
    BerekenZorgtoeslag();
    BerekenHuurtoeslag();
}

// Only plain functions without arguments are registered, so both steps find their input in the
// global state when they are run.
void RegistreerToeslagStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenZorgtoeslag, &BerekenZorgtoeslag);
    stappen.Registreer(TStap::BerekenHuurtoeslag, &BerekenHuurtoeslag);
}
