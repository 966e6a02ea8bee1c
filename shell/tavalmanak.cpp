/*
 * Decodes binary ".eal" files into topic records and turns those records into a sorted list for
 * one keyword. A small reader walks the bytes strictly forward, and a value that does not fit
 * raises ETavFout, upon which the half-read lists are emptied. The folder scan fills m_links; the
 * step for newer copies looks entries up by the Code that scan has read, so it has to run
 * afterwards. The topic list only reads the result: the position of the program's key in a file
 * selects the keyword at the same position in each record.
 */
#include "shell/tavalmanak.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "print/pdflezer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// The typed values of a link file, each checked against the bytes left.
class TWaardeLezer {
public:
    // Keeps a reference and no copy, so the byte array must outlive the reader.
    explicit TWaardeLezer(const QByteArray& d) : m_d(d) {}

    qsizetype Over() const { return m_d.size() - m_pos; }

    quint8 Byte()
    {
        Eis(1);
        return static_cast<quint8>(m_d.at(m_pos++));
    }

    // Low byte first: the bytes 01 02 00 00 give 513. The size test comes before the loop, so the
    // loop cannot index past the end.
    qint32 Int32()
    {
        Eis(4);
        quint32 w = 0;
        for (int i = 0; i < 4; ++i) w |= quint32(static_cast<quint8>(m_d.at(m_pos + i))) << (8 * i);
        m_pos += 4;
        return static_cast<qint32>(w);
    }

    // The leading byte tells how wide the number is: 2, 3 or 4 announce one, two or four bytes.
    // The casts keep the sign, so 02 FF gives -1 and 03 00 01 gives 256. Another leading byte is
    // refused, since the length of what follows would be unknown.
    qint32 Integer()
    {
        switch (Byte()) {
            case 2: return static_cast<qint8>(Byte());
            case 3: {
                // Low byte first: two statements, so that the bytes are read in order.
                const quint16 laag = Byte();
                const quint16 hoog = Byte();
                return static_cast<qint16>(static_cast<quint16>(laag | (hoog << 8)));
            }
            case 4: return Int32();
            default: Fout();
        }
    }

    // A count of values that follow: each takes at least one byte.
    int Aantal()
    {
        // With 10 bytes left a count of 11 is refused, so a damaged count cannot start a long loop
        // or a large allocation.
        const qint32 n = Integer();
        if (n < 0 || n > Over()) Fout();
        return n;
    }

    // The leading byte decides both the encoding and the unit of the length: 6 has a one-byte
    // length and 12 a four-byte one, both in code page 1252; 18 counts 16-bit units, so twice as
    // many bytes follow; 20 counts bytes of UTF-8.
    QString Tekst()
    {
        switch (Byte()) {
            case 6: return ib::VanCp1252(Bytes(Byte()));
            case 12: return ib::VanCp1252(Bytes(Lengte(1)));
            case 18: {
                // The check is made on n units of 2 bytes, so the doubled size below is known to
                // be present.
                const qint32 n = Lengte(2);
                const QByteArray b = Bytes(qsizetype(n) * 2);
                QString s(n, Qt::Uninitialized);
                for (qint32 i = 0; i < n; ++i)
                    s[i] = QChar(static_cast<ushort>(static_cast<quint8>(b.at(2 * i)) |
                                                     (static_cast<quint8>(b.at(2 * i + 1)) << 8)));
                return s;
            }
            case 20: return QString::fromUtf8(Bytes(Lengte(1)));
            default: Fout();
        }
    }

    // The date is not kept, but its bytes must be consumed or the next value would be read from
    // the wrong place.
    void Datum()
    {
        if (Byte() != 17) Fout();
        Bytes(8);
    }

    // The value is the leading byte itself, without data behind it. Any byte other than 9 counts
    // as false and is not refused.
    bool Vlag() { return Byte() == 9; }

private:
    // A 4-byte length of units of the given size, within what is left.
    qint32 Lengte(int eenheid)
    {
        const qint32 n = Int32();
        // Multiplied in 64 bits: a length of 2,000,000,000 units of 2 bytes would overflow 32 bits
        // and could slip through the test.
        if (n < 0 || qint64(n) * eenheid > Over()) Fout();
        return n;
    }

    QByteArray Bytes(qsizetype n)
    {
        Eis(n);
        const QByteArray b = m_d.mid(m_pos, n);
        m_pos += n;
        return b;
    }

    void Eis(qsizetype n)
    {
        // Compares with what is left instead of adding n to the position, so a huge n cannot
        // overflow. The position moves only after this test and so stays within the data.
        if (n < 0 || n > Over()) Fout();
    }

    [[noreturn]] static void Fout() { throw ETavFout(QStringLiteral("Invalid property value")); }

    const QByteArray& m_d;
    qsizetype m_pos = 0;
};

// A link file lists an almanac's topics: a few thousand make a megabyte.
constexpr qint64 kMaxLinkBestand = 8 << 20;

QString TeGrootMelding() { return QStringLiteral("Het bestand is groter dan 8 MB en wordt niet gelezen"); }

}  // namespace

// Each failure empties both lists first, so an entry that is read a second time does not go on
// showing the topics of its earlier file.
bool TEALInfo::LeesBestand()
{
    QFile bestand(Bestandsnaam);
    if (!bestand.open(QIODevice::ReadOnly)) {
        Records.clear();
        ProgrammaSleutels.clear();
        throw ETavFout(QStringLiteral("Kan ") + Bestandsnaam + QStringLiteral(" niet openen"));
    }
    if (bestand.size() > kMaxLinkBestand) {
        Records.clear();
        ProgrammaSleutels.clear();
        throw ETavFout(TeGrootMelding());
    }
    // Asks for one byte more than the bound: a file that grew after the size test then still
    // exceeds it and is refused by LeesInhoud.
    return LeesInhoud(bestand.read(kMaxLinkBestand + 1));
}

bool TEALInfo::LeesInhoud(const QByteArray& inhoud)
{
    Records.clear();
    ProgrammaSleutels.clear();
    // Every value in memory takes many times its bytes: a file past the
    // bound is refused before anything is built from it.
    if (inhoud.size() > kMaxLinkBestand) throw ETavFout(TeGrootMelding());
    TWaardeLezer l(inhoud);
    // Another text at the start is no error and gives false with empty lists. An empty file does
    // raise, because there is no leading byte to read.
    if (l.Tekst() != QLatin1String("EAL2")) return false;
    try {
        // The values carry no names, so the order of these reads is the file format. The reads
        // whose result is dropped must stay, as they move the position to the next value.
        ProductSleutel = l.Tekst();
        l.Datum();
        Code = l.Tekst();
        Naam = l.Tekst();
        l.Tekst();  // spare name
        GroepPrefix = l.Tekst();
        for (int i = 0; i < 3; ++i) l.Tekst();
        Kleur = static_cast<TKleur>(l.Integer());
        l.Integer();
        l.Integer();
        const int n = l.Aantal();
        for (int i = 0; i < n; ++i) ProgrammaSleutels << l.Tekst();
        const int m = l.Aantal();
        for (int i = 0; i < m; ++i) {
            TEalRecord r;
            r.Volgnummer = i;
            r.Vlag = l.Vlag();
            r.Titel = l.Tekst();
            r.Subtitel = l.Tekst();
            r.OnderwerpId = l.Tekst();
            r.Zoekvraag = l.Tekst();
            r.DocumentVerwijzing = l.Tekst();
            // Each record has a keyword count of its own, which need not equal the number of
            // program keys.
            const int k = l.Aantal();
            for (int j = 0; j < k; ++j) r.Trefwoorden << l.Tekst();
            Records.push_back(std::move(r));
        }
    } catch (...) {
        // Half a file lists nothing.
        Records.clear();
        ProgrammaSleutels.clear();
        throw;
    }
    return true;
}

namespace {

// Reads one link file; a file that cannot be read stays an entry without
// topics, and the error goes to the log only, so that no file stops the start.
void LeesVeilig(TEALInfo& link)
{
    try {
        // The result is ignored: a file without the signature is kept as an entry without topics,
        // and nothing is logged for it.
        link.LeesBestand();
    } catch (const std::exception& e) {
        const auto* f = dynamic_cast<const ETavFout*>(&e);
        FoutMelding(QStringLiteral("Fout bij lezen almanakkoppeling ") + link.Bestandsnaam + QStringLiteral(":\r\n") +
                        (f ? f->Melding() : QString::fromUtf8(e.what())),
                    true);
    }
}

// Modification time in ms; 0 for a missing file.
qint64 Wijzigingstijd(const QString& pad)
{
    const QFileInfo info(pad);
    // Because a missing file counts as 0, an existing copy is newer than an entry whose own file
    // is gone.
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
}

// An almanac code names a file in a folder: letters and digits, no path.
bool IsBestandsCode(const QString& code)
{
    if (code.isEmpty() || code == QLatin1String(".") || code == QLatin1String("..")) return false;
    return !code.contains(u'/') && !code.contains(u'\\') && !code.contains(QChar(0));
}

}  // namespace

void TTavAlmanak::LeesLinkBestanden(const QString& map)
{
    m_links.clear();
    const QFileInfoList bestanden =
        QDir(map).entryInfoList({QStringLiteral("*.eal"), QStringLiteral("*.EAL")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : bestanden) {
        TEALInfo link;
        link.Bestandsnaam = info.absoluteFilePath();
        LeesVeilig(link);
        m_links.push_back(std::move(link));
    }
}

void TTavAlmanak::LeesNieuwereLinkBestanden(TTavIniFile& lokaal, const QString& programmaMap)
{
    const QString sectie = QStringLiteral("XupPath");
    QStringList sleutels;
    lokaal.ReadSection(sectie, sleutels);
    if (sleutels.isEmpty()) return;
    for (TEALInfo& link : m_links) {
        const QString code = link.Code;
        if (!IsBestandsCode(code)) continue;
        QStringList kandidaten{QStringLiteral("NET_") + code, code};
        if (code.contains(QLatin1String("vqn"))) {
            QString cijfers;
            // Takes the first run of digits only: "vqn12a3" gives "12" and so the key "wzr12".
            for (const QChar c : code) {
                if (c.isDigit()) cijfers += c;
                else if (!cijfers.isEmpty()) break;
            }
            kandidaten << QStringLiteral("wzr") + cijfers;
        }
        // The order of the candidates is their preference. When the key found has a blank value
        // the entry is skipped; the later candidates are not tried.
        const auto sleutel = std::find_if(kandidaten.cbegin(), kandidaten.cend(),
                                          [&](const QString& k) { return lokaal.ValueExists(sectie, k); });
        if (sleutel == kandidaten.cend()) continue;
        QString map = lokaal.ReadString(sectie, *sleutel, QString()).trimmed();
        if (map.isEmpty()) continue;
        map.replace(u'\\', u'/');
        const QString kopie = QDir(map).filePath(code + QStringLiteral(".eal"));
        if (!QFileInfo(kopie).isFile()) continue;
        const QString eigen =
            link.Bestandsnaam.isEmpty() ? QDir(programmaMap).filePath(code + QStringLiteral(".eal")) : link.Bestandsnaam;
        if (Wijzigingstijd(eigen) >= Wijzigingstijd(kopie)) continue;
        // The entry points at the copy from here on, so Sleutel follows the copy's file name too.
        link.Bestandsnaam = kopie;
        LeesVeilig(link);
    }
}

QString TTavAlmanak::Sleutel(int index) const
{
    // Only the last extension is removed: "A.b.eal" gives "a.b".
    return QFileInfo(Link(index).Bestandsnaam).completeBaseName().trimmed().toLower();
}

bool TTavAlmanak::DocumentOpSchijf() const
{
    return std::any_of(m_links.begin(), m_links.end(), [](const TEALInfo& link) { return DocumentAanwezig(link.Code); });
}

// For example "Kalvor2021.exe" is cut to "Kalvor2021", then to "Kalvor", and gives "kalvor". A
// name that begins with a digit gives an empty key.
QString TTavAlmanak::ProgrammaSleutelVan(const QString& programmaBestand)
{
    QString naam = QFileInfo(programmaBestand).fileName();
    if (const qsizetype punt = naam.indexOf(u'.'); punt >= 0) naam.truncate(punt);
    for (qsizetype i = 0; i < naam.size(); ++i)
        if (naam.at(i).isDigit()) {
            naam.truncate(i);
            break;
        }
    return naam.toLower();
}

std::vector<TDispInfo> AlmanakOnderwerpen(const TTavAlmanak& almanak, const QString& trefwoordTekst, bool alles)
{
    std::vector<TDispInfo> regels;
    QStringList sleutels;  // parallel to regels
    const QString trefwoord = trefwoordTekst.trimmed().toLower();
    if (!alles && trefwoord.isEmpty()) return regels;
    if (trefwoord == QLatin1String("*")) alles = true;
    for (int l = 0; l < almanak.Aantal(); ++l) {
        const TEALInfo& link = almanak.Link(l);
        // The first program key that matches gives the column. A file that does not name this
        // program contributes no topics.
        qsizetype kolom = -1;
        for (qsizetype i = 0; i < link.ProgrammaSleutels.size() && kolom < 0; ++i)
            if (link.ProgrammaSleutels.at(i).compare(almanak.ProgrammaSleutel, Qt::CaseInsensitive) == 0) kolom = i;
        if (kolom < 0) continue;
        for (size_t r = 0; r < link.Records.size(); ++r) {
            const TEalRecord& rec = link.Records[r];
            if (rec.Titel.trimmed().isEmpty()) continue;
            // A record with fewer keywords than program keys has a blank one here.
            const QString k = rec.Trefwoorden.value(kolom).trimmed();
            if (alles ? k.isEmpty() : k.toLower() != trefwoord) continue;
            QString d = rec.Titel;
            // The dots come on top of the limit: with MaxLength 10 a longer title becomes 13
            // characters.
            if (almanak.MaxLength > 0 && d.size() > almanak.MaxLength)
                d = d.left(almanak.MaxLength) + QStringLiteral("...");
            // The keys hold title plus subtitle, so this hits when an earlier row's key equals the
            // bare title, as it does for a row without subtitle. In the full list a later record
            // with that title is then left out, even when it has a subtitle.
            if (alles && sleutels.contains(d, Qt::CaseSensitive)) continue;
            const QString sleutel = d + rec.Subtitel;
            if (sleutels.contains(sleutel, Qt::CaseInsensitive)) continue;
            TDispInfo info;
            info.Tekst = d.trimmed();
            info.Link = l;
            info.Rec = static_cast<int>(r);
            info.Regel = rec.Titel;
            if (!rec.Subtitel.trimmed().isEmpty()) info.Regel += QStringLiteral(" (") + rec.Subtitel + u')';
            regels.push_back(std::move(info));
            sleutels << sleutel;
        }
    }
    // The keys stand in a list parallel to the rows, so row numbers are sorted instead of the
    // rows; sorting the rows alone would break the pairing that the comparison needs.
    std::vector<size_t> volgorde(regels.size());
    for (size_t i = 0; i < volgorde.size(); ++i) volgorde[i] = i;
    std::stable_sort(volgorde.begin(), volgorde.end(), [&](size_t a, size_t b) {
        return sleutels.at(static_cast<qsizetype>(a)).compare(sleutels.at(static_cast<qsizetype>(b)), Qt::CaseInsensitive) < 0;
    });
    std::vector<TDispInfo> gesorteerd;
    gesorteerd.reserve(regels.size());
    for (const size_t i : volgorde) gesorteerd.push_back(std::move(regels[i]));
    return gesorteerd;
}
