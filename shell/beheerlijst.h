#pragma once

// The list of return files in a storage folder, without its window: the
// program kinds whose files share the folders, how a file's header is read
// into a row, the columns, the sorting, the printed list, and the file
// operations of the commands. A return's files are its own files only: the
// return, its companions (next-year part, annual accounts, notes) and its
// lock marker; files of other programs with the same name are never touched.
// The window (beheerform.h) shows the list and runs the commands.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Program kinds: 0-8 the programs of last program year, 9-17 the same
// programs of this program year.
namespace bsoort {
constexpr int Aantal = 18;
constexpr int Kalvor = 0, Wemtrax = 1, Qorl = 2, Stradon = 3, Stradix = 4, Dorlin = 5, Palverk = 6, Grenmot = 7,
              Ruvasto = 8;
constexpr int DitJaar = 9;  // this program of this year
constexpr uint32_t AlleSoorten = (1u << Aantal) - 1;
}  // namespace bsoort

// "Kalvor2021", "Bswkvk9661" (kind 9), "Wemtrax2022", ...
QString ProgrammaNaamVanSoort(int soort);
// The file extension of a kind ("A21a" for kind 0, "A22a" for kind 9).
QString ExtensieVanSoort(int soort);
// The settings section a row of the kind is opened through; empty when the
// kind cannot be opened.
QString OpenSectieVanSoort(int soort);
inline bool IsDitProgramma(int soort) { return soort == bsoort::Kalvor || soort == bsoort::DitJaar; }
// The number is shown as stored for these kinds, formatted for the others.
bool NummerOngeformatteerd(int soort);

// One row of the list.
struct Toverzicht {
    int Soort = 0;
    QString Bestandsnaam;  // without extension, lower case
    QString Naam;
    QString SorteerNaam;         // prefix words behind, up to 15 characters
    QString SorteerNaamVooraan;  // prefix words in front, up to 15 characters
    QString Sofinummer;
    QString PartnerNaam, PartnerNummer;
    QString Datum;  // "dd-mm-yyyy" or empty
    int PartnerRij = 0;
    int Staat = 0;  // 0 normal, 1 "In gebruik", 2 "Alleen-lezen"
    bool Uitgeschakeld = false;
    qint64 DocumentID = 0;
};

// The file of a row in the folder: its name with the kind's extension.
QString RijBestand(const QString& map, const Toverzicht& rij);

// The rows; asking for a row outside the list raises
// "GetdataList: index onjuist (<index>)".
class TDataList {
public:
    int Aantal() const { return static_cast<int>(m_rijen.size()); }
    const Toverzicht& Rij(int index) const;
    Toverzicht& Rij(int index);
    void Voeg(Toverzicht rij) { m_rijen.push_back(std::move(rij)); }
    void Verwijder(int index);
    void Wis() { m_rijen.clear(); }
    void Wissel(int a, int b);

private:
    std::vector<Toverzicht> m_rijen;
};

// The header of a return file of this program: the first texts of its stream.
struct TAangifteKop {
    QString Naam, Nummer, Datum, PartnerStatus, PartnerNaam, PartnerNummer;
};
// Raises with the reason when the bytes are not a return stream.
TAangifteKop LeesAangifteKop(const QByteArray& bytes);

// The lock marker of a return file: folder + name + "." + the first three
// characters of the extension + "$".
QString VergrendelBestand(const QString& map, const QString& naam, const QString& extensie);

// The two sort names of a name (prefix words moved behind or kept in front).
void MaakSorteerNamen(const QString& naam, QString& achteraan, QString& vooraan);

// The list of a folder: every file of the kinds in the mask, read in kind
// order. `modus` is the window's mode (0 management, 2 send files, 3 series
// print, ...). Answers the number of headers read per kind.
std::vector<int> VulBestandsLijst(TDataList& lijst, const QString& map, uint32_t masker, int modus);
// Reads one file into the list (a row, two in modes 2 and 3 for a return
// with a partner, or an error row); false when the header could not be read.
// Only the header's bytes are read; what is not a regular file (a link to a
// device, a pipe) gets no row.
bool LeesKop(TDataList& lijst, const QString& map, const QString& naam, int soort, bool alleenLezen, int modus);

// The texts of the columns of a row: 0 file name, 1 name, 2 number, 3
// partner, 4 partner number, 5 date, 6 state.
QString KolomTekst(const Toverzicht& rij, int kolom);
QString StaatTekst(const Toverzicht& rij);
// Status panel 1: the counts per kind.
QString AantallenTekst(const std::vector<int>& aantallen);

// Sort keys: 1 file name, 2 kind, 3 sort name with prefix words in front, 4
// with prefix words behind, 5 number, 6 partner name, 7 partner number, 8
// date, 9 switched off then state.
int VergelijkRijen(const Toverzicht& a, const Toverzicht& b, int sleutel);
// The key a header click on the column picks (column 1: key 3 or 4).
int SleutelVanKolom(int kolom, bool naamVooraan);
// Diminishing-gap exchange sort on the key; equal rows are ordered by the
// previous key, so sorting twice gives a two-level order.
void SorteerLijst(TDataList& lijst, int sleutel, bool oplopend, int vorigeSleutel);

// The printed list: page heading, column headings at their widths (header
// widths divided by 5) and one line per row, "~~~" between pages.
QStringList LijstAfdrukRegels(const TDataList& lijst, const QString& map, const std::vector<int>& breedtes,
                              const QStringList& koppen, int regelsPerPagina = 60);

// ---- file operations on a return's own files ----

// The return's own files that exist in the folder: the return, its
// companions and its lock marker (for this program's kinds), or the file and
// its lock marker (other kinds).
QStringList EigenBestanden(const QString& map, const QString& naam, int soort);
// The base name under which the return's files can go into the target
// folder without overwriting: the name itself, else "<name> - Kopie",
// "<name> - Kopie (2)", ...
QString VrijeNaam(const QString& map, const QString& naam, int soort, const QString& bronMap);
// Copies or moves the return's files into the target folder (renamed when
// the name is taken there). False with the reason.
bool KopieerAangifte(const QString& map, const QString& naam, int soort, const QString& doelMap, bool verplaats,
                     QString& fout);
// Deletes the return's files (to the trash where the system has one).
bool VerwijderAangifte(const QString& map, const QString& naam, int soort, QString& fout);
// Renames the return's files to the new name, each keeping its extension;
// nothing happens when a file of the new name exists. False with the reason.
bool HernoemAangifte(const QString& map, const QString& naam, int soort, const QString& nieuw, QString& fout);

// The characters a new name may hold: printable ASCII except " * . / : < > ? \ |.
bool NaamTekenToegestaan(QChar c);
// "De volgende tekens zijn niet toegestaan:" + LF CR + the forbidden
// characters each after a blank, when the name holds one; else empty.
QString ControleerNieuweNaam(const QString& naam);
