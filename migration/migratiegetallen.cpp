#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"
#include "migration/migratietags.h"

#include <functional>

namespace {

constexpr int kEersteInhaalJaar = 2013;
constexpr int kInhaalJaren = 8;
constexpr int kInhaalWaarden = 21;
constexpr int kWereldInkEerste = 101;
constexpr int kWereldInkLaatste = 139;
constexpr int kWereldInkBegin = 70;  // item 101 is the person's 71st world-income value

// Runs one group writer; a failure is logged under its key and answers false.
bool Groep(TMigratieMapping& x, const char* sleutel, const std::function<void()>& schrijver)
{
    try {
        schrijver();
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QLatin1String(sleutel), MigratieFoutmelding(e));
        return false;
    }
}

// Opens the person element of every person written.
void PerPersoon(TMigratieMapping& x, const std::function<void(int)>& schrijver, bool beidePersonen = false)
{
    const int laatste = beidePersonen ? 1 : x.PartnerMeeschrijven;
    for (int p = 0; p <= laatste; ++p) {
        const QString tag = MigratiePersoonTag(p);
        x.BeginTag(tag, QString());
        schrijver(p);
        x.EindeTag(tag);
    }
}

void SchrijfBedragen(TMigratieMapping& x)
{
    x.BeginTag(QStringLiteral("Bedrag"), QString());
    TRekenExtendedWaarden& ext = RekenGegevens().Extended;
    const TAangifteTabellen& t = AangifteTabellen();
    PerPersoon(x, [&](int p) {
        for (int n = rv::EersteInvoer; n <= rv::LaatsteInvoer; ++n) x.SchrijfInt(BedragTag(n), Invoer(p, n), false);
        x.SchrijfReal(QStringLiteral("AndertariefPerc0"), xmltype::Decimal, false, ext.Andertariefactor(p, 0));
        x.SchrijfReal(QStringLiteral("AndertariefPerc1"), xmltype::Decimal, false, ext.Andertariefactor(p, 1));
        // Elements 1, 7 and 13 of the loss table: the amounts of its first three years.
        for (int rij = 0; rij < 3; ++rij)
            x.SchrijfInt(QStringLiteral("V_inkomenVerlies%1").arg(rij + 1),
                         TAangifteTabellen::VerliesWaarde(t.VerliesBox1, p, rij, at::VerliesKolomBedrag), false);
    });
    if (x.PartnerMeeschrijven == 0) {
        x.BeginTag(MigratiePersoonTag(1), QString());
        for (int n : {6615, 6619, 6609, 6618, 6634, 6635, 6625}) x.SchrijfInt(BedragTag(n), Invoer(1, n), false);
        x.EindeTag(MigratiePersoonTag(1));
    }
    x.EindeTag(QStringLiteral("Bedrag"));
}

void SchrijfJaarInhaalRuimte(TMigratieMapping& x)
{
    static const std::pair<int, const char*> kWaarden[] = {
        {0, "Pers_inkomen_A"},
        {1, "Pens_aangroei_E"},
        {2, "For_dotatie_G"},
        {3, "Lijfr_premies_H"},
        {4, "Aow_franchise_B"},
        {5, "Premie_grondslag_C"},
        {6, "Gewaardeerde_grondslag_D"},
        {7, "Gewaardeerde_aangroei_F"},
        {8, "Saldo_for_Pensioen_lijfrente_I"},
        {9, "Niet_benutte_jaarruimte_J"},
        {10, "Benutte_jaarruimte"},
        {11, "Restant_jaarruimte"},
        {12, "Lijfr_premies_Eerder_benut_K"},
        {13, "Niet_Benutte_jaarruimte_L"},
        {14, "ZelfIngetikteJaarrumte"},
        {17, "PremiesNettoPensioenBedrag"},
    };
    const ib::TRecordBytes& tabel = AangifteTabellen().JaarInhaalRuimte;
    x.BeginTag(QStringLiteral("JaarInhaalRuimte"), QString());
    PerPersoon(x, [&](int p) {
        for (int j = 0; j < kInhaalJaren; ++j) {
            auto waarde = [&](int i) { return tabel.Int32(((p * kInhaalJaren + j) * kInhaalWaarden + i) * 4); };
            if (!waarde(0) && !waarde(1) && !waarde(2) && !waarde(3) && !waarde(12)) continue;
            const QString jaar = QStringLiteral("jaar_%1").arg(kEersteInhaalJaar + j);
            x.BeginTag(jaar, QString());
            for (const auto& [i, naam] : kWaarden) x.SchrijfInt(QLatin1String(naam), waarde(i), false);
            x.EindeTag(jaar);
        }
    });
    x.EindeTag(QStringLiteral("JaarInhaalRuimte"));
}

// "NietGerZA" and "VerliesRecAB": the first nine year rows of a loss table.
void SchrijfVerliesTabel(TMigratieMapping& x, const QString& groep, const ib::TRecordBytes& tabel,
                         const QString& voorvoegsel)
{
    x.BeginTag(groep, QString());
    PerPersoon(x, [&](int p) {
        for (int rij = 0; rij < 9; ++rij) {
            auto waarde = [&](int k) { return TAangifteTabellen::VerliesWaarde(tabel, p, rij, k); };
            if (!waarde(1) && !waarde(2) && !waarde(5)) continue;
            const QString jaar = QStringLiteral("ZAjaar_%1").arg(11 + rij);
            x.BeginTag(jaar, QString());
            for (int k = 0; k < at::VerliesKolommen; ++k) x.SchrijfInt(voorvoegsel + QString::number(k), waarde(k), false);
            x.EindeTag(jaar);
        }
    });
    x.EindeTag(groep);
}

void SchrijfWoonlandFactor(TMigratieMapping& x)
{
    TRekenExtendedWaarden& ext = RekenGegevens().Extended;
    x.BeginTag(QStringLiteral("WoonlandFactor"), QString());
    PerPersoon(
        x,
        [&](int p) {
            for (int i = 0; i <= 1; ++i)
                x.SchrijfReal(QStringLiteral("wlf_%1").arg(i), xmltype::Decimal, false, ext.Woonlandfactor(p, i));
        },
        true);
    x.EindeTag(QStringLiteral("WoonlandFactor"));
}

// The childcare rows hold the hours per month, the price per hour and the
// kind of care.
void SchrijfKinderopvang(TMigratieMapping& x)
{
    TRekenExtendedWaarden& ext = RekenGegevens().Extended;
    x.BeginTag(QStringLiteral("Kinderopvang"), QString());
    for (int i = 0; i <= 4; ++i) {
        const TKinderopvangRij& rij = ext.Kinderopvang[i];
        const QString groep = QStringLiteral("KOT_%1").arg(i + 1);
        x.BeginTag(groep, QString());
        x.SchrijfInt(QStringLiteral("K_UrenOpvangMaand"), static_cast<int64_t>(rij.Uren), false);
        x.SchrijfReal(QStringLiteral("K_KostenUur"), xmltype::Decimal, false, rij.Uurprijs);
        QString soort;
        switch (QChar(rij.Soort).toUpper().unicode()) {
        case u'B': soort = QStringLiteral("Buitenschools"); break;
        case u'D': soort = QStringLiteral("Dagopvang"); break;
        case u'G': soort = QStringLiteral("GastouderD"); break;
        case u'H': soort = QStringLiteral("GastouderB"); break;
        default: break;
        }
        x.SchrijfTekstVeld(QStringLiteral("K_TypeOpvang"), soort, false);
        x.EindeTag(groep);
    }
    x.EindeTag(QStringLiteral("Kinderopvang"));
}

void SchrijfWereldinkomen(TMigratieMapping& x)
{
    const ib::TRecordBytes& tabel = AangifteTabellen().BuitenlandsInkomen;
    x.BeginTag(QStringLiteral("Wereldinkomen"), QString());
    PerPersoon(x, [&](int p) {
        for (int n = kWereldInkEerste; n <= kWereldInkLaatste; ++n)
            x.SchrijfInt(WereldInkTag(n),
                         tabel.Int32(p * at::BuitenlandsInkomenRijGrootte + (kWereldInkBegin + n - kWereldInkEerste) * 4),
                         false);
    });
    x.EindeTag(QStringLiteral("Wereldinkomen"));
}

}  // namespace

bool SchrijfGetallen(TMigratieMapping& x)
{
    try {
        const TAangifteTabellen& t = AangifteTabellen();
        x.BeginTag(QStringLiteral("getallen"), QString());
        SchrijfBedragen(x);
        const bool gelukt =
            Groep(x, "SchrijfJaarInhaalRuimte", [&] { SchrijfJaarInhaalRuimte(x); }) &&
            Groep(x, "SchrijfNietGerZa",
                  [&] { SchrijfVerliesTabel(x, QStringLiteral("NietGerZA"), t.NietGerZA, QStringLiteral("NietgerZa_")); }) &&
            Groep(x, "SchrijfWoonlandFactor", [&] { SchrijfWoonlandFactor(x); }) &&
            Groep(x, "SchrijfKinderopvang", [&] { SchrijfKinderopvang(x); }) &&
            Groep(x, "WERELDINKOMEN", [&] { SchrijfWereldinkomen(x); }) &&
            Groep(x, "SchrijfVerliesRecAB", [&] {
                SchrijfVerliesTabel(x, QStringLiteral("VerliesRecAB"), t.VerliesRecAB, QStringLiteral("VerliesRecAB_"));
            });
        if (!gelukt) return false;
        x.EindeTag(QStringLiteral("getallen"));
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QStringLiteral("SchrijfGetallen"), MigratieFoutmelding(e));
        return false;
    }
}
