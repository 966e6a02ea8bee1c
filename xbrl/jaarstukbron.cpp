#include "xbrl/jaarstukbron.h"

#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"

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
    if (d.size() != 8 || !IsGetal(d)) return -1;
    return d.mid(4, 4).toLongLong() * 10000 + d.mid(2, 2).toLongLong() * 100 + d.left(2).toLongLong();
}
}  // namespace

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
    const long long d = Sorteerbaar(datum.left(8));
    const long long begin = Sorteerbaar(JaarstukBron().BoekjaarBegin);
    const long long eind = Sorteerbaar(JaarstukBron().BoekjaarEinde);
    return d >= 0 && begin >= 0 && eind >= 0 && d >= begin && d <= eind;
}

bool VolgendeJaarstukKaart(int& cursor, const QString& code)
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    const QString gezocht = code.left(7);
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
        if (lijst.HuidigeIndex() == index) return true;
        TOnderneming& nieuw = lijst.Onderneming(index);
        if (!HeeftJaarstuk(nieuw))
            throw ETavFout(QStringLiteral("Jaarstukkenbestand ") + nieuw.Naam() + QStringLiteral(" niet gevonden."));
        if (lijst.HuidigeIndex() >= 0) lijst.BewaarHuidige();
        TJaarstukBron& bron = JaarstukBron();
        // Nothing of the previous enterprise may remain when the new one is read.
        bron.Wis();
        if (bron.laadOnderneming) bron.laadOnderneming(index);
        lijst.ZetHuidigeIndex(index);
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout bij wisselen onderneming: \n") + e.Melding());
        return false;
    }
}
