// The tax offices of the tax authority, in their fixed order.
#include "foundation/belastingkantoren.h"

#include "foundation/checkedint.h"

namespace {

// Of most offices only the number, the town and the kind are known; the
// addresses and numbers are held where the tax authority published them.
constexpr TBelastingkantoorRij kBelastingkantoren[] = {
    {130, "Hoorn", "pO", "", "Nieuwe Steen 4", "1625 HV", "58944", "1040 EE", "45637", "1040 VE", "0229-255222",
     "0229-255338", "Amsterdam", "Hoorn NH", "IB VPB"},
    {156, "Hoorn", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {23, "Almelo", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {122, "Almelo", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {140, "Almelo", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {14, "Almere", "P", "", "Willem Dreesweg 24", "1314 CN", "1111", "1300 BC", "1690", "1300 WE", "036-5385572", "",
     "Almere", "Almere", "IB VPB"},
    {16, "Almere", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {114, "Almere", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {73, "Utrecht", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {154, "Utrecht", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {2, "Amsterdam", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {107, "Amsterdam", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {146, "Amsterdam", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {147, "Amsterdam", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {12, "Arnhem", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {115, "Zwolle", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {13, "Arnhem", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {125, "Arnhem", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {141, "Arnhem", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {133, "Breda", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {159, "Breda", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {139, "Breda", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {30, "Eindhoven", "P", "", "Karel de Grotelaan 4", "5616 CA", "90056", "5600 PJ", "70500", "5600 TS", "0412-697444",
     "", "Eindhoven", "Eindhoven", "IB VPB Erf Schenk"},
    {149, "Eindhoven", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {66, "Den Haag", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {116, "Den Haag", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {137, "Den Haag", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {15, "Doetinchem", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {124, "Doetinchem", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {105, "Rotterdam", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {162, "Rotterdam", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {27, "Eindhoven", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {117, "Eindhoven", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {93, "Emmen", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {113, "Emmen", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {92, "Enschede", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {123, "Enschede", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {31, "Middelburg", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {153, "Middelburg", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {11, "Rotterdam", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {144, "Arnhem", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {77, "Den Haag", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {145, "Den Haag", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {42, "Groningen", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {50, "Groningen", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {87, "Groningen", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {109, "Groningen", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {120, "Groningen", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {106, "Hoofddorp", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {138, "Haarlem", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {163, "Hoofddorp", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {112, "Leeuwarden", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {53, "Heerlen", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {111, "Maastricht", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {99, "Buitenland", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {136, "Buitenland", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {5, "Eindhoven", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {148, "Eindhoven", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {78, "Utrecht", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {143, "Utrecht", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {4, "Hoofddorp", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {132, "Hoofddorp", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {129, "Hoorn", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {155, "Hoorn", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {101, "Leeuwarden", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {164, "Leeuwarden", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {80, "Den Haag", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {127, "Hoofddorp", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {18, "Maastricht", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {119, "Maastricht", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {103, "Arnhem", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {165, "Arnhem", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {33, "Eindhoven", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {110, "Eindhoven", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {128, "Den Haag (vh Rijswijk)", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {21, "Venlo", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {118, "Venlo", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {134, "Breda (vh Roosendaal)", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {160, "Breda (vh Roosendaal)", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {68, "Rotterdam", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {142, "Rotterdam", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {150, "Rotterdam", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {151, "Rotterdam", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {35, "Middelburg", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {166, "Middelburg", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {36, "Eindhoven", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {152, "Eindhoven", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {82, "Utrecht", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {108, "Utrecht", "GO", "", "", "", "", "", "", "", "", "", "", ""},
    {126, "Utrecht", "O", "", "", "", "", "", "", "", "", "", "", ""},
    {135, "Venlo", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {161, "Venlo", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {131, "Hoorn", "pO", "", "", "", "", "", "", "", "", "", "", ""},
    {157, "Amsterdam", "Po", "", "", "", "", "", "", "", "", "", "", ""},
    {97, "Zwolle", "P", "", "", "", "", "", "", "", "", "", "", ""},
    {121, "Zwolle", "O", "", "", "", "", "", "", "", "", "", "", ""},
};

}  // namespace

// A view on the constant table without a copy; it stays valid for the whole run of the program.
// Positions in the view start at 0, whereas InspectieTekst and ZoekBelastingkantoor count from 1.
std::span<const TBelastingkantoorRij> Belastingkantoren() { return kBelastingkantoren; }

// Builds the text shown for an office from a loose number and town, so it also works for an office
// that is not in the table.
QString BelastingkantoorTekst(int beCode, const QString& plaats)
{
    // Numbers are padded with spaces to three positions so that the towns line up in a fixed-width
    // font: 23 with "Almelo" gives " 23 Almelo" and 130 with "Hoorn" gives "130 Hoorn". A longer
    // number is not cut off.
    return QString::number(beCode).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + plaats;
}

// Takes number and town from a table row and leaves the layout to the other overload, so both
// forms always give the same text for the same office.
QString BelastingkantoorTekst(const TBelastingkantoorRij& rij)
{
    return BelastingkantoorTekst(rij.BeCode, QString::fromUtf8(rij.Plaats));
}

// Takes the 1-based position of an office in the table, not its office number: position 3 gives "
// 23 Almelo".
QString InspectieTekst(int n)
{
    // The check has to come before the row is read, because n - 1 indexes a plain array that does
    // no range check of its own. Position 0 and the -1 of a failed search both fall outside the
    // range.
    ib::ChkIndex(n, 1, AantalBelastingkantoren);
    return BelastingkantoorTekst(kBelastingkantoren[n - 1]);
}

// Turns an office number into the position that InspectieTekst expects: 130 gives 1 and 14 gives
// 6. The number is the key to search by, since a town such as Amsterdam occurs in several rows.
int ZoekBelastingkantoor(int32_t kantoornummer)
{
    // The bound is the constant and not the size of the array, so the two must stay equal when
    // rows are added or removed. Inserting a row also shifts the positions of the rows after it.
    for (int n = 1; n <= AantalBelastingkantoren; ++n)
        if (kBelastingkantoren[n - 1].BeCode == kantoornummer) return n;
    // Not a valid position, so a caller must test for it before using the result as one.
    return -1;
}

// Gives access to the one set of lists that the whole process shares. The reference is not
// constant, so a change made by one caller is seen by every other.
TBelastingkantoorLijsten& BelastingkantoorLijsten()
{
    // Created at the first call; nothing is put in the lists until VerdeelBelastingkantoren has
    // run.
    static TBelastingkantoorLijsten lijsten;
    return lijsten;
}

// Empties the three lists in place. The object itself is not replaced, so references obtained
// earlier from BelastingkantoorLijsten remain usable.
void ResetBelastingkantoorLijsten()
{
    TBelastingkantoorLijsten& l = BelastingkantoorLijsten();
    l.Particulieren.Clear();
    l.Ondernemingen.Clear();
    l.GroteOndernemingen.Clear();
}

// Fills the three lists from the table by the kind of each office. Every entry carries the office
// number as its id, so a chosen entry can be led back to its row with ZoekBelastingkantoor without
// taking the text apart.
void VerdeelBelastingkantoren()
{
    // Emptying first makes the method repeatable; a second call would otherwise add every office
    // again.
    ResetBelastingkantoorLijsten();
    TBelastingkantoorLijsten& l = BelastingkantoorLijsten();
    // Offices are added in table order. Of the first rows, 130 ("pO") goes to two lists, 23 ("P")
    // only to private persons, 122 ("O") only to enterprises and 140 ("GO") only to large
    // enterprises.
    for (const TBelastingkantoorRij& rij : kBelastingkantoren) {
        const QString soort = QString::fromLatin1(rij.SoortInsp);
        const QString tekst = BelastingkantoorTekst(rij);
        // The mixed kinds "pO" and "Po" serve private persons and enterprises.
        if (soort == QLatin1String("GO")) {
            l.GroteOndernemingen.AddID(tekst, rij.BeCode);
            // "GO" also contains an "O", so without this step a large-enterprise office would end
            // up among the ordinary enterprises as well.
            continue;
        }
        // These two tests are independent and ignore case, which is how one office can enter both
        // lists. With a case-sensitive test "pO" would be missing from the private persons and
        // "Po" from the enterprises.
        if (soort.contains(QLatin1Char('P'), Qt::CaseInsensitive)) l.Particulieren.AddID(tekst, rij.BeCode);
        if (soort.contains(QLatin1Char('O'), Qt::CaseInsensitive)) l.Ondernemingen.AddID(tekst, rij.BeCode);
    }
}
