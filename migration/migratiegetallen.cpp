/*
 * Writes the "getallen" element: the input amounts of each person and, after them, the tables for
 * annuity room, losses, childcare, study costs, world income, loans and shareholdings.
 * SchrijfGetallen calls one writer per group in a fixed order, and that order is the order of the
 * output. The writers read the shared calculation tables and records, mostly by byte offset, and
 * leave the person elements to PerPersoon. Most run inside Groep, which turns an exception into a
 * log line and a false answer; the first false ends the chain.
 */
#include "calc/aangiftetabellen.h"
#include "foundation/recordextended.h"
#include "foundation/sofinummer.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/studiejaren.h"
#include "calc/toeslagen.h"
#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"
#include "migration/migratietags.h"

#include <functional>

namespace {

// The annuity-room table holds, for each person, eight years from 2013 to 2020 with 21 int32
// values a year. These three constants form the offset in SchrijfJaarInhaalRuimte, so a wrong
// count shifts all later years and the partner's whole part.
constexpr int kEersteInhaalJaar = 2013;
constexpr int kInhaalJaren = 8;
constexpr int kInhaalWaarden = 21;
// Items 101 to 139 are 39 consecutive values, found at indexes 70 to 108 of the person's row.
constexpr int kWereldInkEerste = 101;
constexpr int kWereldInkLaatste = 139;
constexpr int kWereldInkBegin = 70;  // item 101 is the person's 71st world-income value

// Runs one group writer; a failure is logged under its key and answers false.
bool Groep(TMigratieMapping& x, const char* sleutel, const std::function<void()>& schrijver)
{
    // The false answer is what stops the && chain in SchrijfGetallen. Only the key and the message
    // are logged here; a tag that the writer had opened is not closed.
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
    // PartnerMeeschrijven serves as the highest person index: 0 writes the declarant only, 1 both
    // persons. With beidePersonen the partner's element is there regardless of it.
    const int laatste = beidePersonen ? 1 : x.PartnerMeeschrijven;
    for (int p = 0; p <= laatste; ++p) {
        const QString tag = MigratiePersoonTag(p);
        x.BeginTag(tag, QString());
        schrijver(p);
        x.EindeTag(tag);
    }
}

// The first group, and the only one that SchrijfGetallen runs outside Groep.
void SchrijfBedragen(TMigratieMapping& x)
{
    x.BeginTag(QStringLiteral("Bedrag"), QString());
    TRekenExtendedWaarden& ext = RekenGegevens().Extended;
    const TAangifteTabellen& t = AangifteTabellen();
    PerPersoon(x, [&](int p) {
        // Runs over the whole input range, both ends included, and hands over every amount, zeros
        // too; BedragTag makes the element name from the number.
        for (int n = rv::EersteInvoer; n <= rv::LaatsteInvoer; ++n) x.SchrijfInt(BedragTag(n), Invoer(p, n), false);
        x.SchrijfReal(QStringLiteral("AndertariefPerc0"), xmltype::Decimal, false, ext.Andertariefactor(p, 0));
        x.SchrijfReal(QStringLiteral("AndertariefPerc1"), xmltype::Decimal, false, ext.Andertariefactor(p, 1));
        // Elements 1, 7 and 13 of the loss table: the amounts of its first three years.
        for (int rij = 0; rij < 3; ++rij)
            x.SchrijfInt(QStringLiteral("V_inkomenVerlies%1").arg(rij + 1),
                         TAangifteTabellen::VerliesWaarde(t.VerliesBox1, p, rij, at::VerliesKolomBedrag), false);
    });
    // When the partner is not written along, the partner's element still appears, with just these
    // seven amounts in this order. Otherwise PerPersoon has already written it in full, so the
    // test prevents a second one.
    if (x.PartnerMeeschrijven == 0) {
        x.BeginTag(MigratiePersoonTag(1), QString());
        for (int n : {6615, 6619, 6609, 6618, 6634, 6635, 6625}) x.SchrijfInt(BedragTag(n), Invoer(1, n), false);
        x.EindeTag(MigratiePersoonTag(1));
    }
    x.EindeTag(QStringLiteral("Bedrag"));
}

void SchrijfJaarInhaalRuimte(TMigratieMapping& x)
{
    // Pairs the index in the year's 21 values with its element name, in output order. Indexes 15,
    // 16, 18, 19 and 20 are not listed and so are not exported.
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
            // Index within the table in int32 steps, times 4 for the byte offset. For the partner
            // (p = 1), year 2015 (j = 2) and value 3 this gives ((8 + 2) * 21 + 3) * 4 = 852.
            auto waarde = [&](int i) { return tabel.Int32(((p * kInhaalJaren + j) * kInhaalWaarden + i) * 4); };
            // A year is left out when these five values are all zero, even if another value of
            // that year, such as the remaining room, is not.
            if (!waarde(0) && !waarde(1) && !waarde(2) && !waarde(3) && !waarde(12)) continue;
            // The element carries the calendar year: j = 0 gives "jaar_2013" and j = 7
            // "jaar_2020".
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
    // One writer for two tables of the same layout; only the group name, the table and the prefix
    // of the value names differ.
    x.BeginTag(groep, QString());
    PerPersoon(x, [&](int p) {
        for (int rij = 0; rij < 9; ++rij) {
            auto waarde = [&](int k) { return TAangifteTabellen::VerliesWaarde(tabel, p, rij, k); };
            // Columns 1, 2 and 5 decide whether a row counts as filled. A row with amounts in
            // other columns only is not written.
            if (!waarde(1) && !waarde(2) && !waarde(5)) continue;
            // The rows are numbered by year from 11, so row 0 is "ZAjaar_11" and row 8
            // "ZAjaar_19". A skipped row leaves a gap and does not renumber the rest.
            const QString jaar = QStringLiteral("ZAjaar_%1").arg(11 + rij);
            x.BeginTag(jaar, QString());
            // All columns of a filled row are written, numbered from 0: "NietgerZa_0",
            // "NietgerZa_1" and so on.
            for (int k = 0; k < at::VerliesKolommen; ++k) x.SchrijfInt(voorvoegsel + QString::number(k), waarde(k), false);
            x.EindeTag(jaar);
        }
    });
    x.EindeTag(groep);
}

// Uses the beidePersonen argument of PerPersoon, so the partner's two factors are exported even
// when the partner's other figures are not.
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
    // The childcare figures as the allowance step computes them from the rows.
    BepaalToetsingsinkomen();
    TRekenExtendedWaarden& ext = RekenGegevens().Extended;
    x.BeginTag(QStringLiteral("Kinderopvang"), QString());
    // All five rows are written as KOT_1 to KOT_5, empty ones included. `rij` holds what was typed
    // and `uit` what was computed; they belong together by the same index.
    for (int i = 0; i <= 4; ++i) {
        const TKinderopvangRij& rij = ext.Kinderopvang[i];
        const TToeslagGegevens::TOpvangRij& uit = ToeslagGegevens().Opvang[static_cast<std::size_t>(i)];
        const QString groep = QStringLiteral("KOT_%1").arg(i + 1);
        x.BeginTag(groep, QString());
        // The hours are cut to whole hours, not rounded: 86.5 is written as 86.
        x.SchrijfInt(QStringLiteral("K_UrenOpvangMaand"), static_cast<int64_t>(rij.Uren), false);
        x.SchrijfInt(QStringLiteral("K_kostenmaand"), uit.KostenPerMaand, false);
        x.SchrijfInt(QStringLiteral("K_toeslagMaand"), uit.Toeslag2021, false);
        x.SchrijfReal(QStringLiteral("K_KostenUur"), xmltype::Decimal, false, rij.Uurprijs);
        // The computed figures belong to a row with costs of care only.
        const bool opvang = uit.KostenPerMaand > 0;
        if (opvang) x.SchrijfReal(QStringLiteral("k_percentage"), xmltype::Decimal, false, uit.Percentage2021);
        QString soort;
        // The stored letter counts in either case. A letter outside these four, or an empty byte,
        // leaves the kind of care empty.
        switch (QChar(rij.Soort).toUpper().unicode()) {
        case u'B': soort = QStringLiteral("Buitenschools"); break;
        case u'D': soort = QStringLiteral("Dagopvang"); break;
        case u'G': soort = QStringLiteral("GastouderD"); break;
        case u'H': soort = QStringLiteral("GastouderB"); break;
        default: break;
        }
        x.SchrijfTekstVeld(QStringLiteral("K_TypeOpvang"), soort, false);
        // The first-child mark counts only with costs of care. "K_IsEersteKind" is absent when it
        // does not hold, whereas "LeersteKind" is written either way, as 1 or 0.
        const bool eerste = opvang && uit.EersteKind;
        if (eerste) x.SchrijfTekstVeld(QStringLiteral("K_IsEersteKind"), QStringLiteral("true"), false);
        x.SchrijfInt(QStringLiteral("LeersteKind"), eerste ? 1 : 0, false);
        // The indication for next year: the costs that count and the allowance.
        x.SchrijfInt(QStringLiteral("K_kostenmaandVJ"), uit.Vergoed2022, false);
        x.SchrijfInt(QStringLiteral("K_toeslagMaandVJ"), uit.Toeslag2022, false);
        // There is no separate price for next year; the typed price per hour is repeated under the
        // second name.
        x.SchrijfReal(QStringLiteral("K_KostenUurVJ"), xmltype::Decimal, false, rij.Uurprijs);
        if (opvang) x.SchrijfReal(QStringLiteral("k_percentageVJ"), xmltype::Decimal, false, uit.Percentage2022);
        x.EindeTag(groep);
    }
    x.EindeTag(QStringLiteral("Kinderopvang"));
}

void SchrijfWereldinkomen(TMigratieMapping& x)
{
    const ib::TRecordBytes& tabel = AangifteTabellen().BuitenlandsInkomen;
    x.BeginTag(QStringLiteral("Wereldinkomen"), QString());
    PerPersoon(x, [&](int p) {
        // The offset is the person's row plus (70 + n - 101) * 4: item 101 lies at byte 280 of the
        // row and item 139 at byte 432.
        for (int n = kWereldInkEerste; n <= kWereldInkLaatste; ++n)
            x.SchrijfInt(WereldInkTag(n),
                         tabel.Int32(p * at::BuitenlandsInkomenRijGrootte + (kWereldInkBegin + n - kWereldInkEerste) * 4),
                         false);
    });
    x.EindeTag(QStringLiteral("Wereldinkomen"));
}

// A one-letter field of a row as text; an empty byte gives "".
QString Letter(const ib::TRecordBytes& r, int offset)
{
    // Without the test on 0 an empty field would become a string of one null character, which is
    // not empty and not allowed in XML.
    const uint8_t c = r.Byte(offset);
    return c == 0 ? QString() : QString(QChar(c));
}

void SchrijfPrestatieNormbedragen(TMigratieMapping& x)
{
    const ib::TRecordBytes& t = AangifteTabellen().Studiefinanciering;
    const QString sectie = QStringLiteral("StudiekostenPrestatieBeurs"), groep = QStringLiteral("StudiePrestatie");
    x.BeginTag(sectie, QString());
    PerPersoon(x, [&](int p) {
        // Each study row is written, also an empty one, so the position of an element in the
        // output equals its row number.
        for (int r = 0; r < studie::Rijen; ++r) {
            const int o = studie::RijOffset(p, r);
            x.BeginTag(groep, QString());
            x.SchrijfTekstVeld(QStringLiteral("SoortOnderwijs"), Letter(t, o + studie::Niveau), false);
            x.SchrijfInt(QStringLiteral("Studiejaar1"), t.Int32(o + studie::Beginjaar), false);
            // The dates are read from a field of 20 characters, of which the first 8 count. A
            // blank date leaves out its element instead of writing an empty one.
            for (const auto& [naam, veld] : {std::pair{"Vanaf", studie::Begindatum}, {"Totaan", studie::Einddatum}})
                if (const QString datum = t.Tekst(o + veld, 20).left(8); !datum.trimmed().isEmpty())
                    x.SchrijfDatum(QLatin1String(naam), datum);
            x.SchrijfInt(QStringLiteral("PrestatieBeursForfait"), t.Int32(o + studie::Bedrag), false);
            x.SchrijfInt(QStringLiteral("DefinitieveLening"), t.Int32(o + studie::Lening), false);
            x.EindeTag(groep);
        }
    });
    x.EindeTag(sectie);
}

// The surrounding element and the element of each loan have the same name, "LeningDerden", so
// whoever reads the output has to tell them apart by depth.
void SchrijfLeningDerden(TMigratieMapping& x)
{
    const QString sectie = QStringLiteral("LeningDerden");
    x.BeginTag(sectie, QString());
    PerPersoon(x, [&](int p) {
        for (int i = 1; i <= la::Rijen; ++i) {
            const ib::TRecordBytes& r = LeningenEnAandelen().Lening(p, i);
            // One of the two marks is enough: a row without the filled mark is still exported when
            // it is marked as an interest row.
            if (r.Byte(lr::Gevuld) == 0 && r.Byte(lr::Renterij) == 0) continue;
            const auto tekst = [&](const char* naam, int offset, int lengte) {
                x.SchrijfTekstVeld(QLatin1String(naam), r.Tekst(offset, lengte), false);
            };
            const auto bedrag = [&](const char* naam, int nr) {
                x.SchrijfInt(QLatin1String(naam), r.Int32(lr::BedragOffset(nr)), false);
            };
            x.BeginTag(sectie, QString());
            tekst("LD_Voorl", lr::Voorletters, lr::VoorlettersLengte);
            tekst("LD_tussenvoeg", lr::Tussenvoegsel, lr::TussenvoegselLengte);
            tekst("LD_verstrekker", lr::Naam, lr::NaamLengte);
            tekst("LD_BSN", lr::Bsn, lr::BsnLengte);
            tekst("LD_TIN", lr::Tin, lr::TinLengte);
            tekst("LD_Omschrijving", lr::Omschrijving, lr::OmschrijvingLengte);
            tekst("LD_nummer", lr::Nummer, lr::NummerLengte);
            tekst("LD_StartDatum", lr::Begindatum, lr::DatumLengte);
            tekst("LD_Einddatum", lr::Einddatum, lr::DatumLengte);
            // The loan-form letter is put in upper case, and "R" is exported as "O". Other letters
            // keep their meaning and an empty one stays empty.
            const QString vorm = Letter(r, lr::Leningvorm).toUpper();
            x.SchrijfTekstVeld(QStringLiteral("LD_Vorm"), vorm == QLatin1String("R") ? QStringLiteral("O") : vorm, false);
            x.SchrijfReal(QStringLiteral("LD_Rentepercentage"), xmltype::Decimal, false, ib::LeesRecordExtended(r, lr::Rentepercentage));
            tekst("LD_ValutacodeHoofdsom", lr::Valuta, lr::CodeLengte);
            // Amounts 1-7: principal, balance at the start and at the end of the
            // year, principal and end balance in the currency, debt, interest.
            bedrag("LD_Hoofdsom", 1);
            // The amounts are not written in the order of their numbers. The second argument ties
            // an element to its amount, so lines may move but name and number have to stay
            // together.
            bedrag("LD_HoofdsomValuta", 4);
            bedrag("LD_StandEindJaar", 3);
            bedrag("LD_standeindjaarvaluta", 5);
            bedrag("LD_StandBeginJaar", 2);
            bedrag("LD_eigenwoningschuld", 6);
            bedrag("LD_eigenwoningRente", 7);
            tekst("LD_Straat", lr::Adres, lr::AdresLengte);
            tekst("LD_HuisNr", lr::Huisnummer, lr::HuisnummerLengte);
            tekst("LD_Toevoeg", lr::Toevoeging, lr::ToevoegingLengte);
            tekst("LD_Postcode", lr::Postcode, lr::PostcodeLengte);
            tekst("LD_plaats", lr::Plaats, lr::PlaatsLengte);
            tekst("LD_Landcode", lr::Land, lr::CodeLengte);
            x.SchrijfTekstVeld(QStringLiteral("LD_BijEigenBV"), Letter(r, lr::BijEigenBv), false);
            x.EindeTag(sectie);
        }
    });
    x.EindeTag(sectie);
}

void SchrijfAbAandelen(TMigratieMapping& x)
{
    const QString sectie = QStringLiteral("AbAandelen");
    x.BeginTag(sectie, QString());
    PerPersoon(x, [&](int p) {
        for (int i = 1; i <= la::Rijen; ++i) {
            const ib::TRecordBytes& r = LeningenEnAandelen().Aandeelhouding(p, i);
            // Shareholdings have one filled mark, without the second mark that loans have. Rows
            // are counted from 1 in both tables.
            if (r.Byte(lr::AandeelGevuld) == 0) continue;
            x.BeginTag(sectie, QString());
            x.SchrijfTekstVeld(QStringLiteral("AB_Naam"), r.Tekst(lr::Vennootschap, lr::VennootschapLengte), false);
            x.SchrijfTekstVeld(QStringLiteral("Ab_soortAandeel"), Letter(r, lr::SoortLetter1), false);
            x.SchrijfTekstVeld(QStringLiteral("Ab_SoortAandeelAnders"), Letter(r, lr::SoortLetter2), false);
            x.SchrijfTekstVeld(QStringLiteral("Ab_BasisVanHetAb"), Letter(r, lr::BezitLetter), false);
            x.SchrijfTekstVeld(QStringLiteral("Ab_aantalzelfTekst"), r.Tekst(lr::AantalAandelen, lr::AantalAandelenLengte),
                               false);
            // The total number of shares, the divisor of the typed number.
            x.SchrijfReal(QStringLiteral("Ab_aantaltotaal"), xmltype::Decimal, false, ib::LeesRecordExtended(r, lr::PercentageTweede));
            // The company's RSIN, its digits in the normal form of nine.
            x.SchrijfTekstVeld(QStringLiteral("AB_Finr"), NormaliseerBSN(r.Tekst(lr::Rsin, lr::RsinLengte)), false);
            // Amounts 1-5: acquisition price, value on 1 January and on 31
            // December, purchase debt on 1 January and on 31 December.
            const char* namen[] = {"AB_verkrijgingsprijs", "AB_Waarde1_1", "AB_Waarde31_12", "AB_Schuld1_1",
                                   "AB_Schuld31_12"};
            // The output order differs from the record order: the values on 1 January and 31
            // December come first, then the acquisition price and the two debts. `namen` is in
            // record order, hence nr - 1: number 2 gives "AB_Waarde1_1".
            for (const int nr : {2, 3, 1, 4, 5})
                x.SchrijfInt(QLatin1String(namen[nr - 1]), r.Int32(lr::AandeelBedragOffset(nr)), false);
            x.EindeTag(sectie);
        }
    });
    x.EindeTag(sectie);
}

}  // namespace

// True means that all groups were written and the element was closed. On false the failure has
// been logged, but the closing "getallen" tag has not been written.
bool SchrijfGetallen(TMigratieMapping& x)
{
    try {
        const TAangifteTabellen& t = AangifteTabellen();
        x.BeginTag(QStringLiteral("getallen"), QString());
        // Has no Groep around it: an exception here goes to the catch below and is logged under
        // "SchrijfGetallen".
        SchrijfBedragen(x);
        // The && makes the order matter: after the first group that fails the later ones are not
        // called. If the childcare group fails, for example, world income, loans and shares are
        // missing too.
        const bool gelukt =
            Groep(x, "SchrijfJaarInhaalRuimte", [&] { SchrijfJaarInhaalRuimte(x); }) &&
            Groep(x, "SchrijfNietGerZa",
                  [&] { SchrijfVerliesTabel(x, QStringLiteral("NietGerZA"), t.NietGerZA, QStringLiteral("NietgerZa_")); }) &&
            Groep(x, "SchrijfWoonlandFactor", [&] { SchrijfWoonlandFactor(x); }) &&
            Groep(x, "SchrijfKinderopvang", [&] { SchrijfKinderopvang(x); }) &&
            Groep(x, "SchrijfPrestatieNormbedragen", [&] { SchrijfPrestatieNormbedragen(x); }) &&
            Groep(x, "WERELDINKOMEN", [&] { SchrijfWereldinkomen(x); }) &&
            Groep(x, "SchrijfLeningDerden", [&] { SchrijfLeningDerden(x); }) &&
            Groep(x, "SchrijfVerliesRecAB", [&] {
                SchrijfVerliesTabel(x, QStringLiteral("VerliesRecAB"), t.VerliesRecAB, QStringLiteral("VerliesRecAB_"));
            }) &&
            Groep(x, "SchrijfAbAandelen", [&] { SchrijfAbAandelen(x); });
        if (!gelukt) return false;
        x.EindeTag(QStringLiteral("getallen"));
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QStringLiteral("SchrijfGetallen"), MigratieFoutmelding(e));
        return false;
    }
}
