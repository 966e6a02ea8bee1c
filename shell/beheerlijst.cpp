/*
 * Holds the rules behind the list of returns: which files belong to a kind, what their headers
 * say, and how rows are sorted, shown, printed, copied, renamed and deleted. A kind number gives
 * program and year, from these comes the extension, and the extension finds the files.
 * VulBestandsLijst walks a folder and lets LeesKop add the rows to a TDataList. The file
 * operations go through EigenBestanden, so that a return and its companion files are treated as
 * one. Problems with a header end up in a row of the list; problems with a file operation come
 * back as false with a text.
 */
#include "shell/beheerlijst.h"

#include "foundation/bestanden.h"
#include "foundation/namen.h"
#include "foundation/recordbytes.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tavstream.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Indexed by Programma(soort), just like the letters below, so the two arrays must keep the same
// order.
constexpr const char* kProgrammas[9] = {"Kalvor", "Wemtrax", "Qorl",    "Stradon", "Stradix",
                                        "Dorlin", "Palverk", "Grenmot", "Ruvasto"};
// The first letter of each program's file extension.
constexpr char kExtensieLetter[9] = {'A', 'W', 'Q', 'S', 'X', 'D', 'P', 'G', 'R'};

// Kinds nine apart share a program and differ in year: 3 and 12 both give 3, Stradon.
int Programma(int soort) { return soort % 9; }
QString Jaar(int soort) { return soort < bsoort::DitJaar ? QStringLiteral("21") : QStringLiteral("22"); }

// A stream read only for its first texts.
class TKopStream : public TTavIOStream {
public:
    // Reading and writing as a whole isn't used here; the bytes come in through LaadBytes and are
    // taken out one text at a time.
    bool Opslaan() override { return false; }
    bool Inlezen() override { return false; }
    QString VolgendeTekst()
    {
        // Each read moves on to the next item's header.
        if (FoutVlag()) throw ETavFout(Beschadigd() ? QStringLiteral("Bestand is beschadigd")
                                                    : QStringLiteral("Stream bevat geen gegevens"));
        QString tekst;
        ReadString(tekst);
        // Only damage is tested after the read. Going past the last item can raise FoutVlag as
        // well, yet the text just read is good, so that flag counts only when another text is
        // asked for.
        if (Beschadigd()) throw ETavFout(QStringLiteral("Bestand is beschadigd"));
        return tekst;
    }
};

// A header text is a name or a number: an item longer than this is no
// header, and what lies beyond it is not read.
constexpr qint64 MaxKopItem = 64 * 1024;

// The first `aantal` items of a stream file, read item by item: only their
// own bytes, however large the file. An item cut short (by the end of the
// file or the bound) stays cut, so the stream reads it as damaged.
QByteArray LeesKopItems(QFile& bestand, int aantal)
{
    QByteArray bytes;
    for (int i = 0; i < aantal; ++i) {
        // An item is a header of 8 bytes, with the length of the data in its last four, followed
        // by the data. Two items of lengths 5 and 0 give 8 + 5 + 8 = 21 bytes.
        const QByteArray kop = bestand.read(8);
        bytes += kop;
        if (kop.size() < 8) break;
        const int32_t lengte = ib::LeesInt32(kop.constData() + 4);
        // An item without data consists of its header alone, and the next header follows directly.
        if (lengte <= 0) continue;
        const QByteArray data = bestand.read(std::min<qint64>(lengte, MaxKopItem));
        bytes += data;
        // Also stops at an item longer than MaxKopItem: 65536 bytes are kept while the header
        // names more, which the stream then sees as cut short.
        if (data.size() < lengte) break;
    }
    return bytes;
}

// Opens a file to read its header only when it is a regular file: a link
// to a device or a pipe in the folder is no return file (and a pipe is
// opened without waiting for a writer). False when it is none, or with the
// reason when it cannot be opened.
bool OpenGewoonBestand(QFile& bestand, bool& geenBestand, QString& fout)
{
    geenBestand = false;
    const int fd = ::open(QFile::encodeName(bestand.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fout = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    // Looks at the opened descriptor rather than the path, so the test is about the very file that
    // will be read, even if the name is replaced in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        geenBestand = true;
        ::close(fd);
        return false;
    }
    // From here QFile closes the descriptor itself; on the ways out where it didn't take it over,
    // it has to be closed by hand.
    if (!bestand.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        fout = bestand.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

// Turns "05032022" into "05-03-2022". Text that isn't an existing date gives an empty string, so
// the column stays blank.
QString DatumMetStreepjes(const QString& tekst)
{
    const QDate d = QDate::fromString(tekst.trimmed(), QStringLiteral("ddMMyyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString Nummer(int soort, const QString& nummer) { return NummerOngeformatteerd(soort) ? nummer : FormatteerBSN(nummer); }

// The companions' extensions of a return of this program.
QStringList EigenExtensies(int soort)
{
    const QString ext = ExtensieVanSoort(soort);
    const QString stam = ext.left(3);
    QStringList lijst{ext, stam + QLatin1Char('$')};
    if (IsDitProgramma(soort)) lijst << stam + QLatin1Char('v') << stam + QLatin1Char('w') << stam + QLatin1Char('Q');
    return lijst;
}

// Makes dates comparable as numbers: 01-01-1900 is 2. A missing or invalid date gives 0 and so
// comes before later dates when sorting upwards.
int DagNummer(const QString& datum)
{
    const QDate d = QDate::fromString(datum, QStringLiteral("dd-MM-yyyy"));
    return d.isValid() ? static_cast<int>(QDate(1899, 12, 30).daysTo(d)) : 0;
}

int VergelijkTekst(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

}  // namespace

// An unknown kind gives an empty name. DitJaar has a name of its own and must be tested before the
// general rule of program, "20" and year.
QString ProgrammaNaamVanSoort(int soort)
{
    if (soort < 0 || soort >= bsoort::Aantal) return {};
    if (soort == bsoort::DitJaar) return QStringLiteral("Bswkvk9661");
    return QLatin1String(kProgrammas[Programma(soort)]) + QStringLiteral("20") + Jaar(soort);
}

// Letter, two digits of the year and a closing letter, for example A21a for kind 0. The length of
// four matters, since the names of companion files are made from the first three characters.
QString ExtensieVanSoort(int soort)
{
    if (soort < 0 || soort >= bsoort::Aantal) return {};
    // The text-file program keeps "t" where the others have "a".
    const QChar slot = Programma(soort) == bsoort::Qorl ? QLatin1Char('t') : QLatin1Char('a');
    return QLatin1Char(kExtensieLetter[Programma(soort)]) + Jaar(soort) + slot;
}

// The position in the table is the kind number, so an entry can't be inserted without shifting the
// ones after it. An empty entry, or a number out of range, tells OpenInProgramma that there is
// nothing to start.
QString OpenSectieVanSoort(int soort)
{
    static const char* const secties[bsoort::Aantal] = {
        "Kalvor2021Classic", "Pelmox2021",  "", "Stradon2021Classic", "Stradix2021Classic", "Dorlin2021",
        "Palverk2022",       "Grenmot2022", "Ruvasto2022", "Bswkvk9661Classic", "Wemtrax2022", "",
        "Stradon2022Classic", "Stradix2022Classic", "Dorlin2022", "Palverk2021", "Grenmot2021", "Ruvasto2021"};
    return soort >= 0 && soort < bsoort::Aantal ? QLatin1String(secties[soort]) : QString();
}

bool NummerOngeformatteerd(int soort) { return Programma(soort) == bsoort::Grenmot || Programma(soort) == bsoort::Ruvasto; }

QString RijBestand(const QString& map, const Toverzicht& rij)
{
    return BestandMetExtensie(QDir(map).filePath(rij.Bestandsnaam), ExtensieVanSoort(rij.Soort));
}

// Throws on an index out of range instead of reading beside the list; the writable version below
// relies on the same test.
const Toverzicht& TDataList::Rij(int index) const
{
    if (index < 0 || index >= Aantal())
        throw ETavFout(QStringLiteral("GetdataList: index onjuist (") + QString::number(index) + QLatin1Char(')'));
    return m_rijen[static_cast<size_t>(index)];
}

Toverzicht& TDataList::Rij(int index) { return const_cast<Toverzicht&>(std::as_const(*this).Rij(index)); }

void TDataList::Verwijder(int index)
{
    // Called for its range check alone: erase with a wrong index would be undefined behaviour.
    Rij(index);
    m_rijen.erase(m_rijen.begin() + index);
}

void TDataList::Wissel(int a, int b) { std::swap(Rij(a), Rij(b)); }

// Reads the six header texts in the fixed order of the file. LeesKop fetches exactly six items for
// it, so an extra field here needs a higher count there. Throws when the stream is empty, damaged
// or ends too early.
TAangifteKop LeesAangifteKop(const QByteArray& bytes)
{
    TKopStream stream;
    stream.LaadBytes(bytes);
    stream.Begin();
    if (stream.FoutVlag()) throw ETavFout(QStringLiteral("Stream bevat geen gegevens"));
    TAangifteKop kop;
    kop.Naam = stream.VolgendeTekst();
    kop.Nummer = stream.VolgendeTekst();
    kop.Datum = stream.VolgendeTekst();
    kop.PartnerStatus = stream.VolgendeTekst();
    kop.PartnerNaam = stream.VolgendeTekst();
    kop.PartnerNummer = stream.VolgendeTekst();
    return kop;
}

// Its existence is the sign that a return is in use: for a return with extension A21a this is the
// same name with A21$.
QString VergrendelBestand(const QString& map, const QString& naam, const QString& extensie)
{
    return BestandMetExtensie(QDir(map).filePath(naam), extensie.left(3) + QLatin1Char('$'));
}

// Builds two sort texts from one name. When it splits into "Jan", "de" and "Vries", achteraan
// becomes "Vries de Jan" and vooraan "de Vries Jan". simplified removes the double space left by a
// missing part. Names that agree in the first 15 characters count as equal when sorting.
void MaakSorteerNamen(const QString& naam, QString& achteraan, QString& vooraan)
{
    QString voornaam, tussenvoegsel, achternaam;
    SplitsNaam(naam, voornaam, tussenvoegsel, 40, achternaam);
    achteraan = QStringList{achternaam, tussenvoegsel, voornaam}.join(QLatin1Char(' ')).simplified().left(15);
    vooraan = QStringList{tussenvoegsel, achternaam, voornaam}.join(QLatin1Char(' ')).simplified().left(15);
}

// Adds the row or rows of one file and tells whether it counts as a return. False can mean two
// things: no row at all, for two of the programs or something that is no regular file, or a row
// with an error text when the header couldn't be read.
bool LeesKop(TDataList& lijst, const QString& map, const QString& naam, int soort, bool alleenLezen, int modus)
{
    const QString ext = ExtensieVanSoort(soort);
    const int programma = Programma(soort);
    if (programma == bsoort::Dorlin || programma == bsoort::Palverk) return false;
    Toverzicht rij;
    rij.Soort = soort;
    rij.Bestandsnaam = naam;
    const bool inGebruik = QFileInfo::exists(VergrendelBestand(map, naam, ext));
    bool gelezen = true;
    TAangifteKop kop;
    try {
        // Files of these two programs aren't opened. Their row shows the text for a missing name,
        // and the file still counts as read.
        if (programma != bsoort::Stradon && programma != bsoort::Stradix) {
            QFile bestand(BestandMetExtensie(QDir(map).filePath(naam), ext));
            bool geenBestand = false;
            QString fout;
            if (!OpenGewoonBestand(bestand, geenBestand, fout)) {
                if (geenBestand) return false;
                throw ETavFout(fout);
            }
            if (programma == bsoort::Qorl) {
                // A text file: name, number, partner name, partner number.
                QByteArray begin = bestand.read(4 * MaxKopItem);
                QTextStream tekst(&begin);
                kop.Naam = tekst.readLine().trimmed();
                kop.Nummer = tekst.readLine().trimmed();
                kop.PartnerNaam = tekst.readLine().trimmed();
                kop.PartnerNummer = tekst.readLine().trimmed();
                kop.PartnerStatus = kop.PartnerNaam.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
            } else if (programma == bsoort::Grenmot || programma == bsoort::Ruvasto) {
                TKopStream stream;
                stream.LaadBytes(LeesKopItems(bestand, 2));
                stream.Begin();
                kop.Naam = stream.VolgendeTekst();
                kop.Nummer = stream.VolgendeTekst();
            } else {
                kop = LeesAangifteKop(LeesKopItems(bestand, 6));
            }
        }
        const bool metPartner = kop.PartnerStatus == QLatin1String("1") || kop.PartnerStatus == QLatin1String("2");
        rij.Naam = kop.Naam.trimmed().isEmpty() ? QStringLiteral("(Naam niet ingevuld)") : kop.Naam.trimmed();
        // Uses the name as read, so a return without one sorts as empty text, at the top when
        // ascending, and not under the bracketed text shown.
        MaakSorteerNamen(kop.Naam, rij.SorteerNaam, rij.SorteerNaamVooraan);
        rij.Sofinummer = Nummer(soort, kop.Nummer);
        if (soort == 9 || soort == 10 || soort == 11) rij.Datum = DatumMetStreepjes(kop.Datum);
        const bool partnerKolommen = programma == bsoort::Kalvor || programma == bsoort::Wemtrax || programma == bsoort::Qorl;
        if (metPartner && partnerKolommen && modus != 2 && modus != 3) {
            rij.PartnerNaam = kop.PartnerNaam;
            rij.PartnerNummer = Nummer(soort, kop.PartnerNummer);
        }
        if (metPartner && partnerKolommen && (modus == 2 || modus == 3)) {
            // In modes 2 and 3 the partner gets a row of their own for the same file. The first
            // row is added here and rij becomes the partner, which the common ending adds right
            // behind it.
            Toverzicht partner = rij;
            partner.Naam = kop.PartnerNaam.trimmed().isEmpty() ? QStringLiteral("(Naam niet ingevuld)") : kop.PartnerNaam;
            MaakSorteerNamen(kop.PartnerNaam, partner.SorteerNaam, partner.SorteerNaamVooraan);
            partner.Sofinummer = Nummer(soort, kop.PartnerNummer);
            partner.PartnerNaam = QStringLiteral("Echtgenoot");
            partner.PartnerRij = 1;
            lijst.Voeg(rij);
            rij = partner;
        }
    } catch (const std::exception& e) {
        // The unreadable file stays visible: the reason goes in the partner column, and the empty
        // sort names bring the row to the top when sorting upwards by name.
        gelezen = false;
        rij.Naam = QStringLiteral("-- FOUT BIJ LEZEN --");
        rij.SorteerNaam = rij.SorteerNaamVooraan = QString();
        rij.PartnerNaam = FoutTekst(e);
    }
    // A file in use is switched off in the management mode only.
    auto markeer = [&](Toverzicht& r) {
        if (inGebruik) {
            r.Staat = 1;
            r.Uitgeschakeld = modus == 0;
        } else if (alleenLezen) {
            r.Staat = 2;
        }
    };
    markeer(rij);
    // The first row of a pair was added before the marks were set, so it gets them now. It is the
    // last one in the list at this moment, and the name and PartnerRij confirm that both belong
    // together.
    if (lijst.Aantal() > 0 && lijst.Rij(lijst.Aantal() - 1).Bestandsnaam == naam && rij.PartnerRij == 1)
        markeer(lijst.Rij(lijst.Aantal() - 1));
    lijst.Voeg(rij);
    return gelezen;
}

// Fills the list kind by kind, and by file name within a kind, from one reading of the folder. Bit
// number soort in the mask lets a kind in: kind 3 needs bit value 8. The result has a place per
// kind and counts files, so a return with a partner row counts once and an unreadable one not at
// all.
std::vector<int> VulBestandsLijst(TDataList& lijst, const QString& map, uint32_t masker, int modus)
{
    lijst.Wis();
    std::vector<int> aantallen(bsoort::Aantal, 0);
    if (map.isEmpty()) return aantallen;
    const QFileInfoList bestanden =
        QDir(map).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (int soort = 0; soort < bsoort::Aantal; ++soort) {
        if (!(masker & (1u << soort))) continue;
        const QString ext = ExtensieVanSoort(soort);
        for (const QFileInfo& info : bestanden) {
            // suffix is the part after the last dot and completeBaseName all before it, so
            // "jan.v2.A21a" is kind A21a with the name "jan.v2".
            if (info.suffix().compare(ext, Qt::CaseInsensitive) != 0 || !info.isFile()) continue;
            if (LeesKop(lijst, map, info.completeBaseName(), soort, !info.isWritable(), modus))
                ++aantallen[static_cast<size_t>(soort)];
        }
    }
    return aantallen;
}

// The state goes before the switch: a return in use that is also switched off reads "In gebruik".
QString StaatTekst(const Toverzicht& rij)
{
    if (rij.Staat == 1) return QStringLiteral("In gebruik");
    if (rij.Staat == 2) return QStringLiteral("Alleen-lezen");
    return rij.Uitgeschakeld ? QStringLiteral("Uitgeschakeld") : QString();
}

QString KolomTekst(const Toverzicht& rij, int kolom)
{
    switch (kolom) {
        case 0: return rij.Bestandsnaam.toLower();
        case 1: return rij.Naam;
        case 2: return rij.Sofinummer;
        case 3: return rij.PartnerNaam;
        case 4: return rij.PartnerNummer;
        case 5: return rij.Datum;
        case 6: return StaatTekst(rij);
        default: return {};
    }
}

// Takes the place in the vector as the kind, as VulBestandsLijst fills it. Three files of kind 0
// give "  3 aangiften Kalvor2021"; kinds with none are left out.
QString AantallenTekst(const std::vector<int>& aantallen)
{
    QString tekst;
    for (int soort = 0; soort < static_cast<int>(aantallen.size()); ++soort) {
        const int n = aantallen[static_cast<size_t>(soort)];
        if (n == 0 || Programma(soort) == bsoort::Palverk) continue;
        const bool bedrijven = Programma(soort) == bsoort::Grenmot;
        tekst += QStringLiteral("  ") + QString::number(n) +
                 (bedrijven ? QStringLiteral(" bedrijven ") : QStringLiteral(" aangiften ")) + ProgrammaNaamVanSoort(soort);
    }
    return tekst;
}

// Negative, zero or positive as a comes before, with or after b, always in ascending sense;
// SorteerLijst turns the sign for descending. An unknown key makes all rows equal. With key 9 the
// switched-off rows come last, and within both groups the order is normal, in use, read-only.
int VergelijkRijen(const Toverzicht& a, const Toverzicht& b, int sleutel)
{
    switch (sleutel) {
        case 1: return VergelijkTekst(a.Bestandsnaam, b.Bestandsnaam);
        case 2: return a.Soort - b.Soort;
        case 3: return VergelijkTekst(a.SorteerNaamVooraan, b.SorteerNaamVooraan);
        case 4: return VergelijkTekst(a.SorteerNaam, b.SorteerNaam);
        case 5: return VergelijkTekst(a.Sofinummer, b.Sofinummer);
        case 6: return VergelijkTekst(a.PartnerNaam, b.PartnerNaam);
        case 7: return VergelijkTekst(a.PartnerNummer, b.PartnerNummer);
        case 8: return DagNummer(a.Datum) - DagNummer(b.Datum);
        case 9:
            if (a.Uitgeschakeld != b.Uitgeschakeld) return a.Uitgeschakeld ? 1 : -1;
            return a.Staat - b.Staat;
        default: return 0;
    }
}

// Translates a column into a key of VergelijkRijen. Key 2, the kind, belongs to no column, and the
// status column falls under the default.
int SleutelVanKolom(int kolom, bool naamVooraan)
{
    switch (kolom) {
        case 0: return 1;
        case 1: return naamVooraan ? 3 : 4;
        case 2: return 5;
        case 3: return 6;
        case 4: return 7;
        case 5: return 8;
        default: return 9;
    }
}

void SorteerLijst(TDataList& lijst, int sleutel, bool oplopend, int vorigeSleutel)
{
    const int n = lijst.Aantal();
    if (n < 2) return;
    auto voor = [&](const Toverzicht& a, const Toverzicht& b) {
        int c = VergelijkRijen(a, b, sleutel);
        if (!oplopend) c = -c;
        // Ties are settled by the previous key, always ascending because the sign was turned
        // before this line. It is needed because the swaps over a distance below don't keep equal
        // rows in their old order.
        if (c == 0 && vorigeSleutel != 0 && vorigeSleutel != sleutel) c = VergelijkRijen(a, b, vorigeSleutel);
        return c < 0;
    };
    // Swaps rows at a shrinking distance until nothing moves; ten rows use distances 5, 2 and 1,
    // and the pass at distance 1 completes the order. voor must stay strict: if equal rows counted
    // as "before", they would be swapped for ever.
    for (int afstand = n / 2; afstand > 0; afstand /= 2) {
        bool gewisseld = true;
        while (gewisseld) {
            gewisseld = false;
            for (int i = 0; i + afstand < n; ++i) {
                if (voor(lijst.Rij(i + afstand), lijst.Rij(i))) {
                    lijst.Wissel(i, i + afstand);
                    gewisseld = true;
                }
            }
        }
    }
}

QStringList LijstAfdrukRegels(const TDataList& lijst, const QString& map, const std::vector<int>& breedtes,
                              const QStringList& koppen, int regelsPerPagina)
{
    auto regel = [&](const std::function<QString(int)>& tekst) {
        QString r;
        for (int k = 0; k < static_cast<int>(breedtes.size()); ++k) {
            // Five pixels make one character, and the last position stays blank as a gap: 90
            // pixels give 18 positions with at most 17 characters of text. Below 10 pixels, so
            // also for a hidden column with width 0, the column is dropped.
            const int b = std::max(1, breedtes[static_cast<size_t>(k)] / 5);
            if (b <= 1) continue;
            r += tekst(k).left(b - 1).leftJustified(b);
        }
        return r.trimmed().isEmpty() ? QString() : r;
    };
    QStringList regels;
    // Ten lines of the page are kept free for the heading and the space around it, so 60 lines
    // leave 50 rows.
    const int perPagina = std::max(1, regelsPerPagina - 10);
    int blad = 0;
    // The second condition gives an empty list one page with only the heading.
    for (int i = 0; i < lijst.Aantal() || blad == 0; ++i) {
        if (i % perPagina == 0) {
            if (blad > 0) regels << QStringLiteral("~~~");
            ++blad;
            regels << QStringLiteral("Datum: ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
            regels << map + QStringLiteral("    Blad: ") + QString::number(blad);
            regels << QString();
            regels << regel([&](int k) { return k < koppen.size() ? koppen[k] : QString(); });
            regels << QString();
        }
        if (i < lijst.Aantal()) regels << regel([&](int k) { return KolomTekst(lijst.Rij(i), k); });
    }
    return regels;
}

// Finds the return and its companions as they are spelled on disk. The name must match in case,
// the extension need not. An empty name gives nothing; otherwise a file called just ".A21a" would
// match it.
QStringList EigenBestanden(const QString& map, const QString& naam, int soort)
{
    QStringList lijst;
    if (naam.isEmpty()) return lijst;
    const QStringList extensies = EigenExtensies(soort);
    for (const QFileInfo& info : QDir(map).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (info.completeBaseName() != naam) continue;
        for (const QString& ext : extensies)
            if (info.suffix().compare(ext, Qt::CaseInsensitive) == 0) lijst << info.absoluteFilePath();
    }
    return lijst;
}

// Tries "jan", "jan - Kopie", "jan - Kopie (2)" and so on until none of the return's extensions is
// taken in the target folder. Testing them together keeps one name possible for the whole set.
QString VrijeNaam(const QString& map, const QString& naam, int soort, const QString& bronMap)
{
    const QStringList eigen = EigenBestanden(bronMap, naam, soort);
    for (int n = 0;; ++n) {
        const QString kandidaat = n == 0   ? naam
                                  : n == 1 ? naam + QStringLiteral(" - Kopie")
                                           : naam + QStringLiteral(" - Kopie (%1)").arg(n);
        bool bezet = false;
        for (const QString& bron : eigen)
            bezet = bezet || QFileInfo::exists(QDir(map).filePath(kandidaat + QLatin1Char('.') + QFileInfo(bron).suffix()));
        if (!bezet) return kandidaat;
    }
}

// Gives the files of a return one new name in the target folder, so they still belong together
// there. It stops at the first failure and undoes nothing: files handled before that stay copied
// or moved.
bool KopieerAangifte(const QString& map, const QString& naam, int soort, const QString& doelMap, bool verplaats,
                     QString& fout)
{
    fout.clear();
    const QStringList eigen = EigenBestanden(map, naam, soort);
    if (eigen.isEmpty()) {
        fout = QStringLiteral("Bestand niet gevonden: ") + QDir(map).filePath(naam);
        return false;
    }
    const QString doelNaam = VrijeNaam(doelMap, naam, soort, map);
    for (const QString& bron : eigen) {
        const QString doel = QDir(doelMap).filePath(doelNaam + QLatin1Char('.') + QFileInfo(bron).suffix());
        bool gelukt = verplaats && QFile::rename(bron, doel);
        // When renaming fails, a move is done as copy and delete. If the delete fails, the result
        // is a failure although the copy remains in the target folder.
        if (!gelukt) {
            gelukt = QFile::copy(bron, doel);
            if (gelukt && verplaats && !QFile::remove(bron)) gelukt = false;
        }
        if (!gelukt) {
            fout = bron + QStringLiteral(" -> ") + doel;
            return false;
        }
    }
    return true;
}

// Tries the trash first and deletes for good when that doesn't work. No files found counts as
// success, so a second row of the same return, deleted in the same run, gives no error.
bool VerwijderAangifte(const QString& map, const QString& naam, int soort, QString& fout)
{
    fout.clear();
    for (const QString& bestand : EigenBestanden(map, naam, soort)) {
        if (QFile::moveToTrash(bestand) || QFile::remove(bestand)) continue;
        fout = QStringLiteral("Kan niet verwijderen: ") + bestand;
        return false;
    }
    return true;
}

bool HernoemAangifte(const QString& map, const QString& naam, int soort, const QString& nieuw, QString& fout)
{
    fout.clear();
    const QStringList eigen = EigenBestanden(map, naam, soort);
    // Tests all new names before the first rename, so a name already in use leaves the return
    // untouched. A rename that fails in the second loop does leave the earlier files with their
    // new name.
    for (const QString& bron : eigen)
        if (QFileInfo::exists(QDir(map).filePath(nieuw + QLatin1Char('.') + QFileInfo(bron).suffix()))) {
            fout = QStringLiteral("Fout bij het wijzigen van de naam");
            return false;
        }
    for (const QString& bron : eigen)
        if (!QFile::rename(bron, QDir(map).filePath(nieuw + QLatin1Char('.') + QFileInfo(bron).suffix()))) {
            fout = QStringLiteral("Fout bij het wijzigen van de naam");
            return false;
        }
    return true;
}

// Allows printable ASCII, 0x20 to 0x7E, without the nine characters below; "é" (0xE9) is refused.
// The dot is among them, which keeps a new name from looking like one with an extension.
bool NaamTekenToegestaan(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u > 0x7E) return false;
    return !QStringLiteral("\"*./:<>?\\|").contains(c);
}

// Returns an empty text when the name is good, which includes an empty name. The message lists the
// refused characters by asking NaamTekenToegestaan for each printable one, so it follows that rule
// when it changes.
QString ControleerNieuweNaam(const QString& naam)
{
    for (const QChar c : naam) {
        if (NaamTekenToegestaan(c)) continue;
        QString lijst;
        for (char16_t u = 0x20; u <= 0x7E; ++u)
            if (!NaamTekenToegestaan(QChar(u))) lijst += QLatin1Char(' ') + QChar(u);
        return QStringLiteral("De volgende tekens zijn niet toegestaan:") + QStringLiteral("\n\r") + lijst;
    }
    return {};
}
