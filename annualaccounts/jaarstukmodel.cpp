/*
 * Recalculates the annual accounts in place: TelJaarstukOp has the cards totalled, after which its
 * steps read and overwrite the fields, numbered totals and derived items that they share. The
 * steps therefore depend on their order, and a value left by one run, such as row 81, also feeds
 * the next. BerekenBtwControle is not called by TelJaarstukOp itself but by BerekenJaarstukPosten,
 * and works on the byte record Btw. The tests at the end only read, so their answers reflect the
 * last recalculation.
 */
#include "annualaccounts/jaarstukmodel.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukrijen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/checkedint.h"
#include "foundation/sofinummer.h"

#include <algorithm>

namespace {

int32_t NietNegatief(int32_t w) { return w < 0 ? 0 : w; }
bool Ja(int veld) { return Jaarstukdata().Veld(veld) == QLatin1String("j"); }

// BtwGegevens offsets.
constexpr int OmzetBasis = 180, BtwRijen = 8;
// Byte offsets of 32-bit values. Turnover rows lie 16 bytes apart with the VAT 4 bytes in, so row
// 2 has its turnover at 212 and its VAT at 216; the eight rows end at 180 + 8 * 16 = 308, where
// the totals begin.
constexpr int OmzetTotaal = 308, BtwTotaal = 312, Voorbelasting = 336;
constexpr int NaVoorbelasting = 352, Kor = 368, NaKor = 384, Suppletie = 400;
constexpr int SaldoLaatste = 416, NogTeBetalen = 432, Subtotaal = 448, Uitkomst = 464, UitgezonderdKor = 480;
// A period row holds three amounts and, at +12, their balance. Twelve rows fill 496 up to 688,
// where the four column sums stand. The balances split by sign use a second set of 16-byte rows
// from 704, which ends at 896 with its two sums.
constexpr int Perioden = 496, PeriodeSom = 688, PeriodePlus = 704, PeriodeMin = 708, SomPlus = 896, SomMin = 900;

}  // namespace

void ZetJaarstukTitel()
{
    TJaarstukData& d = Jaarstukdata();
    d.Titel = QStringLiteral("Jaarstuk eenmanszaak (geheel voor eigen rekening en risico) ");
    // Both flags are set again on each call because the data outlives it and the branches below
    // change only what differs.
    d.PersoonlijkNiveau = true;
    d.SamenwerkingsStaat = false;
    d.ZetVeld(42, NormaliseerBSN(d.Veld(42)));
    const QString soort = d.Veld(1);
    if (soort == QLatin1String("2")) {
        d.Titel = QStringLiteral("Verkorte opgaaf film-cv of scheepvaart-cv VANAF 2021 NIET MEER TOEGESTAAN, lees de help");
        d.SamenwerkingsStaat = true;
    } else if (soort == QLatin1String("3")) {
        // The default is stored, not just assumed, so later readers of field 14 see the form that
        // the title was chosen by.
        if (d.Veld(14).isEmpty()) d.ZetVeld(14, QStringLiteral("1"));
        const QString vorm = d.Veld(14);
        // Forms 1 and 4 leave the personal level; 1, 3 and 4 set the partnership flag. Forms 2 and
        // 5 keep both flags as they were set at the top.
        if (vorm == QLatin1String("1") || vorm == QLatin1String("4")) d.PersoonlijkNiveau = false;
        if (vorm == QLatin1String("1")) {
            d.Titel = QStringLiteral("Jaarstuk samenwerkingsverband (herleid zelf kapitaal/winstaandeel naar pers.niveau -PgDn) ");
            d.SamenwerkingsStaat = true;
        } else if (vorm == QLatin1String("2")) {
            d.Titel = QStringLiteral("Jaarstuk van alleen het buitenvennootschappelijk ondernemingsvermogen bij 1 ");
        } else if (vorm == QLatin1String("3")) {
            d.Titel = QStringLiteral("Jaarstuk per rubriek van persoonlijk aandeel in samenwerkingsverband ");
            d.SamenwerkingsStaat = true;
        } else if (vorm == QLatin1String("4")) {
            d.Titel = QStringLiteral("Jaarstuk samenwerkingsverband zonder herleiding/doorrekenen (= bijlage bij 5) ");
            d.SamenwerkingsStaat = true;
        } else if (vorm == QLatin1String("5")) {
            d.Titel = QStringLiteral("Jaarstuk op persoonlijk niveau (= verdicht aandeel in het SV-jaarstuk type 4) ");
        }
    }
}

int32_t KolomIndexPlus1(int32_t item) { return ib::ChkAdd(item, 1); }
int32_t KolomIndexPlus3(int32_t item) { return ib::ChkAdd(item, 3); }
int32_t KolomIndexPlus4(int32_t item) { return ib::ChkAdd(item, 4); }

QString AgrarischeSectorTekst(const QString& code)
{
    static const char* const teksten[] = {"akkerbouw",
                                          "bloembollen en knollenkwekerij",
                                          "groentekwekerij",
                                          "pluimvee en gevogeltefokkerij",
                                          "rundvee en kleinveefokkerij",
                                          "varkensfokkerij",
                                          "overig"};
    // Only a single character from 1 to 7 may reach the array, as it becomes the index: "3" gives
    // teksten[2], "groentekwekerij".
    if (code.size() != 1 || code[0] < QLatin1Char('1') || code[0] > QLatin1Char('7')) return QString();
    return QString::fromLatin1(teksten[code[0].unicode() - '1']);
}

void ZetAgrarischeSectoren()
{
    TJaarstukData& d = Jaarstukdata();
    d.ZetVeld(25, QStringLiteral("..."));
    d.ZetVeld(26, QString());
    JaarstukTotaal(17631) = 0;
    // One filled sector is enough. With field 23 empty and 24 holding "4", field 25 becomes empty
    // and 26 "pluimvee en gevogeltefokkerij".
    if (Ja(22) && (!d.Veld(23).isEmpty() || !d.Veld(24).isEmpty())) {
        JaarstukTotaal(17631) = 1;
        d.ZetVeld(25, AgrarischeSectorTekst(d.Veld(23)));
        // A second sector equal to the first is erased from the input field itself, so it is not
        // described twice.
        if (d.Veld(24) == d.Veld(23)) d.ZetVeld(24, QString());
        if (!d.Veld(24).isEmpty()) d.ZetVeld(26, AgrarischeSectorTekst(d.Veld(24)));
    }
    TelPercelen();
}

// Judges the cessation status from the fields and row 81 as the previous run left them, and only
// then renews both. Moving the new sum or the writes to fields 36 and 41 upwards would change the
// outcome in 17632.
void BepaalStaking()
{
    TJaarstukData& d = Jaarstukdata();
    JaarstukTotaal(17621) = 0;
    JaarstukTotaal(17632) = 0;
    // The cessation profit of the previous recalculation.
    const int32_t vorigeWinst = d.Nom(81);
    const bool datum = !d.Veld(34).isEmpty();
    bool gebeurd = vorigeWinst != 0;
    for (int veld = 35; veld <= 41; ++veld) gebeurd = gebeurd || Ja(veld);
    if (datum || gebeurd) JaarstukTotaal(17621) = 1;
    // The first match wins. With a date, 500 in row 71, row 81 still 0 and no "j" in fields 35 to
    // 41, the code is 3, although the condition for 2 holds as well.
    if (gebeurd && !datum)
        JaarstukTotaal(17632) = 1;
    else if (d.Nom(71) != 0 && !Ja(36))
        JaarstukTotaal(17632) = 3;
    else if (datum && vorigeWinst == 0)
        JaarstukTotaal(17632) = 2;

    d.ZetVeld(36, JaarstukTotaal(17646) != 0 ? QStringLiteral("j") : QString());
    d.ZetVeld(41, JaarstukTotaal(17614) != 0 ? QStringLiteral("j") : QString());
    // Other assets withdrawn not at cessation, all withdrawn and contributed, arbitrary depreciation.
    JaarstukTotaal(17615) = ib::ChkSub(JaarstukTotaal(17613), JaarstukTotaal(17614));
    JaarstukTotaal(17642) = ib::ChkAdd(JaarstukTotaal(17615), JaarstukTotaal(17618));
    JaarstukTotaal(17625) = ib::ChkAdd(JaarstukTotaal(17622), JaarstukTotaal(17623));

    // These rows are floored before the sum, so -200 in row 74 counts as 0 and is also stored as
    // 0. Rows 71, 72, 73 and 76 may still lower the result.
    for (int rij : {74, 75, 77}) d.ZetNom(rij, NietNegatief(d.Nom(rij)));
    int32_t winst = 0;
    for (int rij = 71; rij <= 77; ++rij) winst = ib::ChkAdd(winst, d.Nom(rij));
    d.ZetNom(81, winst);
    JaarstukTotaal(17620) = winst;
}

bool HeeftAgrarischeBedragen(bool& zonderVraag)
{
    struct TAgrarischItem {
        const char* code;
        int item;
    };
    static const TAgrarischItem items[] = {{"100.00", 17631},  {"101.00", 17626},  {"102.00", 17627},  {"305.10", 17030},
                                           {"405.10", 17078},  {"405.20", 17084},  {"405.30", 17090},  {"604.10", 17724},
                                           {"604.20", 17730},  {"604.30", 17736},  {"604.40", 17742},  {"604.50", 17748},
                                           {"1613.10", 17338}, {"1613.20", 17344}, {"1613.30", 17350}, {"1905.10", 17492}};
    std::vector<TAgrarischeCode>& codes = AgrarischeCodes();
    // Clearing first makes a code without an entry in the list above count as unused instead of
    // keeping an earlier mark.
    for (TAgrarischeCode& c : codes) c.Gebruikt = false;
    for (std::size_t i = 0; i < std::size(items); ++i) {
        bool gebruikt = JaarstukTotaal(items[i].item) != 0;
        // The first three entries are single totals; the others start a run of four, so 17030
        // tests 17030 to 17033.
        if (i >= 3)
            for (int k = 1; k <= 3; ++k) gebruikt = gebruikt || JaarstukTotaal(items[i].item + k) != 0;
        for (TAgrarischeCode& c : codes)
            if (c.Code == QLatin1String(items[i].code)) c.Gebruikt = gebruikt;
    }
    bool resultaat = false, ander = false, vraag = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        resultaat = resultaat || codes[i].Gebruikt;
        // The question is recognised by position, not by code: it must stay the first element of
        // AgrarischeCodes(). It also counts towards the result, so a question without amounts
        // elsewhere gives true with `zonderVraag` false.
        if (i == 0) vraag = codes[i].Gebruikt;
        else ander = ander || codes[i].Gebruikt;
    }
    zonderVraag = ander && !vraag;
    return resultaat;
}

void BerekenBtwControle()
{
    TJaarstukData& d = Jaarstukdata();
    ib::TRecordBytes& b = d.Btw;
    b.ZetInt32(304, 0);
    b.ZetInt32(OmzetTotaal, 0);
    b.ZetInt32(BtwTotaal, 0);
    for (int r = 0; r < BtwRijen; ++r) {
        const int32_t omzet = b.Int32(OmzetBasis + 16 * r);
        // The VAT is cut to whole units; the 0.01 keeps a product that lands just under a whole
        // number from losing one. Turnover 1000 at 21 gives 210.01, hence 210, and 333 gives
        // 69.94, hence 69.
        const int32_t btw = ib::ChkTrunc(static_cast<long double>(omzet) / 100.0L * d.Tarief(r) + 0.01L);
        b.ZetInt32(OmzetBasis + 16 * r + 4, btw);
        b.ZetInt32(BtwTotaal, ib::ChkAdd(b.Int32(BtwTotaal), btw));
        b.ZetInt32(OmzetTotaal, ib::ChkAdd(b.Int32(OmzetTotaal), omzet));
    }
    b.ZetInt32(NaVoorbelasting, ib::ChkSub(b.Int32(BtwTotaal), b.Int32(Voorbelasting)));
    // Small-business scheme, unless switched off.
    b.ZetInt32(Kor, d.Veld(9) == QLatin1String("n")
                        ? 0
                        : AfgebouwdBedrag1345(ib::ChkSub(b.Int32(NaVoorbelasting), b.Int32(UitgezonderdKor))));
    // The exempted amount only lowers the base of the scheme; the reduction comes off the full
    // balance.
    b.ZetInt32(NaKor, ib::ChkSub(b.Int32(NaVoorbelasting), b.Int32(Kor)));

    for (int r = 0; r < 12; ++r) {
        const int p = Perioden + 16 * r;
        const int32_t saldo = ib::ChkSub(ib::ChkSub(b.Int32(p), b.Int32(p + 4)), b.Int32(p + 8));
        b.ZetInt32(p + 12, saldo);
        // One of the two columns is always 0: amounts 500, 300 and 50 leave 150 in the plus column
        // and 0 in the minus column.
        b.ZetInt32(PeriodePlus + 16 * r, saldo > 0 ? saldo : 0);
        b.ZetInt32(PeriodeMin + 16 * r, saldo <= 0 ? saldo : 0);
    }
    const QString aangifte = d.Veld(7);
    // "k" and "j" both take the first four rows. Later rows still got a balance above but stay out
    // of the sums.
    const int aantal = aangifte == QLatin1String("k") || aangifte == QLatin1String("j") ? 4 : 12;
    for (int k = 0; k < 4; ++k) b.ZetInt32(PeriodeSom + 4 * k, 0);
    b.ZetInt32(SomPlus, 0);
    b.ZetInt32(SomMin, 0);
    for (int r = 0; r < aantal; ++r) {
        for (int k = 0; k < 4; ++k)
            b.ZetInt32(PeriodeSom + 4 * k, ib::ChkAdd(b.Int32(PeriodeSom + 4 * k), b.Int32(Perioden + 16 * r + 4 * k)));
        b.ZetInt32(SomPlus, ib::ChkAdd(b.Int32(SomPlus), b.Int32(PeriodePlus + 16 * r)));
        b.ZetInt32(SomMin, ib::ChkAdd(b.Int32(SomMin), b.Int32(PeriodeMin + 16 * r)));
    }
    // Computed VAT less the declared balances. With 1200 against 1000 this is 200; a last balance
    // of 250 and nothing in NogTeBetalen then make the outcome 450.
    b.ZetInt32(Suppletie, ib::ChkSub(b.Int32(NaKor), b.Int32(PeriodeSom + 12)));
    b.ZetInt32(SaldoLaatste, b.Int32(Perioden + 16 * (aantal - 1) + 12));
    b.ZetInt32(Subtotaal, ib::ChkAdd(b.Int32(SaldoLaatste), b.Int32(NogTeBetalen)));
    b.ZetInt32(Uitkomst, ib::ChkAdd(b.Int32(Subtotaal), b.Int32(Suppletie)));
    // Differences between the VAT declared over the periods and the VAT computed.
    b.ZetInt32(120, NietNegatief(ib::ChkSub(b.Int32(BtwTotaal), b.Int32(PeriodeSom))));
    // Counterpart of offset 120: at most one of the pair is above 0. Computed 1000 against
    // declared 900 puts 100 at 120 and 0 here.
    b.ZetInt32(104, NietNegatief(ib::ChkSub(b.Int32(PeriodeSom), b.Int32(BtwTotaal))));
    b.ZetInt32(152, NietNegatief(ib::ChkSub(b.Int32(Voorbelasting), b.Int32(PeriodeSom + 4))));
    b.ZetInt32(136, NietNegatief(ib::ChkSub(b.Int32(PeriodeSom + 4), b.Int32(Voorbelasting))));
}

void BerekenMarges()
{
    TJaarstukData& d = Jaarstukdata();
    // A margin whose divisor is not positive is skipped below and keeps this 0.
    d.Marges.fill(0.0L);
    auto marge = [](int32_t teller, int32_t deler) {
        // Rounds to one decimal of a percent: 2 of 3 gives 667.17, cut to 667, so 66.7. Negative
        // margins become 0.
        const long double promille = static_cast<long double>(teller) / deler * 1000.0L + 0.5L;
        return std::max<long double>(0.0L, static_cast<long double>(ib::ChkTrunc(promille))) / 10.0L;
    };
    // Gross margin on turnover (21074 / 21072) and on the cost of materials (21074 / 21073).
    const int delers[] = {21072, 21073};
    // Slots 0 and 1 hold the turnover margin for this and the previous year, 2 and 3 the one on
    // materials.
    for (int m = 0; m < 2; ++m) {
        const int32_t dit = d.Post(delers[m], 1);
        const int32_t vorig = d.Post(delers[m], 4);
        if (dit > 0) d.Marges[static_cast<std::size_t>(2 * m)] = marge(d.Post(21074, 1), dit);
        if (vorig >= 1) d.Marges[static_cast<std::size_t>(2 * m + 1)] = marge(d.Post(21074, 4), vorig);
    }
}

void TelJaarstukOp()
{
    BerekenJaarstukTotalen();
    ZetJaarstukTitel();
    ZetAgrarischeSectoren();
    TelOnttrokkenPanden();
    TelIngebrachtePanden();
    BepaalStaking();
    TJaarstukData& d = Jaarstukdata();
    bool zonderVraag = false;
    // Needs ZetAgrarischeSectoren to have run, since that sets total 17631, the entry for
    // "100.00".
    d.AgrarischeBedragen = HeeftAgrarischeBedragen(zonderVraag);
    d.AgrarischZonderVraag = zonderVraag;
    BerekenJaarstukPosten();
    // Must follow the derived items, as it divides 21074 by 21072 and 21073.
    BerekenMarges();
}

bool JaarstukPostLeeg(int item)
{
    const TJaarstukData& d = Jaarstukdata();
    for (int k = 1; k <= 6; ++k)
        if (d.Post(item, k) != 0) return false;
    return true;
}

bool JaarstukPostFiscaalLeeg(int item) { return Jaarstukdata().Post(item, 3) == 0 && Jaarstukdata().Post(item, 6) == 0; }
bool JaarstukPostFiscaalEindLeeg(int item) { return Jaarstukdata().Post(item, 3) == 0; }
bool JaarstukPostCommercieelLeeg(int item) { return Jaarstukdata().Post(item, 1) == 0 && Jaarstukdata().Post(item, 4) == 0; }

bool JaarstukTotaalLeeg(int item)
{
    // Only the start is checked; the run of four is cut off at the last total, so 17999 tests just
    // 17999 and 18000.
    ib::ChkIndex(item, jsd::EersteTotaal, jsd::LaatsteTotaal);
    for (int k = 0; k <= 3; ++k)
        if (item + k <= jsd::LaatsteTotaal && JaarstukTotaal(item + k) != 0) return false;
    return true;
}
