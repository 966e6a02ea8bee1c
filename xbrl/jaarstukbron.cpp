/*
 * Keeps one shared record with the annual accounts of the current enterprise and holds it in step
 * with the enterprise list. WisselOnderneming saves the enterprise being left, empties the record,
 * lets the registered loader fill it and only then moves the current index; TOndernemingTerug goes
 * back to the earlier enterprise at the end of its scope. The date test reads the financial year
 * from that record, so a caller must switch first and test afterwards.
 */
#include "xbrl/jaarstukbron.h"

#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"

#include <exception>
#include <memory>

namespace {
std::unique_ptr<TJaarstukBron>& Eigenaar()
{
    static std::unique_ptr<TJaarstukBron> bron;
    return bron;
}

bool IsGetal(const QString& t)
{
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// "ddmmyyyy" as yyyymmdd, so that dates compare as numbers; -1 when it is not one.
long long Sorteerbaar(const QString& d)
{
    // Example: "31122021" gives 2021 * 10000 + 12 * 100 + 31 = 20211231.
    if (d.size() != 8 || !IsGetal(d)) return -1;
    return d.mid(4, 4).toLongLong() * 10000 + d.mid(2, 2).toLongLong() * 100 + d.left(2).toLongLong();
}
}  // namespace

// Clears field by field, because assigning a fresh TJaarstukBron would also drop the registered
// routines, and WisselOnderneming needs the loader right after this call.
void TJaarstukBron::Wis()
{
    BoekjaarBegin.clear();
    BoekjaarEinde.clear();
    for (auto& w : Waarden) w = {0, 0};
    for (auto& g : Investeringen) g.clear();
    Grond = {};
    Landbouw = TLandbouwGegevens{};
    Bedrijf = TBedrijfGegevens{};
}

void VulOndernemersAandelen(const TOnderneming& o, TBedrijfGegevens& g)
{
    // Link record: co-entitlement letters, end-of-year capital shares, statement level.
    constexpr int kMedegerechtigd = 233, kKapitaalEind = 264, kNiveau = 304;
    // Share record, declarant first and the partner 8 bytes on.
    constexpr int kContractEind = 4, kOverigEind = 20, kArbeid = 52, kOverigeVergoeding = 68, kRestant = 84,
                  kWinst = 100, kCorrecties = 116;
    g.AandeelSoort = o.Link.Int32(kNiveau);
    // Each field has its own stride per person: for the partner (p = 1) the capital share is read
    // at 264 + 4 = 268, the letter at 233 + 2 = 235 and the profit share at 100 + 8 = 108.
    for (int p = 0; p < 2; ++p) {
        TOndernemersAandeel& a = g.Aandeel[static_cast<std::size_t>(p)];
        const ib::TRecordBytes& j = o.Jaarcijfers;
        a.Kapitaal = o.Link.Int32(kKapitaalEind + 4 * p);
        a.Winst = j.Int32(kWinst + 8 * p);
        a.KapitaalVolgensContractEind = j.Int32(kContractEind + 8 * p);
        a.OverigAandeelKapitaalEind = j.Int32(kOverigEind + 8 * p);
        a.VergoedingArbeid = j.Int32(kArbeid + 8 * p);
        a.OverigeVergoedingWinst = j.Int32(kOverigeVergoeding + 8 * p);
        a.DeelRestantWinst = j.Int32(kRestant + 8 * p);
        a.IdemFiscaleCorrecties = j.Int32(kCorrecties + 8 * p);
        a.MedegerechtigdIvm = o.Link.Tekst(kMedegerechtigd + 2 * p, 1);
        if (a.MedegerechtigdIvm == QLatin1String("j")) a.MedegerechtigdIvm = QStringLiteral("a");
    }
}

// Created on first use and kept until ResetJaarstukBron; a reference held across that reset is no
// longer valid.
TJaarstukBron& JaarstukBron()
{
    if (!Eigenaar()) Eigenaar() = std::make_unique<TJaarstukBron>();
    return *Eigenaar();
}

void ResetJaarstukBron() { Eigenaar().reset(); }

int32_t KolomIndexPlus2(int32_t i) { return ib::ChkAdd(i, 2); }
int32_t KolomIndexPlus5(int32_t i) { return ib::ChkAdd(i, 5); }

bool DatumInBoekjaar(const QString& datum)
{
    if (datum.isEmpty() || !IsGetal(datum.mid(4, 4))) return false;
    // Date and bounds are compared as yyyymmdd numbers. An empty or malformed bound gives -1, so
    // right after Wis each date counts as outside the year.
    const long long d = Sorteerbaar(datum.left(8));
    const long long begin = Sorteerbaar(JaarstukBron().BoekjaarBegin);
    const long long eind = Sorteerbaar(JaarstukBron().BoekjaarEinde);
    return d >= 0 && begin >= 0 && eind >= 0 && d >= begin && d <= eind;
}

bool VolgendeJaarstukKaart(int& cursor, const QString& code)
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    const QString gezocht = code.left(7);
    // Because the cursor moves before the test, a caller starts at 0 and passes the same cursor
    // back to go on after the last hit.
    for (++cursor; cursor < bak.VolgendeVrij(); ++cursor) {
        if (bak.Status(cursor) != 1) continue;
        const TKaart& kaart = bak.Kaart(cursor);
        if (kaart.Code() == gezocht) {
            HuidigeKaart() = kaart;
            return true;
        }
    }
    return false;
}

bool HeeftJaarstukIndex(int index) { return HeeftJaarstuk(Ondernemingen().Onderneming(index)); }

bool WisselOnderneming(int index)
{
    TOndernemingen& lijst = Ondernemingen();
    try {
        TJaarstukBron& bron = JaarstukBron();
        if (lijst.HuidigeIndex() == index) {
            // What was typed since the last save or load counts too.
            if (bron.vulHuidige) bron.vulHuidige();
            return true;
        }
        TOnderneming& nieuw = lijst.Onderneming(index);
        // Tested before anything is saved or cleared, so a missing file leaves the record of the
        // current enterprise as it was.
        if (!HeeftJaarstuk(nieuw))
            throw ETavFout(QStringLiteral("Jaarstukkenbestand ") + nieuw.Naam() + QStringLiteral(" niet gevonden."));
        if (lijst.HuidigeIndex() >= 0) lijst.BewaarHuidige();
        // Nothing of the previous enterprise may remain when the new one is read.
        bron.Wis();
        if (bron.laadOnderneming) bron.laadOnderneming(index);
        // The index moves after the loader has returned, so a loader that raises does not make the
        // new enterprise current.
        lijst.ZetHuidigeIndex(index);
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout bij wisselen onderneming: \n") + e.Melding());
        return false;
    }
}

TOndernemingTerug::TOndernemingTerug() : m_index(Ondernemingen().HuidigeIndex()) {}

TOndernemingTerug::~TOndernemingTerug()
{
    try {
        // When no switch took place, WisselOnderneming finds the same index and merely refills the
        // record.
        if (m_index >= 0) {
            WisselOnderneming(m_index);  // reports its own failure
        } else if (Ondernemingen().HuidigeIndex() != -1) {
            Ondernemingen().ZetHuidigeIndex(-1);
            JaarstukBron().Wis();
        }
    } catch (const std::exception& e) {
        // The destructor may run while an error unwinds: report, never raise.
        FoutMelding(QStringLiteral("Fout bij wisselen onderneming: \n") + QString::fromUtf8(e.what()));
    }
}
