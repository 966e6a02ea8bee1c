/*
 * Turns the annual accounts of the enterprises, one at a time, from last year's into this year's.
 * ConverteerJaarstukken walks the list and ConverteerJaarstuk makes one enterprise current,
 * converts its general data and cards, renumbers its investment records, appends its own rows to
 * the return's register, recomputes the totals and saves. The steps work on shared state: the
 * current enterprise, its accounts data and card store, and the row counters per person in
 * ConversieStaat. The year in the general data tells converted accounts from unconverted ones,
 * which makes it the guard against a second conversion.
 */
#include "clients/conversiejaarstukken.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "clients/conversie.h"
#include "clients/conversieinvesteringen.h"
#include "clients/conversiekaart.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/tcode.h"

#include <cstring>

namespace {

using K = TKolomOvername;

// Each pair is {target, source} and the card is changed in place, so the order counts: column 1
// must go to 4 before it is set to 0. Card 401.10 with 500 in column 1 ends with 500 in column 4
// and 0 in column 1.
constexpr K kVoorraad[] = {{4, 1}, {1, 0}, {5, 2}, {2, 0}, {13, 10}, {10, 0}, {14, 11}, {11, 0}};
constexpr K kOmzet[] = {{4, 3}, {1, 0}, {2, 0}};
constexpr K kOverig[] = {{2, 4}, {3, 1}, {6, 5}, {4, 0}, {1, 0}, {5, 0}};

// Record fields that the renumbering moves (investment record of 449 bytes).
constexpr int kOmschrijving = 3;   // text of 21
constexpr int kCode = 25;          // text of 8
constexpr int kBoekwaarde = 123;   // int32
constexpr int kAanschaf = 207;     // int32
constexpr int kAfschrijving = 231; // int32: depreciation of last year
constexpr int kResterend = 243;    // int32: kept when > 0
constexpr int kRestwaarde = 323;   // int32
constexpr int kSoort = 423;        // text of 1
constexpr int kEersteOude = 301;

void MaakLeeg(ib::TRecordBytes& record, int n)
{
    record.Wis();
    record.ZetByte(invrec::Status, 2);
    record.ZetWord(invrec::Regel, static_cast<uint16_t>(n));
}

void KopieerBytes(ib::TRecordBytes& doel, const ib::TRecordBytes& bron, int offset, int lengte)
{
    std::memcpy(doel.Data() + offset, bron.Data() + offset, static_cast<std::size_t>(lengte));
}

void PlaatsJaarstukInvestering(TJaarstukData& data, int n, const ib::TRecordBytes& bron)
{
    const ib::TRecordBytes kopie = bron;  // the source may be record n itself
    ib::TRecordBytes& doel = data.Investering(n);
    MaakLeeg(doel, n);
    KopieerBytes(doel, kopie, kOmschrijving, 21 + 1);
    KopieerBytes(doel, kopie, kCode, 8 + 1);
    KopieerBytes(doel, kopie, kSoort, 1 + 1);
    for (int offset : {kAanschaf, kRestwaarde, kResterend})
        doel.ZetInt32(offset, kopie.Int32(offset));
    // The depreciation in 231 is used as it stands; the return's register recomputes its own
    // before the same addition.
    doel.ZetInt32(kBoekwaarde, ib::ChkAdd(kopie.Int32(kAfschrijving), kopie.Int32(kBoekwaarde)));
}

bool In(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// The day after the end date, and the end date one year on; both empty when
// the end date cannot be read.
void SchuifDatums(ib::TRecordBytes& gegevens)
{
    const QString eind = CorrigeerSchrikkeldag(gegevens.Tekst(jsconv::OffEindDatum, 40));
    gegevens.ZetTekst(jsconv::OffEindDatum, 40, eind);
    if (eind.isEmpty())
        return;
    bool jaarGoed = false;
    const int jaar = eind.mid(4, 4).toInt(&jaarGoed);
    const int32_t dag = DatumNaarDagnummer(eind);
    if (eind.size() != 8 || !jaarGoed || dag == 0) {
        gegevens.ZetTekst(jsconv::OffBeginDatum, 40, QString());
        gegevens.ZetTekst(jsconv::OffEindDatum, 40, QString());
        return;
    }
    // An end of 31122020 gives a begin one day later and an end of 31122021. An end of 29022020
    // would become 29022021, which is no date, hence the second pass through
    // CorrigeerSchrikkeldag.
    gegevens.ZetTekst(jsconv::OffBeginDatum, 40, DagnummerNaarDatum(dag + 1));
    gegevens.ZetTekst(jsconv::OffEindDatum, 40,
                      CorrigeerSchrikkeldag(eind.left(4) + QString::number(jaar + 1).rightJustified(4, QLatin1Char('0'))));
}

}  // namespace

std::span<const TKolomOvername> JaarstukKaartKolommen(const QString& code)
{
    if (In(code, {"023.00", "101.00", "1110.50"}))
        return {};
    if (In(code, {"401.10", "401.20", "401.25"}))
        return kVoorraad;
    if (In(code, {"1107.00", "1110.00", "1111.00"}))
        return kOmzet;
    // Every code not named above lands here, so a card that must keep its columns has to be listed
    // in the first group.
    return kOverig;
}

void ConverteerJaarstukKaart(TKaart& kaart)
{
    const QString code = kaart.Code();
    if (code == QLatin1String("023.00"))
        kaart.ZetIndicator(QString());
    for (const TKolomOvername& k : JaarstukKaartKolommen(code))
        kaart.ZetBedrag(k.naar, k.van == 0 ? 0 : kaart.Bedrag(k.van));
}

void HernummerJaarstukInvesteringen(TJaarstukData& data)
{
    int n = kEersteOude - 1;
    auto neem = [&](int r) {
        const ib::TRecordBytes& record = data.Investering(r);
        if (record.Int32(kResterend) > 0 && n < jsd::LaatsteInvestering) {
            ++n;
            PlaatsJaarstukInvestering(data, n, record);
        }
    };
    for (int r = kEersteOude; r <= jsd::LaatsteInvestering; ++r)
        neem(r);
    // These sources lie outside the target range from 301, so they line up behind the older
    // records without overwriting one still to be read. Once the last number is used, the
    // remaining ones are blanked below without getting a new number.
    for (int r = 1; r <= 100; ++r)
        neem(r);
    for (int r = n + 1; r <= jsd::LaatsteInvestering; ++r)
        MaakLeeg(data.Investering(r), r);
    for (int r = 1; r <= 100; ++r)
        MaakLeeg(data.Investering(r), r);
}

void ConverteerJaarstukGegevens(TJaarstukData& data, int niveau)
{
    ib::TRecordBytes& g = data.Gegevens;
    // ConverteerJaarstuk tests this year to recognise accounts already done; without it a second
    // run would shift the dates and columns again.
    g.ZetTekst(jsconv::OffJaar, 40, QStringLiteral("2021"));
    for (int offset : {205, 820, 1066, 1107})
        g.ZetTekst(offset, 40, QString());
    SchuifDatums(g);
    for (int offset : {1353, 1394, 1435, 1476, 1517, 1558, 1599, 1640})
        g.ZetTekst(offset, 40, QString());
    for (int k = 0; k <= 6; ++k)
        data.Details.ZetInt32(994 + 14 * k, 0);

    if (niveau == 0) {
        LeegJaarstukKaarten();
    } else {
        // The cards come from JaarstukGegevens() and not from data, so both must belong to the
        // same, current enterprise.
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
            if (bak.Status(slot) == 0)
                continue;
            TKaart kaart = bak.Kaart(slot);
            const QString code = kaart.Code();
            if (In(code, {"020.00", "026.00", "032.00", "035.00", "038.00"}) || (niveau == 1 && code == QLatin1String("023.00")))
                LeegKaart(kaart);
            ConverteerJaarstukKaart(kaart);
            kaart.ZetMerk(QStringLiteral("*"));
            TCode regel;
            // The code is read again because the card may just have been emptied. The row is read
            // only for a listed code, and KaartIsIngevuld runs only when that row was read;
            // otherwise the slot becomes unused.
            const bool bekend = IndexInCodelijst(kaart.Code()) > 0 && LeesJaarstukCode(kaart.Code(), regel);
            bak.Kaart(slot) = kaart;
            bak.ZetStatus(slot, bekend && KaartIsIngevuld(kaart, regel) ? 1 : 0);
        }
    }
    data.Btw.Wis();
    data.BtwTarieven.Wis();
    for (int rij = 1; rij <= jsd::AantalRijen; ++rij) {
        data.Perceel(rij).Wis();
        data.OnttrokkenPand(rij).Wis();
    }
    data.PerceelRij = 1;
    data.OnttrokkenRij = 1;
}

bool ConverteerJaarstuk(int index, int niveau)
{
    TOndernemingen& lijst = Ondernemingen();
    // The switch has to come first: the enterprise and the accounts data fetched below are those
    // of the current enterprise.
    if (!lijst.WisselOnderneming(index))
        return false;
    TOnderneming& onderneming = lijst.HuidigeOnderneming();
    TJaarstukData& data = Jaarstukdata();
    if (data.Gegevens.Tekst(jsconv::OffJaar, 40).left(4) == QLatin1String("2021")) {
        FoutMelding(QStringLiteral("Jaarstukken ") + onderneming.Naam().left(52) +
                    QStringLiteral(" zijn al geconverteerd!"));
        // Counts as success, so that the loop in ConverteerJaarstukken goes on with the next
        // enterprise.
        return true;
    }
    ConverteerJaarstukGegevens(data, niveau);
    HernummerJaarstukInvesteringen(data);
    // The counters outlive this call, so each enterprise appends behind the previous one. With a
    // counter below 250 or a full register the rows are emptied without being appended.
    for (int p = 0; p <= 1; ++p)
        NeemOndernemingsregelsOver(Investeringsregister(), onderneming, p,
                                   ConversieStaat().volgendeRegel[static_cast<std::size_t>(p)]);
    BerekenJaarstukTotalen();
    const QString bestand = onderneming.Link.Tekst(olr::Bestandsnaam, 40);
    if (!bestand.isEmpty() && bestand != QLatin1String("*"))
        onderneming.Link.ZetTekst(olr::Bestandsnaam, 40, MaakJaarstukBestandsnaam(bestand, 40));
    onderneming.Conversie = false;
    // Without a save service the conversion counts as succeeded.
    return !JaarstukDiensten().opslaan || JaarstukDiensten().opslaan(onderneming);
}

void ConverteerJaarstukken(int niveau)
{
    try {
        // A false result ends the list without a message from here; the enterprises already done
        // stay converted.
        for (int i = 0; i < Ondernemingen().Aantal(); ++i)
            if (!ConverteerJaarstuk(i, niveau))
                return;
    } catch (const ETavFout& e) {
        ErrorMessage(QStringLiteral("Fout bij converteren jaarstukken:\r\n") + e.Melding(), TMsgDlgType::mtError, mb::OK,
                     false, 0);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij converteren jaarstukken:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}
