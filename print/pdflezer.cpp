/*
 * Holds the rules behind the almanac reader: finding a document, decoding its data file, and
 * working out titles, steps, colours and page history. Document lookup and key both start from
 * AlmanakIniNaam, so without a settings file there are no documents and the standard key applies.
 * TPaginaHistorie works in two steps: Vorige or Volgende moves the position, and the page change
 * that follows must reach PaginaGewijzigd to close the step.
 */
#include "print/pdflezer.h"

#include "foundation/inilocaties.h"
#include "foundation/tavinifile.h"

#include <QFileInfo>

namespace {

const QByteArray kKenmerk("TVPDF1");
// The scrambling key: the setting "Sleutel" in section "Almanak" of the
// almanac's settings file, this value when it is not set.
const QByteArray kStandaardSleutel("Tarvonik almanak");
const QString kUitgever = QStringLiteral(" Tarvonik Uitgevers");

// The result must not be empty, since Meng divides by its length; an empty setting therefore falls
// back to the standard key.
QByteArray Sleutel()
{
    const QString ini = AlmanakIniNaam();
    if (!ini.isEmpty()) {
        const QString sleutel = TTavIniFile(ini).ReadString(QStringLiteral("Almanak"), QStringLiteral("Sleutel"), QString());
        if (!sleutel.isEmpty()) return sleutel.toUtf8();
    }
    return kStandaardSleutel;
}

// Exclusive or undoes itself, so this one routine both scrambles and restores, provided the key is
// the same. With a key of 16 bytes, byte 16 meets key byte 0 again.
QByteArray Meng(const QByteArray& bytes)
{
    const QByteArray sleutel = Sleutel();
    QByteArray uit(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) uit[i] = static_cast<char>(bytes[i] ^ sleutel[i % sleutel.size()]);
    return uit;
}

}  // namespace

QString AlmanakIniNaam()
{
    const QString naam = AdminIniNaam();
    return !naam.isEmpty() && QFileInfo::exists(naam) ? naam : QString();
}

// On false both output strings are left untouched. True does not promise a data file, which is why
// DocumentAanwezig tests that separately.
bool LeesDocumentInstellingen(const QString& sleutel, QString& titel, QString& databestand)
{
    const QString ini = AlmanakIniNaam();
    if (sleutel.trimmed().isEmpty() || ini.isEmpty()) return false;
    TTavIniFile bestand(ini);
    titel = bestand.ReadString(sleutel, QStringLiteral("Titel"), QString());
    databestand = bestand.ReadString(sleutel, QStringLiteral("Databestand"), QString());
    return true;
}

bool DocumentAanwezig(const QString& sleutel)
{
    QString titel, databestand;
    return LeesDocumentInstellingen(sleutel, titel, databestand) && !databestand.isEmpty() &&
           QFileInfo(databestand).isFile();
}

QByteArray LeesGecodeerdBestand(const QByteArray& opgeslagen)
{
    if (opgeslagen.startsWith(kKenmerk)) return Meng(opgeslagen.mid(kKenmerk.size()));
    return opgeslagen;
}

QByteArray VersleutelPdf(const QByteArray& pdf) { return kKenmerk + Meng(pdf); }

QString SchoonTitel(const QString& titel)
{
    QString t = titel;
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        // Replaced one for one, so blanks inside the title are kept; only the ends are trimmed.
        if (u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r') c = QLatin1Char(' ');
        else if (u == 0x2013 || u == 150) c = QLatin1Char('-');
    }
    return t.trimmed();
}

// From 100 the steps of 10 land exactly on the limits 50 and 200, where the value then stays.
int ZoomUit(int zoom) { return zoom > 50 ? zoom - 10 : zoom; }
int ZoomIn(int zoom) { return zoom < 200 ? zoom + 10 : zoom; }
// The tree font ends at 20 and at 8: 9 still becomes 8, and 8 stays.
int GrotereLetter(int punten) { return punten < 20 ? punten + 1 : punten; }
int KleinereLetter(int punten) { return punten >= 9 ? punten - 1 : punten; }

QString TekstMetBronvermelding(const QString& tekst, const QString& sleutel)
{
    QString notitie = tekst + QStringLiteral("\r\n\r\n") + QChar(169) + QLatin1Char(' ');
    // A key "ib2024" adds "2024"; a key of four characters or fewer adds nothing.
    if (sleutel.size() > 4) notitie += sleutel.right(4);
    return notitie + kUitgever;
}

QColor TitelKleur(const QString& sleutel)
{
    // Fragments of the almanac keys, tested in this order.
    static const std::pair<const char*, QColor> kleuren[] = {
        {"ib", QColor(0, 84, 147)},   {"vpb", QColor(0, 112, 60)},  {"lh", QColor(128, 0, 64)},
        {"btw", QColor(170, 85, 0)},  {"sv", QColor(90, 60, 140)},  {"erf", QColor(0, 110, 120)},
        {"vqn", QColor(0, 84, 147)},  {"wzr", QColor(110, 110, 0)}, {"ov", QColor(80, 80, 80)},
    };
    const QString k = sleutel.toLower();
    // The first match wins: a key with both "ib" and "ov" gets the colour of "ib".
    for (const auto& [deel, kleur] : kleuren)
        if (k.contains(QLatin1String(deel))) return kleur;
    return QColor(0, 84, 147);
}

void TPaginaHistorie::Wis()
{
    Paginas.clear();
    Positie = -1;
    Navigeren = false;
    VorigeAan = VolgendeAan = false;
}

// With pages 1, 5, 9 and the position on 9, Vorige goes to 5 and the list stays whole. Visiting 7
// next drops 9 and leaves 1, 5, 7.
void TPaginaHistorie::PaginaGewijzigd(int pagina)
{
    if (Navigeren) {
        VorigeAan = Positie > 0;
        VolgendeAan = Positie < Paginas.size() - 1;
        Navigeren = false;
        return;
    }
    VolgendeAan = false;
    // Taken before the append, so the first page visited offers no way back.
    VorigeAan = !Paginas.isEmpty();
    if (!Paginas.isEmpty() && Paginas.last() == pagina) return;
    if (Positie >= 0)
        while (Paginas.size() > Positie + 1) Paginas.removeLast();
    Paginas.append(pagina);
    Positie = static_cast<int>(Paginas.size()) - 1;
}

int TPaginaHistorie::Vorige()
{
    if (Paginas.isEmpty()) return -1;
    // Stays on until PaginaGewijzigd sees the change, which is then not added as a new visit.
    Navigeren = true;
    Positie = qMax(0, Positie - 1);
    return Paginas.at(Positie);
}

int TPaginaHistorie::Volgende()
{
    if (Paginas.isEmpty()) return -1;
    Navigeren = true;
    Positie = qMin(static_cast<int>(Paginas.size()) - 1, Positie + 1);
    return Paginas.at(Positie);
}
