/*
 * Recounts the row tables held in Jaarstukdata(). Each recount clamps the table's current row
 * number, clears the flags of every row, sets them again from the row's own contents and stores
 * the result through JaarstukTotaal, so counts never add up over repeated runs. The two
 * real-estate tables share TelPanden; the parcels have their own rules and also pass answers on to
 * general fields.
 */
#include "annualaccounts/jaarstukrijen.h"

#include "annualaccounts/jaarstukdata.h"
#include "calc/fiscal/landen.h"
#include "foundation/checkedint.h"

#include <algorithm>

namespace {

// Row numbers are 1-based: 0 or less becomes 1, and anything above jsd::AantalRijen becomes that
// last row.
int Klem(int rij) { return std::clamp(rij, 1, jsd::AantalRijen); }
bool Ja(const ib::TRecordBytes& r, int offset) { return r.Tekst(offset, 1) == QLatin1String("j"); }

// Counts the complete rows of a real-estate table; `staking` the complete
// rows transferred at cessation.
int TelPanden(std::vector<ib::TRecordBytes>& tabel, int& staking)
{
    int compleet = 0;
    staking = 0;
    for (ib::TRecordBytes& r : tabel) {
        r.ZetByte(pand::Gevuld, 0);
        r.ZetByte(pand::Compleet, 0);
        r.ZetTekst(pand::TaxateurAntwoord, 1, QString());
        if (r.Int32(pand::WaardeEconomisch) < 0) r.ZetInt32(pand::WaardeEconomisch, 0);
        if (r.Int32(pand::Boekwaarde) < 0) r.ZetInt32(pand::Boekwaarde, 0);
        r.ZetTekst(pand::Land, 3, NormaliseerLandCode(r.Tekst(pand::Land, 3)).left(3));
        // An appraiser alone makes a row filled, but completeness does not ask for one: it needs
        // street, place and a valid country code.
        const bool teksten = !r.Tekst(pand::Straat, 40).isEmpty() || !r.Tekst(pand::Plaats, 40).isEmpty() ||
                             !r.Tekst(pand::Taxateur, 40).isEmpty();
        // Widened before adding, since the sum of three 32-bit amounts can pass the int range.
        const long long som = static_cast<long long>(r.Int32(pand::WaardeEconomisch)) + r.Int32(pand::Boekwaarde) +
                              r.Int32(pand::Boekresultaat);
        if (!teksten && som == 0) continue;
        r.ZetByte(pand::Gevuld, 1);
        r.ZetTekst(pand::TaxateurAntwoord, 1, r.Tekst(pand::Taxateur, 40).isEmpty() ? QStringLiteral("n") : QStringLiteral("j"));
        QString land = r.Tekst(pand::Land, 3);
        if (!r.Tekst(pand::Straat, 40).isEmpty() && !r.Tekst(pand::Plaats, 40).isEmpty() &&
            LandCodeGeldig(land, true, true, true)) {
            r.ZetByte(pand::Compleet, 1);
            ++compleet;
            if (Ja(r, pand::BijStaking)) ++staking;
        }
    }
    return compleet;
}

}  // namespace

void TelPercelen()
{
    TJaarstukData& d = Jaarstukdata();
    d.PerceelRij = Klem(d.PerceelRij);
    // Cleared first because the loop can only set "j": once no complete row gives the answer any
    // more, the field has to end up empty.
    for (int veld : {10, 11, 28, 30}) d.ZetVeld(veld, QString());
    int compleet = 0;
    for (ib::TRecordBytes& r : d.Percelen) {
        r.ZetByte(perceel::Gevuld, 0);
        r.ZetByte(perceel::Compleet, 0);
        r.ZetInt32(perceel::KopieVerkoopprijs, r.Int32(perceel::Verkoopprijs));
        const QString teksten[] = {r.Tekst(perceel::Gemeente, 40), r.Tekst(perceel::SectieEnNummer, 40),
                                   r.Tekst(perceel::KadastraleMaat, 40), r.Tekst(perceel::DatumVerkoop, 20)};
        const bool eenTekst = std::any_of(std::begin(teksten), std::end(teksten), [](const QString& t) { return !t.isEmpty(); });
        const long long som = static_cast<long long>(r.Int32(perceel::Verkoopprijs)) + r.Int32(perceel::Boekwaarde);
        if (!eenTekst && som == 0) continue;
        r.ZetByte(perceel::Gevuld, 1);
        // An amount is enough for a filled row, but a complete one needs all four texts. An
        // incomplete row stops here, so its answers do not reach fields 10, 11, 28 and 30.
        if (std::any_of(std::begin(teksten), std::end(teksten), [](const QString& t) { return t.isEmpty(); })) continue;
        r.ZetByte(perceel::Compleet, 1);
        ++compleet;
        if (Ja(r, perceel::Pachter)) d.ZetVeld(10, QStringLiteral("j"));
        if (Ja(r, perceel::Vervanging)) d.ZetVeld(11, QStringLiteral("j"));
        if (Ja(r, perceel::AanAgrarier)) d.ZetVeld(28, QStringLiteral("j"));
        if (Ja(r, perceel::AanAgrarier) && Ja(r, perceel::Gesloopt)) d.ZetVeld(30, QStringLiteral("j"));
    }
    JaarstukTotaal(17627) = compleet;
}

void TelOnttrokkenPanden()
{
    TJaarstukData& d = Jaarstukdata();
    d.OnttrokkenRij = Klem(d.OnttrokkenRij);
    int staking = 0;
    const int compleet = TelPanden(d.OnttrokkenPanden, staking);
    JaarstukTotaal(17647) = compleet;
    JaarstukTotaal(17646) = staking;
    // With 5 complete rows, 2 of them at cessation, 17647 holds 5, 17646 holds 2 and this item 3.
    JaarstukTotaal(17641) = compleet - staking;
}

void TelIngebrachtePanden()
{
    TJaarstukData& d = Jaarstukdata();
    d.IngebrachtRij = Klem(d.IngebrachtRij);
    // TelPanden demands this output, but for contributed real estate only the number of complete
    // rows is stored.
    int staking = 0;
    JaarstukTotaal(17640) = TelPanden(d.IngebrachtePanden, staking);
}
