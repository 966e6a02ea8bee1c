/*
 * Converts the box cards of last year's return in their own store, slot by slot. ConverteerKaarten
 * takes each card out, empties its slot and puts back what ConverteerKaart makes of it, if
 * anything. Which amounts come along is decided in two stages: a code found in kRegels follows the
 * column moves of its group, and any other code takes either all columns of its box or none, as
 * Converteerbedragen says. Codes in the drop lists go before either stage.
 */
#include "clients/conversiekaart.h"

#include "calc/aangiftegegevens.h"
#include "foundation/datums.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/tcode.h"

#include <array>
#include <cstring>

namespace {

using K = TKolomOvername;

constexpr const char* kAftrekposten[] = {"3040.00", "3050.00", "3080.00", "3080.50", "3110.00",
                                         "3120.00", "3130.00", "3140.00", "3150.00"};
constexpr K kAftrekKolommen[] = {{6, 11}, {7, 12}};
constexpr K kAftrekKolommen2[] = {{5, 5}};
constexpr const char* kTweeUitDrie[] = {"0330.00", "0340.00", "0350.00", "3010.00", "3010.10", "3022.00",
                                        "3024.00", "3030.00", "3031.00", "3060.00", "3060.50", "3070.00",
                                        "8001.00", "8001.50", "8003.00", "8010.00"};
// Pairs are {target, source}. For card 0330.00 with 10, 30 and 40 in columns 1, 3 and 4, level 1
// gives only 30 in column 2; level 2 adds 10 in column 1 and 40 in column 4.
constexpr K kTweeUitDrieKolommen[] = {{2, 3}};
constexpr K kTweeUitDrieKolommen2[] = {{1, 1}, {4, 4}};
constexpr const char* k1110[] = {"1110.00"};
// The source is last year's card and the target a separate blank one, so the order of the pairs
// does not matter: 4 still gets the old column 1 after 1 was filled from 5.
constexpr K k1110Kolommen[] = {{2, 2}, {1, 5}, {4, 1}};
constexpr const char* k4131[] = {"4131.00"};
constexpr K k4131Kolommen[] = {{6, 9}, {7, 10}};
constexpr const char* k082040[] = {"0820.40"};
constexpr K k082040Kolommen[] = {{2, 2}, {4, 1}, {1, 5}};
constexpr const char* k1150[] = {"1150.00"};
constexpr K k1150Kolommen[] = {{4, 1}, {3, 3}};
constexpr K k1150Kolommen2[] = {{2, 2}};
constexpr const char* k1162[] = {"1162.00"};
constexpr K k1162Kolommen[] = {{4, 1}, {3, 3}};
constexpr const char* k1433[] = {"1433.00"};
constexpr K k1433Kolommen[] = {{4, 4}, {1, 1}, {2, 2}};
constexpr const char* k082010[] = {"0820.10"};
constexpr K k082010Kolommen[] = {{1, 1}, {4, 4}, {8, 8}};
// Its rule below has no moves, yet it is needed: RegelVan finds it, so the card gets no amounts
// even at level 2, where a card without a rule gets all of them.
constexpr const char* k3805[] = {"3805.00"};
constexpr const char* k1470[] = {"1470.00", "1470.50"};
constexpr K k1470Kolommen[] = {{3, 3}};
constexpr const char* k1471[] = {"1471.00"};
constexpr K k1471Kolommen2[] = {{2, 2}};

constexpr TKaartConversieRegel kRegels[] = {
    {kAftrekposten, kAftrekKolommen, kAftrekKolommen2, true},
    {kTweeUitDrie, kTweeUitDrieKolommen, kTweeUitDrieKolommen2, false},
    {k1110, k1110Kolommen, {}, true},
    {k4131, k4131Kolommen, {}, false},
    {k082040, k082040Kolommen, {}, true},
    {k1150, k1150Kolommen, k1150Kolommen2, false},
    {k1162, k1162Kolommen, {}, false},
    {k1433, k1433Kolommen, {}, false},
    {k082010, k082010Kolommen, {}, false},
    {k3805, {}, {}, false},
    {k1470, k1470Kolommen, {}, false},
    {k1471, {}, k1471Kolommen2, false},
};

// Dropped at every level, and also at level 1.
constexpr const char* kAltijdWeg[] = {"5025.00", "1220.00", "1450.00", "1460.00"};
constexpr const char* kWegNiveau1[] = {"0640.00", "0642.00", "0520.00", "0550.00", "0551.00", "0552.00",
                                       "0553.00", "0554.00", "2030.00", "0816.00", "1430.20", "8012.00",
                                       "8014.00", "8016.00", "8018.00", "8020.00"};

bool In(std::span<const char* const> codes, const QString& code)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// nullptr means there is no special rule, and ConverteerKaart then leaves the choice to
// Converteerbedragen.
const TKaartConversieRegel* RegelVan(const QString& code)
{
    for (const TKaartConversieRegel& r : kRegels)
        if (In(r.codes, code))
            return &r;
    return nullptr;
}

// The name-and-address part: name, place, house number, addition, postcode, country.
void KopieerRelatie(TKaart& nieuw, const TKaart& oud)
{
    constexpr std::array<std::array<int, 2>, 6> delen{
        {{kb::OffStraat, 40}, {kb::OffPlaats, 35}, {kb::OffHuisnr, 10}, {kb::OffToevoeging, 10},
         {kb::OffPostcode, 10}, {kb::OffLand, 3}}};
    for (const auto& [offset, capaciteit] : delen)
        std::memcpy(nieuw.Data() + offset, oud.Data() + offset, static_cast<std::size_t>(capaciteit + 1));
}

}  // namespace

std::span<const TKaartConversieRegel> KaartConversieRegels() { return kRegels; }

bool Converteerbedragen(int niveau, const QString& code)
{
    switch (niveau) {
    case 0:
        return false;
    case 1:
        return code == QLatin1String("0941.00") || code == QLatin1String("1160.00");
    case 2:
        return true;
    default:
        throw ETavFout(QStringLiteral("foutieve SoortConversie in Converteerbedragen"));
    }
}

bool ConverteerKaart(const TKaart& oud, const TCode& regel, int niveau, TKaart& nieuw)
{
    // Blanked first, so whatever is not set below stays empty. After a false result the card must
    // not be used: a dropped 1110.00 is already partly filled by then.
    nieuw.Wis();
    const QString code = oud.Code();
    if (In(kAltijdWeg, code) || (niveau == 1 && In(kWegNiveau1, code)))
        return false;
    nieuw.ZetCode(code);
    nieuw.ZetMerk(QStringLiteral("*"));
    nieuw.ZetLetter(oud.Letter());
    const int lengte = regel.OmschrijvingLengte;
    // A length of 60 fills the long description and 30 the short one. With a long description the
    // second one is not copied, whatever length the box row gives for it.
    if (lengte > 40)
        nieuw.ZetLangeOmschrijving(oud.LangeOmschrijving().left(std::min(lengte, kb::LangeOmschrijvingLengte)));
    else if (lengte > 0)
        nieuw.ZetOmschrijving(oud.Omschrijving().left(lengte));
    const int lengte2 = regel.TekstLengte;
    if (lengte2 > 0 && lengte <= 40)
        nieuw.ZetOmschrijving2(oud.Omschrijving2().left(std::min(lengte2, 26)));
    if (regel.DatumSoort > 0)
        nieuw.ZetExtraveld1(oud.Extraveld1());
    if (regel.Datum2Soort > 0)
        nieuw.ZetExtraveld2(oud.Extraveld2());

    if (const TKaartConversieRegel* r = RegelVan(code)) {
        if (code == QLatin1String("1110.00")) {
            QString periode = oud.Periode2();
            HeelJaarBijEinde3112(periode);
            // The call above may change the period, and a 1110.00 card left without one is dropped
            // at every level.
            if (periode.isEmpty())
                return false;
            nieuw.ZetPeriode2(periode);
            nieuw.ZetOmschrijving2(oud.Omschrijving2());
            nieuw.ZetPeriode1(oud.Periode1());
        }
        // Has to follow the general copy of the second description, which it undoes for this code.
        if (code == QLatin1String("3022.00"))
            nieuw.ZetOmschrijving2(QString());
        if (code == QLatin1String("3805.00"))
            nieuw.ZetPeriode1(QString());
        if (niveau > 0) {
            for (const TKolomOvername& k : r->kolommen)
                nieuw.ZetBedrag(k.naar, oud.Bedrag(k.van));
            if (niveau == 2)
                for (const TKolomOvername& k : r->kolommenNiveau2)
                    nieuw.ZetBedrag(k.naar, oud.Bedrag(k.van));
        }
        // Independent of the level: at level 0 the name and address still come along, without
        // amounts.
        if (r->relatie)
            KopieerRelatie(nieuw, oud);
    } else if (Converteerbedragen(niveau, code)) {
        // Only columns with a length in the box row are taken; an amount last year's card held in
        // another column stays behind.
        for (int n = 1; n <= 8; ++n)
            if (regel.KolomLengte[n] != 0)
                nieuw.ZetBedrag(n, oud.Bedrag(n));
    }
    nieuw.ZetIndicator(oud.Indicator());
    return true;
}

void ConverteerKaarten(int niveau)
{
    if (niveau == 0) {
        WisKaartenbak();
        return;
    }
    TKaartenbak& bak = Kaartenbak();
    bool relatiesGewist = false;
    for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
        // A copy, because the slot is emptied on the next line; each continue below then leaves
        // that slot empty and unused.
        const TKaart oud = bak.Kaart(slot);
        LeegKaart(bak.Kaart(slot));
        bak.ZetStatus(slot, 0);
        const QString code = oud.Code();
        if (In(kAltijdWeg, code) || (niveau == 1 && In(kWegNiveau1, code)))
            continue;
        // Runs once, at the first card that passes the drop lists, even when its code then proves
        // unknown. A store with nothing but dropped cards leaves these records alone.
        if (!relatiesGewist) {
            for (int persoon = 0; persoon <= 1; ++persoon)
                for (int rij = 1; rij <= 49; ++rij)
                    Investeringsregister().LandRij(persoon, rij).Wis();
            if (OrvRekenDataAanwezig())
                OrvRekenData().ZetBlok(orv::BlokStudiefinanciering,
                                       QByteArray(orv::BlokGrootte(orv::BlokStudiefinanciering), '\0'), false);
            relatiesGewist = true;
        }
        const int index = ZoekCodeIndex(code);
        if (index == 0)
            continue;
        const TCode& regel = Doostabel().Regel(index);
        TKaart nieuw;
        if (!ConverteerKaart(oud, regel, niveau, nieuw))
            continue;
        bak.Kaart(slot) = nieuw;
        bak.ZetStatus(slot, KaartIsIngevuld(nieuw, regel) ? 1 : 0);
    }
}
