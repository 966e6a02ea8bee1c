/*
 * Lets the return document read and write the live calculation data as stored bytes. The
 * registered object keeps no state: a block type or a row number is turned into a reference to the
 * global data, and bytes go in or out through that reference. Blocks with a layout of their own
 * are handled in the two switches; the plain tables fall through to a shared lookup that throws
 * for an unknown type. Tables, rows and plain value arrays are written only when the size is
 * right.
 */
#include "calc/orvrekenkoppeling.h"

#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/recordbytes.h"
#include "foundation/tavfout.h"
#include "returndoc/orvrekendata.h"

#include <cstring>

namespace {

// 32-bit values to and from their stored little-endian form, value by value.
QByteArray NaarBytes(const int32_t* waarden, int aantal)
{
    // Allocated at full size, four bytes per value, since the loop writes through a raw pointer;
    // value 2 lands at bytes 8..11.
    QByteArray b(aantal * 4, '\0');
    for (int i = 0; i < aantal; ++i) ib::SchrijfInt32(b.data() + 4 * i, waarden[i]);
    return b;
}

void UitBytes(const QByteArray& b, int32_t* waarden, int aantal)
{
    // Tested before the loop, which reads four bytes per value without a check of its own; the
    // block must fit exactly, for a longer one is refused as well.
    if (b.size() != aantal * 4) ib::GooiBereikfout(b.size(), aantal * 4, aantal * 4);
    for (int i = 0; i < aantal; ++i) waarden[i] = ib::LeesInt32(b.constData() + 4 * i);
}

void ZetTabel(ib::TRecordBytes& tabel, const QByteArray& b)
{
    if (!tabel.ZetBytes(b)) ib::GooiBereikfout(b.size(), tabel.Grootte(), tabel.Grootte());
}

class TRekenKoppeling : public TOrvRekenData {
public:
    QByteArray GeefBlok(int32_t type) const override
    {
        TAangifteTabellen& t = AangifteTabellen();
        switch (type) {
        case orv::BlokRekenvariabelen: return Rekenvariabelen().NaarStroom();
        case orv::BlokCodetotalen: return Codetotalen().NaarStroom();
        case orv::BlokInvoer: return NaarBytes(Invoervariabelen().Data(), rv::AantalInvoerElementen);
        // Three groups of 210 values form one array of 630 values, 2520 bytes; reading and writing
        // must use the same count.
        case orv::BlokWereldinkomen: return NaarBytes(RekenGegevens().Bewaard.PersoonResultatenData(), 3 * 210);
        case orv::BlokOud1044: {
            const auto& blok = RekenGegevens().Bewaard.OudZijblok;
            return QByteArray(reinterpret_cast<const char*>(blok.data()), static_cast<qsizetype>(blok.size()));
        }
        default: return Tabel(t, type).Bytes();
        }
    }

    void ZetBlok(int32_t type, const QByteArray& b, bool kopie) override
    {
        TAangifteTabellen& t = AangifteTabellen();
        switch (type) {
        case orv::BlokRekenvariabelen:
            // The variables must exist before a reference to either set is taken. The choice by
            // kopie concerns this block alone; the other types ignore it.
            MaakRekenvariabelen();
            (kopie ? RekenvariabelenKopie() : Rekenvariabelen()).UitStroom(b);
            return;
        case orv::BlokCodetotalen: Codetotalen().UitStroom(b); return;
        case orv::BlokInvoer: UitBytes(b, Invoervariabelen().Data(), rv::AantalInvoerElementen); return;
        case orv::BlokWereldinkomen: UitBytes(b, RekenGegevens().Bewaard.PersoonResultatenData(), 3 * 210); return;
        case orv::BlokOud1044: {
            auto& blok = RekenGegevens().Bewaard.OudZijblok;
            // memcpy checks nothing, so the length must match first.
            if (b.size() != static_cast<qsizetype>(blok.size())) ib::GooiBereikfout(b.size(), 1800, 1800);
            std::memcpy(blok.data(), b.constData(), blok.size());
            return;
        }
        default: ZetTabel(Tabel(t, type), b);
        }
    }

    QByteArray GeefRij(int32_t type, int persoon, int rij) const override { return Rij(type, persoon, rij).Bytes(); }

    void ZetRij(int32_t type, int persoon, int rij, const QByteArray& b) override
    {
        ZetTabel(Rij(type, persoon, rij), b);
    }

    int32_t Getal(orv::TRekenGetal getal) const override
    {
        switch (getal) {
        case orv::TRekenGetal::FiscalePartnerStatus: return RekenToestand().FiscalePartnerStatus;
        // Held unsigned in the calculation; the cast here and the one in ZetGetal mirror each
        // other, so a stored value returns as the same bits.
        case orv::TRekenGetal::PartnerSituatie: return static_cast<int32_t>(RekenToestand().PartnerKeuzeStatus);
        case orv::TRekenGetal::LeeftijdAangever: return Codetotalen().Leeftijd[0];
        case orv::TRekenGetal::LeeftijdPartner: return Codetotalen().Leeftijd[1];
        case orv::TRekenGetal::LeeftijdPaar: return Codetotalen().Leeftijd[2];
        }
        return 0;
    }

    void ZetGetal(orv::TRekenGetal getal, int32_t waarde) override
    {
        switch (getal) {
        case orv::TRekenGetal::FiscalePartnerStatus: RekenToestand().FiscalePartnerStatus = waarde; break;
        case orv::TRekenGetal::PartnerSituatie: RekenToestand().PartnerKeuzeStatus = static_cast<uint32_t>(waarde); break;
        case orv::TRekenGetal::LeeftijdAangever: Codetotalen().Leeftijd[0] = waarde; break;
        case orv::TRekenGetal::LeeftijdPartner: Codetotalen().Leeftijd[1] = waarde; break;
        case orv::TRekenGetal::LeeftijdPaar: Codetotalen().Leeftijd[2] = waarde; break;
        }
    }

    // The leading :: picks the free function; without it these members would call themselves
    // without end.
    void ConverteerVoorOpslaan() override { ::ConverteerVoorOpslaan(); }
    void ConverteerNaLaden() override { ::ConverteerNaLaden(); }
    void ZetProgrammaVersieNummer(const QString& versie) override { ::ZetProgrammaVersieNummer(versie); }

    // What the return stores, as a new return starts it; the values that a
    // load derives again (ConverteerNaLaden) are set by the load itself.
    void WisAangifte(bool kopie) override
    {
        TRekenGegevens& g = RekenGegevens();
        // Only made when one of the two sets is missing; the clearing on the next line needs the
        // chosen set to exist. Here too kopie selects only between these two; the rest is cleared
        // in both cases.
        if (!g.Store || !g.Kopie) MaakRekenvariabelen();
        (kopie ? RekenvariabelenKopie() : Rekenvariabelen()).Wis();
        WisAangifteRekengegevens();
        g.Bewaard.OudZijblok.fill(0);
        LeningenEnAandelen().Wis();
    }

private:
    static ib::TRecordBytes& Tabel(TAangifteTabellen& t, int32_t type)
    {
        switch (type) {
        case orv::BlokJaarInhaalRuimte: return t.JaarInhaalRuimte;
        case orv::BlokNietGerZA: return t.NietGerZA;
        case orv::BlokOud1036: return t.Oud1036;
        case orv::BlokVerliesRecAB: return t.VerliesRecAB;
        case orv::BlokVerlies1051: return t.VerliesOverig;
        case orv::BlokVerliesBox1: return t.VerliesBox1;
        case orv::BlokStudiefinanciering: return t.Studiefinanciering;
        case orv::BlokStudiekosten: return t.Studiekosten;
        default: throw ETavFout(QStringLiteral("Onbekend rekenblok %1").arg(type));
        }
    }

    static ib::TRecordBytes& Rij(int32_t type, int persoon, int rij)
    {
        // Loans and shareholdings are stored per person and row, so they are no part of Tabel; a
        // type that is neither of the two throws.
        if (type == orv::BlokLening) return LeningenEnAandelen().Lening(persoon, rij);
        if (type == orv::BlokAandeelhouding) return LeningenEnAandelen().Aandeelhouding(persoon, rij);
        throw ETavFout(QStringLiteral("Onbekende rijtabel %1").arg(type));
    }
};

}  // namespace

void RegistreerOrvRekenKoppeling() { RegistreerOrvRekenData(std::make_unique<TRekenKoppeling>()); }
