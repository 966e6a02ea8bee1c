/*
 * Turns the cards of one box into print lines with fields at places the caller chooses.
 * KaartRegelsVanCode walks the card store, KiesKaart decides for the current card whether it
 * prints and with which amounts, and MaakPositieRegel lays out the line for the block buffer.
 * Cards past the row limit go through the same choice but end up in one summed line.
 */
#include "printparts/kaartregels.h"

#include "foundation/checkedint.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

namespace {

// The amounts a card of the box prints and whether it prints at all.
struct TKaartKeuze {
    bool afdrukken = true;
    std::array<int32_t, 4> bedragen{};
};

// A negative fourth position doubles as a filter: -65 lets through only cards whose indicator is
// the single character with code 65, an A. MaakPositieRegel skips positions of 0 or less, so the
// filter value adds no field.
TKaartKeuze KiesKaart(const QString& code, const TKaart& kaart, const TKaartPosities& posities)
{
    if (code == QLatin1String("4131.00"))
        return {kaart.Bedrag(6) != 0, {kaart.Bedrag(6), kaart.Bedrag(7), kaart.Bedrag(8), 0}};
    const std::array<int32_t, 4> gewoon{kaart.Bedrag(1), kaart.Bedrag(2), kaart.Bedrag(3), kaart.Bedrag(4)};
    const int d = posities.bedrag[3];
    const auto vanSoort = [&kaart, d] {
        const QString merk = kaart.Indicator();
        return merk.size() == 1 && merk.at(0).unicode() == -d;
    };
    if (code == QLatin1String("4590.00")) return {d < 0 && vanSoort(), gewoon};
    if (code == QLatin1String("4580.00") && d < 0) return {vanSoort(), gewoon};
    return {true, gewoon};
}

}  // namespace

QByteArray MaakPositieRegel(const TCode& rij, const TKaartPosities& posities, const QString& tekst,
                            const QString& tekst2, const std::array<int32_t, 4>& bedragen)
{
    QByteArray regel;
    // Counts print positions from the field widths, not bytes in regel. A text at 1 that is 30
    // wide leaves 30 here, so an amount at 43 first gets 43 - 1 - 30 = 12 spaces.
    int lengte = 0;
    const auto naar = [&regel, &lengte](int positie) { regel += AfdrukSpaties(positie - 1 - lengte); };
    if (posities.tekst > 0) {
        naar(posities.tekst);
        regel += MaakGearceerdVeld(AfdrukDataTekst(tekst), rij.OmschrijvingLengte);
        lengte = posities.tekst - 1 + rij.OmschrijvingLengte;
    }
    if (posities.tekst2 > 0) {
        naar(posities.tekst2);
        regel += MaakGearceerdVeld(AfdrukDataTekst(tekst2), rij.TekstLengte + 1);
        lengte = posities.tekst2 - 1 + rij.TekstLengte + 1;
    }
    for (std::size_t i = 0; i < bedragen.size(); ++i) {
        const int positie = posities.bedrag[i];
        if (positie <= 0) continue;
        naar(positie);
        regel += VoegBedragVeldToe(bedragen[i]);
        lengte = positie - 1 + AfdrukStaat().Bedraglengte;
    }
    return regel;
}

void KaartRegelsVanCode(int /*persoon*/, int regelLimiet, const QString& code, const QString& letters,
                        const TKaartPosities& posities)
{
    const int index = ZoekCodeIndex(code);
    if (index <= 0) return;
    const TCode& rij = Doostabel().Regel(index);
    int regels = 0;
    bool overig = false;
    std::array<int32_t, 4> rest{};
    int positie = 0;
    while (ZoekKaart(positie, letters, code)) {
        const TKaart& kaart = HuidigeKaart();
        const TKaartKeuze keuze = KiesKaart(code, kaart, posities);
        if (!keuze.afdrukken) continue;
        if (regelLimiet > 0 && regels >= regelLimiet) {
            // A separate flag, since the rest can add up to zero and its line must still print.
            // With limit 3 and five chosen cards, three lines print and the last two cards are
            // summed.
            overig = true;
            for (std::size_t i = 0; i < rest.size(); ++i) rest[i] = ib::ChkAdd(rest[i], keuze.bedragen[i]);
            continue;
        }
        VoegRegelToe(MaakPositieRegel(rij, posities, kaart.Omschrijving(), kaart.Omschrijving2(), keuze.bedragen));
        ++regels;
    }
    if (overig) VoegRegelToe(MaakPositieRegel(rij, posities, QStringLiteral("Overig"), QString(), rest));
}
