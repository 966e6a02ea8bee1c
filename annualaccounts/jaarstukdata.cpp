/*
 * Holds the annual accounts being worked on in one shared object, made at first use, and reaches
 * into its raw records by item, row and column. The accessors check the number against its range
 * and turn it into a byte offset or array index, so callers need not know the layout. The card
 * totals are kept in JaarstukGegevens() and are only renumbered here. Emptying the accounts clears
 * the areas, puts the defaults back and then recalculates; the investment records have a clearing
 * function of their own.
 */
#include "annualaccounts/jaarstukdata.h"

#include "annualaccounts/jaarstukmodel.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/checkedint.h"
#include "foundation/extended80.h"

#include <climits>
#include <memory>

namespace {

// The one owner of the areas, shared by Jaarstukdata and ResetJaarstukdata.
std::unique_ptr<TJaarstukData>& Eigenaar()
{
    static std::unique_ptr<TJaarstukData> data;
    return data;
}

// Items lie one after another with their six columns together. Item 21002, column 3 gives 1 * 6 +
// 2 = 8; the last, item 21200, column 6, gives 199 * 6 + 5 = 1199.
int PostIndex(int item, int kolom)
{
    ib::ChkIndex(item, jsd::EerstePost, jsd::LaatstePost);
    ib::ChkIndex(kolom, 1, jsd::PostKolommen);
    return (item - jsd::EerstePost) * jsd::PostKolommen + (kolom - 1);
}

// A row is 14 bytes: three int32 values at 0, 4 and 8, then a text of one character with its
// length byte at 12. Row 2, field 4 is at 2 * 14 + 4 = 32. Only the row is checked, not the field
// offset.
int DetailOffset(int rij, int veld) { return static_cast<int>(ib::ChkIndex(rij, 0, jsd::DetailRijen - 1)) * jsd::DetailGrootte + veld; }

ib::TRecordBytes& Rij(std::vector<ib::TRecordBytes>& tabel, int rij)
{
    // Rows count from 1 and the vector from 0, so row 50 is element 49. The check comes before the
    // subtraction, so row 0 is refused.
    return tabel[static_cast<std::size_t>(ib::ChkIndex(rij, 1, jsd::AantalRijen) - 1)];
}

}  // namespace

TJaarstukData::TJaarstukData()
    : Percelen(jsd::AantalRijen, ib::TRecordBytes(jsd::PerceelGrootte)),
      OnttrokkenPanden(jsd::AantalRijen, ib::TRecordBytes(jsd::PandGrootte)),
      IngebrachtePanden(jsd::AantalRijen, ib::TRecordBytes(jsd::PandGrootte)),
      Investeringen(jsd::AantalInvesteringen, ib::TRecordBytes(jsd::InvesteringGrootte))
{
}

QString TJaarstukData::Veld(int n) const
{
    ib::ChkIndex(n, 1, jsd::AantalVelden);
    // A field takes 41 bytes, one more than its 40 characters, so field 3 starts at 41 * 2 = 82.
    return Gegevens.Tekst(jsd::VeldGrootte * (n - 1), jsd::VeldLengte);
}

void TJaarstukData::ZetVeld(int n, const QString& tekst)
{
    ib::ChkIndex(n, 1, jsd::AantalVelden);
    Gegevens.ZetTekst(jsd::VeldGrootte * (n - 1), jsd::VeldLengte, tekst);
}

int32_t TJaarstukData::Post(int item, int kolom) const { return Posten[static_cast<std::size_t>(PostIndex(item, kolom))]; }
int32_t& TJaarstukData::Post(int item, int kolom) { return Posten[static_cast<std::size_t>(PostIndex(item, kolom))]; }

int32_t TJaarstukData::Nom(int rij) const { return Details.Int32(DetailOffset(rij, 0)); }
void TJaarstukData::ZetNom(int rij, int32_t waarde) { Details.ZetInt32(DetailOffset(rij, 0), waarde); }
int32_t TJaarstukData::RestWaarde(int rij) const { return Details.Int32(DetailOffset(rij, 4)); }
void TJaarstukData::ZetRestWaarde(int rij, int32_t waarde) { Details.ZetInt32(DetailOffset(rij, 4), waarde); }
int32_t TJaarstukData::Bodemwaarde(int rij) const { return Details.Int32(DetailOffset(rij, 8)); }
void TJaarstukData::ZetBodemwaarde(int rij, int32_t waarde) { Details.ZetInt32(DetailOffset(rij, 8), waarde); }
QString TJaarstukData::Systeem(int rij) const { return Details.Tekst(DetailOffset(rij, 12), 1); }
void TJaarstukData::ZetSysteem(int rij, const QString& tekst) { Details.ZetTekst(DetailOffset(rij, 12), 1, tekst); }

long double TJaarstukData::Tarief(int index) const
{
    ib::ChkIndex(index, 0, jsd::AantalTarieven - 1);
    // Read through a helper because the stored values are 10 bytes each, whatever size long double
    // has on the platform. Index 29 starts at 290 and ends at the area's 300 bytes.
    return ib::LeesExtended(BtwTarieven.Data() + ib::ExtendedGrootte * index);
}

void TJaarstukData::ZetTarief(int index, long double waarde)
{
    ib::ChkIndex(index, 0, jsd::AantalTarieven - 1);
    ib::SchrijfExtended(BtwTarieven.Data() + ib::ExtendedGrootte * index, waarde);
}

ib::TRecordBytes& TJaarstukData::Perceel(int rij) { return Rij(Percelen, rij); }
ib::TRecordBytes& TJaarstukData::OnttrokkenPand(int rij) { return Rij(OnttrokkenPanden, rij); }
ib::TRecordBytes& TJaarstukData::IngebrachtPand(int rij) { return Rij(IngebrachtePanden, rij); }

ib::TRecordBytes& TJaarstukData::Investering(int index)
{
    // Unlike the parcel and real-estate rows, these records count from 0, so no 1 is subtracted.
    return Investeringen[static_cast<std::size_t>(ib::ChkIndex(index, 0, jsd::LaatsteInvestering))];
}

TJaarstukData& Jaarstukdata()
{
    auto& d = Eigenaar();
    if (!d) d = std::make_unique<TJaarstukData>();
    return *d;
}

// References obtained from Jaarstukdata before this call are no longer valid; the next call there
// makes a new object.
void ResetJaarstukdata() { Eigenaar().reset(); }

int32_t& JaarstukTotaal(int item)
{
    ib::ChkIndex(item, jsd::EersteTotaal, jsd::LaatsteTotaal);
    // Shifts the item from the numbering used here to that of the calculation's array. The result
    // is a reference, so assigning to it changes the calculation's own total.
    return JaarstukGegevens().Totalen[item - jsd::EersteTotaal + js::EersteTotaal];
}

void LeegJaarstukGegevens()
{
    TJaarstukData& d = Jaarstukdata();
    d.Gegevens.Wis();
    d.Posten.fill(0);
    d.Details.Wis();
    d.Btw.Wis();
    d.BtwTarieven.Wis();
    // The investment records are not in this list and keep their contents;
    // LeegJaarstukInvesteringen blanks them.
    for (auto* tabel : {&d.Percelen, &d.OnttrokkenPanden, &d.IngebrachtePanden})
        for (auto& r : *tabel) r.Wis();
    JaarstukGegevens().Totalen.Vul(0);
    // Must follow the fill with zeros, which would wipe it out.
    JaarstukTotaal(jsd::EersteTotaal) = INT32_MAX;
    d.PerceelRij = d.OnttrokkenRij = d.IngebrachtRij = 1;
    d.ZetVeld(1, QStringLiteral("1"));
    d.ZetVeld(2, QStringLiteral("01012021"));
    d.ZetVeld(3, QStringLiteral("31122021"));
    d.ZetVeld(14, QString());
    // Comes last, so that the totals are worked out from the defaults just set.
    TelJaarstukOp();
}

void LeegJaarstukInvesteringen()
{
    TJaarstukData& d = Jaarstukdata();
    for (int i = 0; i <= jsd::LaatsteInvestering; ++i) {
        ib::TRecordBytes& r = d.Investering(i);
        r.Wis();
        // Set after the wipe, so a blank record is not all zeros: record 5 has state 2 and row
        // number 5.
        r.ZetByte(invrec::Status, 2);
        r.ZetWord(invrec::Regel, static_cast<uint16_t>(i));
    }
}

// Leaves out the state and row number in bytes 0 to 2, which are filled in blank records too. Byte
// 3 is the length byte of the description, so it is zero when that text is empty.
bool InvesteringIsGevuld(const ib::TRecordBytes& r)
{
    // Rows of earlier years whose only input is the person's share of the
    // paid amount (123) or a further entered amount (207) count as well, so
    // that a save and a reload keep them.
    return r.Byte(3) != 0 || r.Byte(25) != 0 || r.Byte(34) != 0 || r.Int32(51) != 0 || r.Int32(63) != 0 ||
           r.Int32(111) != 0 || r.Int32(123) != 0 || r.Int32(207) != 0 || r.Byte(429) != 0;
}

QString CorrigeerSchrikkeldag(const QString& datum)
{
    if (datum.size() != 8) return datum;
    bool ok = false;
    const int jaar = datum.mid(4, 4).toInt(&ok);
    if (!ok) return datum;
    const QString dagMaand = datum.left(4);
    // "28022024" becomes "29022024" because 2024 is divisible by 4; "29022023" becomes "28022023"
    // by the next line.
    if (dagMaand == QLatin1String("2802") && jaar % 4 == 0) return QStringLiteral("2902") + datum.mid(4);
    if (dagMaand == QLatin1String("2902") && jaar % 4 != 0) return QStringLiteral("2802") + datum.mid(4);
    return datum;
}
