// The derived items of the annual accounts, in the order they are computed.

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukmodel.h"
#include "foundation/checkedint.h"

#include <algorithm>
#include <array>

namespace {

// A term: a sign and either the six card totals from n (`T`) or the six
// columns of derived item n (`P`).
struct TTerm {
    int8_t teken = 0;  // 0 ends the list
    char soort = 'T';
    int nummer = 0;
};
constexpr TTerm T(int n) { return {1, 'T', n}; }
constexpr TTerm MT(int n) { return {-1, 'T', n}; }
constexpr TTerm P(int n) { return {1, 'P', n}; }
constexpr TTerm MP(int n) { return {-1, 'P', n}; }

enum class TStap : uint8_t {
    Som,            // the item is the sum of its terms
    Reserve,        // reserve movement of the totals from the term's number
    Vermogen,       // enterprise capital without revaluation reserve (21033 columns 1, 4; 21052; 21032)
    VermogenFiscaal,  // 21033 columns 2, 3, 5 and 6, once 21049 is known
    Gebouwen,       // the fiscal building depreciation back into totals 17464 and 17467
    BtwControle,    // the VAT check and the VAT balances
};

struct TAfleiding {
    int item;
    TStap stap;
    std::array<TTerm, 10> termen;
};

// clang-format off
const TAfleiding Afleidingen[] = {
    {21091, TStap::Som, {T(17012), T(17018), T(17024), T(17030), T(17036)}},   // intangible fixed assets other than goodwill
    {21001, TStap::Som, {T(17006), P(21091)}},                                  // intangible fixed assets
    {21045, TStap::Som, {T(17844), T(17864), T(17884), T(17042)}},              // business buildings
    {21092, TStap::Som, {P(21045), T(17048)}},                                  // buildings and sites
    {21093, TStap::Som, {T(17060), T(17066), T(17072), T(17078), T(17084), T(17090), T(17096)}},  // other tangible
    {21002, TStap::Som, {P(21092), T(17054), P(21093)}},                        // tangible fixed assets
    {21003, TStap::Som, {T(17648), T(17654), T(17660), T(17666)}},              // financial fixed assets
    {21094, TStap::Som, {T(17706), T(17712), T(17718), T(17724), T(17730), T(17736), T(17742), T(17748)}},  // stocks
    {21004, TStap::Som, {T(17700), P(21094)}},                                  // stocks and work in progress
    {21095, TStap::Som, {T(17120), T(17126), T(17132), T(17138)}},              // other receivables
    {21005, TStap::Som, {T(17108), T(17114), P(21095)}},                        // receivables
    {21006, TStap::Som, {T(17144)}},                                            // securities
    {21007, TStap::Som, {T(17150), T(17156)}},                                  // liquid assets
    {21040, TStap::Som, {T(17144), T(17150), T(17156)}},                        // securities and liquid assets
    {21020, TStap::Som, {P(21001), P(21002), P(21003), P(21004), P(21005), P(21006), P(21007)}},  // "Activa"
    {21037, TStap::Som, {T(17204), T(17210)}},                                  // provisions
    {21036, TStap::Som, {T(17312)}},                                            // return reserve
    {21097, TStap::Som, {T(17228), T(17234), T(17240)}},                        // long-term debts, not to credit institutions
    {21038, TStap::Som, {T(17222), P(21097)}},                                  // long-term debts
    {21099, TStap::Som, {T(17264), T(17270)}},                                  // wage-tax and social-security debts
    {21100, TStap::Som, {T(17276), T(17282), T(17288), T(17294)}},              // other short-term debts
    {21039, TStap::Som, {T(17252), T(17258), P(21099), P(21100)}},              // short-term debts
    {21026, TStap::Reserve, {T(17174)}},                                        // equalisation reserve
    {21029, TStap::Reserve, {T(17192)}},                                        // reinvestment reserve
    {21030, TStap::Reserve, {T(17198)}},                                        // old-age reserve
    {21031, TStap::Som, {P(21026), P(21029), P(21030)}},                        // fiscal reserves
    {21033, TStap::Vermogen, {}},
    {21051, TStap::Som, {P(21033), MP(21052)}},                                 // capital beside the old-age reserve
    {21089, TStap::Som, {MP(21036), MT(17168), MP(21037), MP(21038), MP(21039)}},
    {21049, TStap::Som, {P(21020), MT(17168), MP(21036), MP(21037), MP(21038), MP(21039)}},
    {21033, TStap::VermogenFiscaal, {}},
    {21035, TStap::Som, {T(17168), P(21031), P(21033)}},                        // enterprise capital (fiscal)
    {21021, TStap::Som, {P(21035), P(21036), P(21037), P(21038), P(21039)}},    // "Passiva"
    {21121, TStap::Som, {P(21038), P(21039)}},                                  // total debts
    {21104, TStap::Som, {T(17338), T(17344), T(17350), T(17356)}},              // other revenues
    {21012, TStap::Som, {T(17320), T(17326), T(17332), P(21104)}},              // revenues
    {21013, TStap::Som, {T(17684), T(17690)}},                                  // materials and outsourced work
    {21023, TStap::Som, {T(17760), T(17766), T(17772), T(17778), T(17784)}},    // personnel costs, "Subtotaal"
    {21024, TStap::Som, {T(17790)}},                                            // benefits and subsidies received
    {21014, TStap::Som, {P(21023), MP(21024)}},                                 // personnel costs less benefits
    {21046, TStap::Som, {T(17850), T(17870), T(17890)}},                        // depreciation of depreciable buildings
    {17462, TStap::Gebouwen, {}},
    {21111, TStap::Som, {P(21046), T(17468)}},                                  // depreciation of buildings and sites
    {21112, TStap::Som, {T(17480), T(17486), T(17492), T(17498)}},              // depreciation of inventory etc.
    {21015, TStap::Som, {P(21111), P(21112), T(17450), T(17456), T(17474)}},    // depreciation
    {21113, TStap::Som, {T(17552), MT(17546)}},                                 // net decrease in value, fixed assets
    {21114, TStap::Som, {T(17564), MT(17558)}},                                 // net decrease in value, current assets
    {21016, TStap::Som, {P(21113), P(21114)}},                                  // other changes in value
    {21017, TStap::Som, {T(17504), T(17510), T(17516), T(17522), T(17528)}},    // other operating costs
    {21116, TStap::Som, {T(17362), T(17368), T(17374)}},                        // income from receivables
    {21119, TStap::Som, {T(17398), MT(17404)}},                                 // net increase in value of receivables
    {21120, TStap::Som, {T(17410), MT(17416)}},                                 // net increase in value of securities
    {21118, TStap::Som, {T(17422), T(17428), T(17434)}},                        // interest and costs of debts
    {21018, TStap::Som, {P(21116), T(17380), T(17386), T(17392), P(21119), P(21120), MP(21118)}},  // financial result
    {21042, TStap::Som, {T(17576), T(17582), T(17588)}},                        // extraordinary income
    {21043, TStap::Som, {T(17796), T(17802), T(17808), T(17814)}},              // extraordinary charges
    {21019, TStap::Som, {P(21042), MP(21043)}},                                 // extraordinary result
    {21108, TStap::Som, {P(21013), P(21014), P(21015), P(21017), P(21113), P(21114)}},  // operating costs
    {21105, TStap::Som, {P(21012), MP(21108), P(21018)}},                       // operating and financial result
    {21022, TStap::Som, {P(21105), P(21019)}},                                  // "Resultaat"
    {21041, TStap::Som, {P(21020), MP(21021)}},                                 // "Verschil"
    {0, TStap::BtwControle, {}},
    // Categorical layout of the profit-and-loss account.
    {21053, TStap::Som, {T(17320), T(17326), T(17332), T(17356), T(17338), T(17344), T(17350), T(17392)}},
    {21054, TStap::Som, {T(17760), T(17766), MT(17790)}},
    {21055, TStap::Som, {P(21015)}},
    {21056, TStap::Som, {T(17552), MT(17546)}},
    {21057, TStap::Som, {T(17564), MT(17558)}},
    {21058, TStap::Som, {T(17504), T(17510), T(17516), T(17522), T(17528)}},
    {21059, TStap::Som, {T(17684), T(17690), P(21054), T(17772), T(17778), T(17784), P(21055), P(21056), P(21057), P(21058)}},
    {21060, TStap::Som, {P(21053), MP(21059)}},
    {21061, TStap::Som, {T(17362), T(17386), MT(17422)}},
    {21062, TStap::Som, {T(17368), T(17380), T(17374)}},
    {21063, TStap::Som, {T(17398), T(17410), MT(17404), MT(17416)}},
    {21064, TStap::Som, {MT(17428), MT(17434)}},
    {21065, TStap::Som, {P(21061), P(21062), P(21063), P(21064)}},
    {21066, TStap::Som, {P(21060), P(21065)}},
    {21067, TStap::Som, {P(21066)}},
    {21068, TStap::Som, {T(17576), T(17588)}},
    {21069, TStap::Som, {P(21068), MT(17814)}},
    {21070, TStap::Som, {P(21069)}},
    {21071, TStap::Som, {P(21067), P(21070)}},
    // Functional layout.
    {21072, TStap::Som, {T(17320), T(17338), T(17344), T(17350), T(17326), T(17332)}},
    {21073, TStap::Som, {T(17684), T(17690)}},
    {21074, TStap::Som, {P(21072), MP(21073)}},
    {21075, TStap::Som, {P(21015)}},
    {21076, TStap::Som, {P(21014)}},
    {21077, TStap::Som, {T(17504), T(17510), T(17516), T(17552), T(17564), T(17528)}},
    {21078, TStap::Som, {T(17522)}},
    {21079, TStap::Som, {P(21075), P(21076), P(21077), P(21078)}},
    {21080, TStap::Som, {P(21074), MP(21079)}},
    {21081, TStap::Som, {T(17356), T(17546), T(17392)}},
    {21082, TStap::Som, {T(17362), T(17386), MT(17422)}},
    {21083, TStap::Som, {T(17368), T(17380), T(17374)}},
    {21084, TStap::Som, {T(17398), T(17410), T(17558), MT(17404), MT(17416)}},
    {21085, TStap::Som, {MT(17428), MT(17434)}},
    {21086, TStap::Som, {P(21081), P(21082), P(21083), P(21084), P(21085)}},
    {21087, TStap::Som, {P(21080), P(21086)}},
    {21088, TStap::Som, {P(21087), P(21069)}},
};
// clang-format on

int32_t Waarde(const TTerm& t, int kolom)
{
    if (t.soort == 'T') return JaarstukTotaal(t.nummer + kolom - 1);
    return Jaarstukdata().Post(t.nummer, kolom);
}

void Som(const TAfleiding& a)
{
    TJaarstukData& d = Jaarstukdata();
    std::array<int32_t, 6> uitkomst{};
    for (int kolom = 1; kolom <= 6; ++kolom) {
        int32_t s = 0;
        for (const TTerm& t : a.termen) {
            if (t.teken == 0) break;
            s = t.teken > 0 ? ib::ChkAdd(s, Waarde(t, kolom)) : ib::ChkSub(s, Waarde(t, kolom));
        }
        uitkomst[static_cast<std::size_t>(kolom - 1)] = s;
    }
    for (int kolom = 1; kolom <= 6; ++kolom) d.Post(a.item, kolom) = uitkomst[static_cast<std::size_t>(kolom - 1)];
}

// ReserveMutatie: totals base (previous balance), base + 1 (additions) and
// base + 2 (withdrawals). The withdrawals take at most what there is, so
// the balance never drops below 0.
void Reserve(const TAfleiding& a, int index)
{
    TJaarstukData& d = Jaarstukdata();
    const int basis = a.termen[0].nummer;
    const int32_t vorig = JaarstukTotaal(basis);
    const int32_t beschikbaar = ib::ChkAdd(vorig, JaarstukTotaal(basis + 1));
    const int32_t eind = std::max<int32_t>(0, ib::ChkSub(beschikbaar, JaarstukTotaal(basis + 2)));
    for (int kolom = 1; kolom <= 6; ++kolom) d.Post(a.item, kolom) = 0;
    d.Post(a.item, 5) = vorig;
    d.Post(a.item, 6) = vorig;
    d.Post(a.item, 2) = eind;
    d.Post(a.item, 3) = eind;
    d.ReserveMutaties[static_cast<std::size_t>(index)] = ib::ChkSub(eind, vorig);
}

void Vermogen()
{
    TJaarstukData& d = Jaarstukdata();
    // Capital minus revaluation reserve, commercial, end and start of the year.
    for (int item : {21033, 21052, 21032})
        for (int kolom = 1; kolom <= 6; ++kolom) d.Post(item, kolom) = 0;
    d.Post(21033, 1) = ib::ChkSub(JaarstukTotaal(17162), JaarstukTotaal(17168));
    d.Post(21033, 4) = ib::ChkSub(JaarstukTotaal(17165), JaarstukTotaal(17171));
    // The old-age reserve, fiscal end and start.
    d.Post(21052, 1) = d.Post(21030, 3);
    d.Post(21052, 4) = d.Post(21030, 6);
    d.Post(21032, 3) = ib::ChkSub(d.Post(21033, 1), d.Post(21031, 3));
    d.Post(21032, 6) = ib::ChkSub(d.Post(21033, 4), d.Post(21031, 6));
}

void VermogenFiscaal()
{
    TJaarstukData& d = Jaarstukdata();
    d.Post(21033, 2) = ib::ChkSub(d.Post(21049, 2), d.Post(21031, 2));
    d.Post(21033, 5) = ib::ChkSub(d.Post(21049, 5), d.Post(21031, 5));
    d.Post(21033, 3) = ib::ChkAdd(d.Post(21033, 1), d.Post(21033, 2));
    d.Post(21033, 6) = ib::ChkAdd(d.Post(21033, 4), d.Post(21033, 5));
}

void BtwSaldi()
{
    TJaarstukData& d = Jaarstukdata();
    // VAT payable and (negated) receivable by the balance, fiscal end of the year.
    d.Btw.ZetInt32(16, JaarstukTotaal(17258 + 2));
    d.Btw.ZetInt32(32, ib::ChkNeg(JaarstukTotaal(17108 + 2)));
    d.Btw.ZetInt32(80, ib::ChkSub(ib::ChkSub(ib::ChkAdd(d.Btw.Int32(16), d.Btw.Int32(32)), d.Btw.Int32(48)), d.Btw.Int32(64)));
}

void DetailRijen()
{
    TJaarstukData& d = Jaarstukdata();
    int32_t immaterieel = 0;
    for (int rij = 2; rij <= 6; ++rij) immaterieel = ib::ChkAdd(immaterieel, d.Nom(rij));
    d.ZetNom(7, immaterieel);
    int32_t nom = 0, rest = 0;
    for (int rij = 14; rij <= 20; ++rij) {
        nom = ib::ChkAdd(nom, d.Nom(rij));
        rest = ib::ChkAdd(rest, d.RestWaarde(rij));
    }
    d.ZetNom(8, nom);
    d.ZetRestWaarde(8, rest);
    // Cost, residual and floor value of the three depreciable building boxes.
    const int bases[] = {17841, 17861, 17881};
    for (int i = 0; i < 3; ++i) {
        d.ZetNom(61 + i, JaarstukTotaal(bases[i]));
        d.ZetRestWaarde(61 + i, JaarstukTotaal(bases[i] + 1));
        if (i > 0) d.ZetBodemwaarde(61 + i, JaarstukTotaal(bases[i] + 2));
    }
}

}  // namespace

void BerekenJaarstukPosten()
{
    TJaarstukData& d = Jaarstukdata();
    int reserve = 0;
    for (const TAfleiding& a : Afleidingen) {
        switch (a.stap) {
        case TStap::Som:
            Som(a);
            break;
        case TStap::Reserve:
            Reserve(a, reserve++);
            break;
        case TStap::Vermogen:
            Vermogen();
            break;
        case TStap::VermogenFiscaal:
            VermogenFiscaal();
            break;
        case TStap::Gebouwen:
            JaarstukTotaal(17464) = d.Post(21046, 3);
            JaarstukTotaal(17467) = d.Post(21046, 6);
            break;
        case TStap::BtwControle:
            BerekenBtwControle();
            BtwSaldi();
            DetailRijen();
            break;
        }
    }
}
