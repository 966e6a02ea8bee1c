/*
 * Describes message kinds by their number and turns response codes, tax numbers and period texts
 * into numbers. Names come from a table indexed by id, years from a table of id ranges, and the
 * group tests from fixed id lists, so adding a kind means looking at all three.
 * KlantEnSoortVanStatusRec uses the group tests to choose a client lookup and tax kind for a
 * status record. The only changeable state is one set of mandate codes, which InitMachtigingsCodes
 * must fill before they are compared with.
 */
#include "filing/berichtsoorten.h"

#include "database/klantopzoeken.h"

#include <QList>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>

namespace {

// Names by id, ten a row; nullptr where an id has no name.
constexpr std::array<const char*, 220> Namen = {
    "IB 2001", "IB 2001 O", "VpB 2001", "Best.EKA's", "IB 2002", "IB 2002 O", "VpB 2002", "Best.EKA's", "VIA's", "UZGB",
    "IB 2003", "IB 2003 W", "VpB 2003", "Best.EKA's", "OB 2004", "ICL 2004", "Loon 2004", "EKA status", "EKA's", "Bericht",
    "IB 2004", "IB 2004 W", "VpB 2004", "Best.EKA's", "OB 2005", "ICL 2005", "Loon 2005", nullptr, nullptr, nullptr,
    "IB 2005", "IB 2005 W", "VpB 2005", "SBA's", "OB 2006", "ICL 2006", "Loon 2006", "SBU's", nullptr, nullptr,
    "IB 2006", "IB 2006 W", "VpB 2006", "Aanvr.SBA's", "OB 2007", "ICL 2007", "Loon 2007", nullptr, nullptr, nullptr,
    "IB 2007", "IB 2007 W", "VpB 2007", "Intr.SBA's", "OB 2008", "ICL 2008", "Loon 2008", "Uitstel 2007", "Schatting 07/08", nullptr,
    "IB 2008", "IB 2008 W", "VpB 2008", "Act.VIA", "OB 2009", "ICL 2009", "Loon 2009", "Uitstel 2008", "Schatting", "VA 2009",
    "IB 2009", "IB 2009 W", "VpB 2009", "VA 2009 nw", "OB 2010", "ICP 2010", "Loon 2010", "Uitstel 2009", "SO VpB 09/10", "VA 2010",
    "IB 2010", "Toeslagen 2011", "VpB 2010", "VA 2010 nw", "OB 2011", "ICP 2011", "Loon 2011", "Uitstel 2010", nullptr, "VA 2011",
    "IB 2011", "Toeslagen 2012", "VpB 2011", "Aanvr.VIA", "OB 2012", "ICP 2012", "Loon 2012", "Uitstel 2011", "Aanw.ps 2011", "VA 2012",
    "IB 2012", "Toeslagen 2013", "VpB 2012", "Ann.VIA", "OB 2013", "ICP 2013", "Loon 2013", "Uitstel 2012", "Aanw.ps 2012", "VA 2013",
    "IB 2013", "Toeslagen 2014", "VpB 2013", "VIA ophalen", "OB 2014", "ICP 2014", "Loon 2014", "Uitstel 2013", "Aanw.ps 2013", "VA 2014",
    "IB 2014", "Toeslagen 2015", "VpB 2014", "OBSUP 2015", "OB 2015", "ICP 2015", "Loon 2015", "Uitstel 2014", "Aanw.ps 2014", "VA 2015",
    "IB 2015", "Toeslagen 2016", "VpB 2015", "OBSUP 2016", "OB 2016", "ICP 2016", "Loon 2016", "Uitstel 2015", "Aanw.ps 2015", "VA 2016",
    "IB 2016", "Toeslagen 2017", "VpB 2016", "OBSUP 2017", "OB 2017", "ICP 2017", "Loon 2017", "Uitstel 2016", "Aanw.ps 2016", "VA 2017",
    "OBSUP -2014", nullptr, nullptr, nullptr, "Erven 2017", "Schenken 2017", "Erven 2018", "Schenken 2018", "Erven 2019", "Schenken 2019",
    "IB 2017", "Toeslagen 2018", "VpB 2017", "OBSUP 2018", "OB 2018", "ICP 2018", "Loon 2018", "Uitstel 2017", "Aanw.ps 2017", "VA 2018",
    "IB 2018", "Toeslagen 2019", "VpB 2018", "OBSUP 2019", "OB 2019", "ICP 2019", "Loon 2019", "Uitstel 2018", "Aanw.ps 2018", "VA 2019",
    "IB 2019", "Toeslagen 2020", "VpB 2019", "OBSUP 2020", "OB 2020", "ICP 2020", "Loon 2020", "Uitstel 2019", "Aanw.ps 2019", "VA 2020",
    "Erven 2020", "Schenken 2020", "IB 2020", "Toeslagen 2021", "VpB 2020", "OBSUP 2021", "OB 2021", "ICP 2021", "Loon 2021", "Uitstel 2020",
    "Aanw.ps 2020", "VA 2021", "Erven 2021", "Schenken 2021", "IB 2021", "Toeslagen 2022", "VpB 2021", "OBSUP 2022", "OB 2022", "ICP 2022",
    "Loon 2022", "Uitstel 2021", "Aanw.ps 2021", "VA 2022", "Erven 2022", "Schenken 2022", "Loon 2023", "Erven 2023", "Schenken 2023", nullptr,
};

// Program years: each entry gives the ids from `van` to `tot` the year.
struct TJaarBereik {
    // Both ends belong to the range, so a single id is written as {89, 89}.
    int32_t van, tot, jaar;
};
// No ranges overlap and none holds an id of ZonderJaar, so the order of entries has no effect. A
// new kind needs an entry when its year differs from id / 10 + 2003: without one, 204 would give
// 2023 instead of 2022.
constexpr TJaarBereik JaarBereiken[] = {
    {0, 2, 2002},     {4, 6, 2003},     {10, 12, 2004},   {14, 16, 2004},   {20, 22, 2005},   {24, 26, 2005},
    {30, 32, 2006},   {34, 36, 2006},   {40, 42, 2007},   {44, 46, 2007},   {50, 52, 2008},   {54, 58, 2008},
    {60, 62, 2009},   {64, 69, 2009},   {70, 79, 2010},   {80, 87, 2011},   {89, 89, 2011},   {90, 92, 2012},
    {94, 99, 2012},   {100, 102, 2013}, {104, 109, 2013}, {110, 112, 2014}, {114, 119, 2014}, {150, 150, 2014},
    {120, 129, 2015}, {130, 139, 2016}, {152, 153, 2016}, {140, 149, 2017}, {154, 155, 2017}, {156, 157, 2018},
    {160, 169, 2018}, {158, 159, 2019}, {170, 179, 2019}, {180, 191, 2020}, {192, 203, 2021}, {204, 215, 2022},
    {216, 218, 2023},
};
// Ids without a year.
constexpr int32_t ZonderJaar[] = {8, 9, 13, 17, 18, 19, 23, 33, 37, 53, 59, 63, 103};

bool In(int32_t id, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

QString BerichtSoortNaam(int32_t id)
{
    // The range test must stand before the lookup, because || stops at the first true part and the
    // index would otherwise leave the table. The last part catches holes inside it, such as 27.
    if (id < 0 || id >= static_cast<int32_t>(Namen.size()) || !Namen[static_cast<std::size_t>(id)])
        return QStringLiteral("Onbekend");
    return QString::fromLatin1(Namen[static_cast<std::size_t>(id)]);
}

// Id 204 lies in {204, 215} and gives 2022, 17 is yearless and gives 0, and 43 is in neither list
// and gives 4 + 2003 = 2007. An id without a name gets a computed year too.
int32_t BerichtSoortJaar(int32_t id)
{
    for (const TJaarBereik& b : JaarBereiken)
        if (id >= b.van && id <= b.tot) return b.jaar;
    if (std::find(std::begin(ZonderJaar), std::end(ZonderJaar), id) != std::end(ZonderJaar)) return 0;
    // Integer division as the ids are numbered, truncating towards zero.
    return id / 10 + 2003;
}

// Id 204 gives 2022 % 10 = 2. The digit 0 stands for the yearless kinds as well as for those of
// 2010 and 2020.
int32_t BerichtSoortJaarCijfer(int32_t id) { return BerichtSoortJaar(id) % 10; }

// There is no upper limit, so an id beyond the name table also counts as current.
bool IsHuidigeBerichtSoort(int32_t id) { return id == 8 || id == 9 || id >= 17; }

bool IsInkomstenbelastingSoort(int32_t id)
{
    return In(id, {0, 1, 4, 5, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80, 90, 100, 110, 120, 130, 140, 160,
                   170, 180, 192, 204});
}
bool IsVennootschapsbelastingSoort(int32_t id)
{
    return In(id, {2, 6, 12, 22, 32, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 162, 172, 182, 194, 206});
}
bool IsOmzetbelastingSoort(int32_t id)
{
    return In(id, {14, 24, 34, 44, 54, 64, 74, 84, 94, 104, 114, 124, 134, 144, 164, 174, 184, 196, 208});
}
bool IsICPSoort(int32_t id)
{
    return In(id, {15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 165, 175, 185, 197, 209});
}
// The ids cannot be computed from the year, hence the lists: they go up by 10 as far as 146, then
// by 20 to 166, by 12 from 186 to 198, and by 6 from 210 to 216.
bool IsLoonheffingSoort(int32_t id)
{
    return In(id, {16, 26, 36, 46, 56, 66, 76, 86, 96, 106, 116, 126, 136, 146, 166, 176, 186, 198, 210, 216});
}
bool IsOBSuppletieSoort(int32_t id) { return In(id, {123, 133, 143, 150, 163, 173, 183, 195, 207}); }
bool IsUitstelSoort(int32_t id)
{
    return In(id, {57, 67, 77, 87, 97, 107, 117, 127, 137, 147, 167, 177, 187, 199, 211});
}
bool IsPartnerMeldingSoort(int32_t id) { return In(id, {98, 108, 118, 128, 138, 148, 168, 178, 188, 200, 212}); }
bool IsVoorlopigeAanslagSoort(int32_t id)
{
    return In(id, {69, 79, 89, 99, 109, 119, 129, 139, 149, 169, 179, 189, 201, 213});
}
bool IsVoorlopigeAanslagNieuwSoort(int32_t id) { return In(id, {73, 83}); }
bool IsSchattingSoort(int32_t id) { return In(id, {58, 68, 78}); }
bool IsToeslagenSoort(int32_t id) { return In(id, {81, 91, 101, 111, 121, 131, 141, 161, 171, 181, 193, 205}); }
// Id 59 belongs to the group although BerichtSoortNaam has no name for it.
bool IsMachtigingSoort(int32_t id) { return In(id, {43, 53, 59, 63, 93, 103}); }
bool IsEKAStatusSoort(int32_t id) { return In(id, {3, 7, 13, 23}); }
bool IsIBofVPBSoort(int32_t id) { return IsInkomstenbelastingSoort(id) || IsVennootschapsbelastingSoort(id); }
bool IsOBTypeSoort(int32_t id) { return IsOmzetbelastingSoort(id) || IsICPSoort(id) || IsOBSuppletieSoort(id); }

// Sorts the characters into letters and digits in one pass, then adds the number to the base of
// the letters. "MMS210" gives 130000 + 210 = 130210, and so does "mms210,5". Letters without an
// entry in Bases add 0, so "XYZ12" gives 12.
int32_t ResponseCodeNaarNummer(const QString& code)
{
    // The whole letter part has to equal an entry, so VALBLD is not taken for VAL. The bases lie
    // at least 10000 apart, which keeps numbers of up to four digits from running into the next
    // prefix.
    static const QList<std::pair<QString, int64_t>> Bases = {
        {QStringLiteral("ALS"), 100000}, {QStringLiteral("MAS"), 110000}, {QStringLiteral("BLS"), 120000},
        {QStringLiteral("MMS"), 130000}, {QStringLiteral("AMS"), 140000}, {QStringLiteral("VAL"), 150000},
        {QStringLiteral("MVS"), 160000}, {QStringLiteral("MRS"), 170000}, {QStringLiteral("OHS"), 180000},
        {QStringLiteral("WLS"), 190000}, {QStringLiteral("ARS"), 200000}, {QStringLiteral("BMS"), 210000},
        {QStringLiteral("VAS"), 220000}, {QStringLiteral("CNV"), 230000}, {QStringLiteral("AFS"), 240000},
        {QStringLiteral("STS"), 250000}, {QStringLiteral("AUS"), 260000}, {QStringLiteral("STU"), 270000},
        {QStringLiteral("VOS"), 290000}, {QStringLiteral("MCS"), 300000}, {QStringLiteral("VALBLD"), 500000},
    };
    QString letters;
    int64_t getal = 0;
    bool cijfersKlaar = false;
    for (const QChar c : code.toUpper()) {
        if (c >= u'A' && c <= u'Z') letters += c;
        else if (c == u',' || c == u'.') cijfersKlaar = true;
        else if (!cijfersKlaar && c >= u'0' && c <= u'9') {
            getal = getal * 10 + (c.unicode() - u'0');
            // Stopping here keeps the next multiplication by ten within 64 bits, however many
            // digits the text has.
            if (getal > std::numeric_limits<int32_t>::max()) return 0;
        }
    }
    int64_t basis = 0;
    for (const auto& [prefix, waarde] : Bases)
        if (prefix == letters) basis = waarde;
    // A number that passed the test above can still exceed 32 bits once the base is added, so the
    // sum is made in 64 bits.
    const int64_t som = basis + getal;
    return som > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(som);
}

namespace {
TMachtigingsCodes& Codes()
{
    static TMachtigingsCodes codes;
    return codes;
}
}  // namespace

// Until InitMachtigingsCodes has run each field is 0, which is also what ResponseCodeNaarNummer
// gives for an empty text, so an earlier comparison could match by accident.
const TMachtigingsCodes& MachtigingsCodes() { return Codes(); }

void InitMachtigingsCodes()
{
    TMachtigingsCodes& c = Codes();
    c.MMS210 = ResponseCodeNaarNummer(QStringLiteral("MMS210"));
    c.MMS220 = ResponseCodeNaarNummer(QStringLiteral("MMS220"));
    c.MMS230 = ResponseCodeNaarNummer(QStringLiteral("MMS230"));
    c.MMS240 = ResponseCodeNaarNummer(QStringLiteral("MMS240"));
    c.BLS260 = ResponseCodeNaarNummer(QStringLiteral("BLS260"));
    c.AMS210 = ResponseCodeNaarNummer(QStringLiteral("AMS210"));
    c.AMS220 = ResponseCodeNaarNummer(QStringLiteral("AMS220"));
}

// "123456789B02" gives 2: the letter stands at index 9 and the digits 0 and 2 follow. The search
// ends at the first letter found, even if no digit follows it, and then the result is 0 as well.
int32_t AanslagJaarUitNummer(const QString& nummer)
{
    if (nummer.size() < 8) return 0;
    for (int i = 7; i < nummer.size(); ++i) {
        if (!nummer[i].isLetter()) continue;
        int32_t getal = 0;
        int cijfers = 0;
        for (int j = i + 1; j < nummer.size() && cijfers < 2 && nummer[j].isDigit(); ++j, ++cijfers)
            getal = getal * 10 + nummer[j].digitValue();
        return getal;
    }
    return 0;
}

// Tries the year forms, then finds the month the text starts with and which later month it also
// names. The distance between them gives the code: "april t/m juni" is two months on and gives 20
// + 4 = 24.
int32_t PeriodeTekstNaarCode(const QString& invoer)
{
    const QString tekst = invoer.trimmed();
    const auto aantalCijfers = std::count_if(tekst.begin(), tekst.end(), [](QChar c) { return c.isDigit(); });
    // "2021" gives 40 and "2020/2021", nine characters with eight digits, gives 41. "juli 2021" is
    // also nine characters long but has four digits, so it goes on to the month names.
    if (tekst.size() == 4 && aantalCijfers == 4) return 40;
    if (tekst.size() == 9 && aantalCijfers == 8) return 41;

    // Only the letters count: "januari t/m maart" reads as "januaritmmaart".
    QString letters;
    for (const QChar c : tekst)
        if (c.isLetter()) letters += c;
    letters = letters.trimmed().toLower();

    static const QStringList Maanden = {
        QStringLiteral("januari"), QStringLiteral("februari"), QStringLiteral("maart"),   QStringLiteral("april"),
        QStringLiteral("mei"),     QStringLiteral("juni"),     QStringLiteral("juli"),    QStringLiteral("augustus"),
        QStringLiteral("september"), QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("december"),
    };
    // Months count from 1 and wrap after december: maandNa(11, 2) = (10 + 2) % 12 + 1 = 1.
    auto maandNa = [](int m, int stap) { return (m - 1 + stap) % 12 + 1; };
    auto noemt = [&](int m) { return letters.contains(Maanden[m - 1]); };
    for (int m = 1; m <= 12; ++m) {
        if (!letters.startsWith(Maanden[m - 1])) continue;
        if (letters == Maanden[m - 1]) return m;
        // Must come before the test on the next month, because a text listing all three months
        // names that one too and would be read as two months.
        if (noemt(maandNa(m, 2))) return 20 + m;
        if (!noemt(maandNa(m, 1))) {
            // Only the halves from januari and juli have a code; six months from maart give 3.
            if (noemt(maandNa(m, 5))) return m == 1 ? 51 : m == 7 ? 52 : m;
            // Eleven months on is the month before the start, so the text spans twelve months: a
            // calendar year from januari, otherwise a broken year such as april t/m maart.
            if (noemt(maandNa(m, 11))) return m == 1 ? 40 : 41;
            return m;
        }
        // Two months have a code only at the start of a quarter; "februari t/m maart" gives 2.
        switch (m) {
        case 1: return 71;
        case 4: return 72;
        case 7: return 73;
        case 10: return 74;
        default: return m;
        }
    }
    // Reached when the text does not start with a month name, which includes an empty text.
    return 40;
}

// The groups tested here share no id, so the order of the branches does not affect the result. An
// id in none of them, such as the VAT supplement 207, leaves all three fields at 0.
TStatusRecKlant KlantEnSoortVanStatusRec(TTavDataModule& dm, int32_t programID, const QString& fiNummer,
                                         const QString& belastingNummer, int32_t eigenBelastingSoort)
{
    TStatusRecKlant uit;
    // Client 0 counts as not found; the person lookup runs only when no company has the number.
    auto bedrijfOfPersoon = [&] {
        const int32_t bedrijf = GetBedrijfKlantID(dm, fiNummer);
        return bedrijf != 0 ? bedrijf : GetPersoonKlantID(dm, fiNummer);
    };
    if (IsInkomstenbelastingSoort(programID)) {
        uit.KlantID = GetPersoonKlantID(dm, fiNummer);
        uit.BelastingSoort = 1;
    } else if (IsVennootschapsbelastingSoort(programID)) {
        uit.KlantID = GetBedrijfKlantID(dm, fiNummer);
        uit.BelastingSoort = 4;
    } else if (IsOmzetbelastingSoort(programID) || IsICPSoort(programID) || IsLoonheffingSoort(programID)) {
        uit.KlantID = bedrijfOfPersoon();
        uit.BelastingSoort = IsOmzetbelastingSoort(programID) ? 3 : IsICPSoort(programID) ? 5 : 2;
        uit.SubNummer = AanslagJaarUitNummer(belastingNummer);
    } else if (IsVoorlopigeAanslagSoort(programID) || IsVoorlopigeAanslagNieuwSoort(programID)) {
        // The record's own tax kind is kept even when it is neither 1 nor 4, and the client then
        // stays 0.
        uit.BelastingSoort = eigenBelastingSoort;
        if (eigenBelastingSoort == 1) uit.KlantID = GetPersoonKlantID(dm, fiNummer);
        else if (eigenBelastingSoort == 4) uit.KlantID = GetBedrijfKlantID(dm, fiNummer);
    }
    return uit;
}
