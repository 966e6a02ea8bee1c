#include "annualaccounts/boekhoudimport.h"

#include "foundation/cp1252.h"
#include "foundation/getallen.h"
#include "foundation/veiligschrijven.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kJaar = QStringLiteral("2021");
const QString kCrLf = QStringLiteral("\r\n");

// Limits on an export: it comes from another program, so its size, its
// number of lines and the nesting of XML are bounded before anything is
// built from it. A year's accounts hold some thousands of lines at most.
constexpr qint64 MaxGrootte = 16 * 1024 * 1024;
constexpr qsizetype MaxRegels = 100000;
constexpr int MaxXmlDiepte = 64;
constexpr qsizetype MaxXmlVeld = 64 * 1024;  // the text of one field

QString TeGrootMelding() { return QStringLiteral("Het bestand is te groot om te importeren."); }

QString TeVeelElementenMelding(qint64 regel)
{
    return QStringLiteral("Fout op regel %1: het bestand bevat meer dan %2 boekingsregels (elementen); het wordt niet geïmporteerd.")
        .arg(regel)
        .arg(MaxRegels);
}

QString TeVeelRegelsMelding(qint64 regel)
{
    return QStringLiteral("Fout op regel %1: het bestand heeft meer dan %2 regels; het wordt niet geïmporteerd.")
        .arg(regel)
        .arg(MaxRegels);
}

// Reads at most MaxGrootte bytes of a file; false with the reason when it
// cannot be read or is larger (also a device without end).
bool LeesBegrensd(QFile& bestand, QByteArray& inhoud, QStringList& fouten)
{
    if (!bestand.open(QIODevice::ReadOnly)) {
        fouten << bestand.errorString();
        return false;
    }
    if (bestand.size() > MaxGrootte) {
        fouten << TeGrootMelding();
        return false;
    }
    inhoud = bestand.read(MaxGrootte + 1);
    if (bestand.error() != QFileDevice::NoError) {
        fouten << bestand.errorString();
        return false;
    }
    if (inhoud.size() > MaxGrootte) {
        fouten << TeGrootMelding();
        return false;
    }
    return true;
}

// Reads an amount; a conversion error adds the error line (the place as
// "Fout " + plaats words it) and gives false: the line is then not booked.
bool Bedrag(const QString& veld, const QString& plaats, int64_t& waarde, QStringList& fouten)
{
    if (TBoekhoudImport::LeesBedrag(veld, waarde)) return true;
    fouten << QStringLiteral("Fout %1: ongeldig waarde [\"%2]; de regel is niet geïmporteerd.").arg(plaats, veld);
    return false;
}

// A text export as text: UTF-8 after a byte-order mark or when every byte
// reads as UTF-8, otherwise Windows-1252 (the code page of the format).
QString DecodeerTekst(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) return QString::fromUtf8(bytes.mid(bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8(bytes);
    return utf8.hasError() ? ib::VanCp1252(bytes) : tekst;
}

// The separator of a text export, chosen by count from the first line.
QChar Scheidingsteken(const QString& regel)
{
    const auto tab = regel.count(u'\t'), punt = regel.count(u';'), komma = regel.count(u',');
    if (tab >= punt && tab > komma) return u'\t';
    if (komma >= punt && komma > tab) return u',';
    return u';';
}

// One line of an XML export: a child element of the root, with the text of
// its first child elements "code", "Bedrag", "Bedrag_VJ" and "Omschrijving"
// (names without regard to case; the text is all text below the element).
struct TXmlRegel {
    enum Veld { Code, Bedrag, BedragVJ, Omschrijving, Geen };
    QString Tekst[Geen];
    bool Gezien[Geen] = {};
    qint64 Element = 0;  // its place among the line elements, from 1
};

const char* const kXmlVeldNamen[] = {"code", "Bedrag", "Bedrag_VJ", "Omschrijving"};

TXmlRegel::Veld XmlVeld(QStringView naam)
{
    for (int v = 0; v < TXmlRegel::Geen; ++v)
        if (naam.compare(QLatin1String(kXmlVeldNamen[v]), Qt::CaseInsensitive) == 0) return static_cast<TXmlRegel::Veld>(v);
    return TXmlRegel::Geen;
}

// The lines below one element that may be the root: the element's depth,
// the lines read and the field being read (its depth, or 0 outside one).
struct TXmlLijst {
    int Diepte = 0;
    std::vector<TXmlRegel> Regels;
    TXmlRegel::Veld Veld = TXmlRegel::Geen;
    int VeldDiepte = 0;

    // False when the line passes the bound of lines.
    bool Start(QStringView naam, int diepte)
    {
        if (Diepte <= 0 || diepte <= Diepte) return true;
        if (diepte == Diepte + 1) {
            if (std::ssize(Regels) >= MaxRegels) return false;
            Regels.emplace_back();
            Regels.back().Element = std::ssize(Regels);
        } else if (diepte == Diepte + 2) {
            const TXmlRegel::Veld v = XmlVeld(naam);
            if (v != TXmlRegel::Geen && !Regels.back().Gezien[v]) {
                Regels.back().Gezien[v] = true;
                Veld = v;
                VeldDiepte = diepte;
            }
        }
        return true;
    }
    void Einde(int diepte)
    {
        if (diepte == VeldDiepte) {
            Veld = TXmlRegel::Geen;
            VeldDiepte = 0;
        }
        if (diepte == Diepte) Diepte = -1;  // closed: nothing more belongs to it
    }
    // False when the field's text passes the bound.
    bool Tekst(QStringView tekst)
    {
        if (Veld == TXmlRegel::Geen) return true;
        QString& doel = Regels.back().Tekst[Veld];
        if (doel.size() + tekst.size() > MaxXmlVeld) return false;
        doel += tekst;
        return true;
    }
};

// Reads the lines of an XML export in one pass, keeping only the texts of
// the fields of each line. The root is the document element when it is
// named "xml" or "Root", or the first "Root" inside an "xml" document
// element; lines are its child elements. A document type declaration is
// refused, so no entity of the file's own making is expanded. False with the
// reason; lines are then not given.
bool LeesXmlRegels(QXmlStreamReader& xml, std::vector<TXmlRegel>& regels, bool& gevonden, QString& fout)
{
    TXmlLijst buiten, binnen;  // the document element, and a "Root" inside an "xml" one
    bool xmlDocument = false;
    gevonden = false;
    int diepte = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            fout = QStringLiteral("Het bestand bevat een DOCTYPE-declaratie; die wordt niet gelezen.");
            return false;
        case QXmlStreamReader::StartElement: {
            if (++diepte > MaxXmlDiepte) {
                fout = QStringLiteral("Fout op regel %1: het bestand is dieper genest dan %2 niveaus.")
                           .arg(xml.lineNumber())
                           .arg(MaxXmlDiepte);
                return false;
            }
            const QStringView naam = xml.name();
            const bool isRoot = naam.compare(QLatin1String("Root"), Qt::CaseInsensitive) == 0;
            if (diepte == 1) {
                xmlDocument = naam.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
                if (xmlDocument || isRoot) buiten.Diepte = 1;
            } else if (diepte == 2 && xmlDocument && isRoot && binnen.Diepte == 0) {
                binnen.Diepte = 2;
            }
            if (!buiten.Start(naam, diepte) || !binnen.Start(naam, diepte)) {
                // The line elements are counted, not the lines of the file: they may stand on one line.
                fout = TeVeelElementenMelding(xml.lineNumber());
                return false;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            buiten.Einde(diepte);
            binnen.Einde(diepte);
            --diepte;
            break;
        case QXmlStreamReader::Characters:
            if (!buiten.Tekst(xml.text()) || !binnen.Tekst(xml.text())) {
                fout = QStringLiteral("Fout op regel %1: een tekst is langer dan %2 tekens.")
                           .arg(xml.lineNumber())
                           .arg(MaxXmlVeld);
                return false;
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        fout = QStringLiteral("Regel %1, kolom %2: %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString());
        return false;
    }
    gevonden = buiten.Diepte != 0;
    regels = std::move(binnen.Diepte != 0 ? binnen.Regels : buiten.Regels);
    return true;
}

}  // namespace

void TBoekhoudImport::VoegCodeToe(const QString& doosCode, const QString& importCode, const QString& titel,
                                  int32_t waarde)
{
    TWinstMap& code = Nieuw(importCode);
    code.DoosCode = doosCode;
    code.Titel = titel;
    code.Waarde = waarde;
}

TWinstMap& TBoekhoudImport::Nieuw(const QString& importCode)
{
    auto code = std::make_unique<TWinstMap>();
    code->Index = static_cast<int>(m_codes.size());
    code->ImportCode = importCode;
    m_volgorde.push_back(code.get());
    m_codes.push_back(std::move(code));
    return *m_codes.back();
}

void TBoekhoudImport::WisCodes()
{
    WisBoekingen();
    Fouten.clear();
    Naamvoorstel.clear();
    Sorteer(0);
}

TWinstMap* TBoekhoudImport::ZoekCode(const QString& importCode)
{
    for (auto& code : m_codes)
        if (code->ImportCode.compare(importCode, Qt::CaseInsensitive) == 0) return code.get();
    return nullptr;
}

bool TBoekhoudImport::Boek(TWinstMap& code, const TEntryData& regel)
{
    int64_t eind = 0, vorig = 0;
    if (__builtin_add_overflow(code.EindTotaal, regel.Bedrag, &eind) ||
        __builtin_add_overflow(code.VorigTotaal, regel.BedragVJ, &vorig)) {
        Fouten << QStringLiteral("Fout %1: het totaal van code %2 wordt te groot; het bestand wordt niet "
                                 "geïmporteerd.")
                      .arg(ImportPlaats(regel), code.ImportCode);
        return false;
    }
    code.EindTotaal = eind;
    code.VorigTotaal = vorig;
    code.Regels.push_back(regel);
    return true;
}

bool TBoekhoudImport::HeeftBedragen()
{
    for (const auto& code : m_codes)
        if (code->Gevuld) return true;
    // Nothing to book: with "Alle aanwezige bedragen verwijderen" the import
    // would only remove what is there.
    Fouten << QStringLiteral("Het bestand bevat geen enkel bedrag bij een bekende code; er wordt niets geïmporteerd.");
    WisBoekingen();
    return false;
}

QString ImportPlaats(const TEntryData& regel)
{
    return (regel.UitXml ? QStringLiteral("bij element %1") : QStringLiteral("op regel %1")).arg(regel.Regel);
}

void TBoekhoudImport::WisBoekingen()
{
    for (auto& code : m_codes) {
        code->Regels.clear();
        code->EindTotaal = code->VorigTotaal = 0;
        code->Gevuld = false;
    }
}

bool TBoekhoudImport::LeesBedrag(const QString& veld, int64_t& waarde)
{
    waarde = 0;
    const QString tekst = veld.trimmed();
    if (tekst.isEmpty() || tekst == QLatin1String("-")) return true;
    // Whole euros: digits, in groups of three after a point or comma or
    // without groups, negative with a leading "-" or between parentheses. At
    // most twelve digits (the totals are added with a check of their range).
    // Anything else (decimals, exponents, letters) is refused rather than
    // guessed.
    static const QRegularExpression plain(
        QStringLiteral("^(\\(|-)?([0-9]{1,3}(?:[.,][0-9]{3})+|[0-9]+)(\\))?$"));
    const QRegularExpressionMatch m = plain.match(tekst);
    if (!m.hasMatch()) return false;
    const bool haakjes = m.captured(1) == QLatin1String("(");
    if (haakjes != (m.captured(3) == QLatin1String(")"))) return false;
    QString cijfers = m.captured(2);
    cijfers.remove(u'.').remove(u',');
    if (cijfers.size() > 12) return false;
    const qlonglong gelezen = cijfers.toLongLong();
    waarde = m.captured(1).isEmpty() ? gelezen : -gelezen;
    return true;
}

bool TBoekhoudImport::LeesBestand(const QString& pad)
{
    const QFileInfo info(pad);
    if (info.exists() && info.suffix().toLower() == QLatin1String("xml")) return LeesXmlBestand(pad);
    return LeesTekstBestand(pad);
}

bool TBoekhoudImport::LeesTekstBestand(const QString& pad)
{
    QFile bestand(pad);
    if (!bestand.exists()) {
        Fouten << QStringLiteral("Kan bestand %1 niet vinden.").arg(pad);
        return false;
    }
    QByteArray inhoud;
    if (!LeesBegrensd(bestand, inhoud, Fouten)) return false;
    return LeesTekst(inhoud, pad);
}

bool TBoekhoudImport::LeesTekst(const QByteArray& bytes, const QString& pad)
{
    if (bytes.size() > MaxGrootte) {
        Fouten << TeGrootMelding();
        return false;
    }
    // Counted on the bytes, before a text is made of each line: LF, CR LF
    // and a CR alone each end a line.
    const qsizetype einden = bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n");
    if (const qsizetype regels = einden + (bytes.endsWith('\n') || bytes.endsWith('\r') ? 0 : 1); regels > MaxRegels) {
        Fouten << TeVeelRegelsMelding(MaxRegels + 1);
        return false;
    }
    QString inhoud = DecodeerTekst(bytes);
    inhoud.replace(kCrLf, QStringLiteral("\n"));
    inhoud.replace(u'\r', u'\n');
    QStringList regels = inhoud.split(u'\n');
    if (!regels.isEmpty() && regels.constLast().isEmpty()) regels.removeLast();
    if (regels.isEmpty()) {
        Fouten << QStringLiteral("Bestand %1 is leeg.").arg(pad);
        return false;
    }
    if (regels.size() <= 3) {
        Fouten << QStringLiteral("Bestand %1 bevat geen jaarstuk-gegevens.").arg(pad);
        return false;
    }
    const QString eerste = regels.constFirst();
    if (!eerste.startsWith(QLatin1String("WA"))) {
        QString fout = QStringLiteral("Fout op regel 1. Onbekend formaat.") + kCrLf +
                       QStringLiteral("Eerste regel moet WAjjjj bevatten. Zie de help.");
        if (eerste.contains(QLatin1String("code")))
            fout += kCrLf + QStringLiteral("Inhoud lijkt op xls-formaat (Excel jaarstuk). Zie de help");
        Fouten << fout;
        return false;
    }
    if (!eerste.startsWith(QLatin1String("WA") + kJaar)) {
        const QString vraag = QStringLiteral("Importbestand geeft op 1e regel onjuist jaar aan: ") + eerste + kCrLf +
                              QStringLiteral("(moet zijn: WA") + kJaar + QStringLiteral(")") + kCrLf +
                              QStringLiteral("Wilt u doorgaan?");
        if (bevestigAnderJaar && !bevestigAnderJaar(vraag)) {
            Fouten << QStringLiteral("Exportbestand van onjuist jaar (") + eerste + QStringLiteral("), moet WA") + kJaar +
                          QStringLiteral(" zijn.");
            return false;
        }
    }
    const QChar scheiding = Scheidingsteken(eerste);
    Naamvoorstel = regels.at(1).trimmed().section(scheiding, 0, 0);
    for (qsizetype i = 3; i < regels.size(); ++i) {
        const qint64 nummer = i + 1;
        const QString regel = regels.at(i).trimmed();
        if (regel.isEmpty()) continue;
        QStringList velden = regel.split(scheiding);
        while (velden.size() < 5) velden << QString();
        const QString code = velden.at(0).trimmed();
        TEntryData gelezen{velden.at(3).trimmed(), 0, 0, nummer};
        const QString plaats = ImportPlaats(gelezen);
        const bool eind = Bedrag(velden.at(1), plaats, gelezen.Bedrag, Fouten);
        if (!Bedrag(velden.at(2), plaats, gelezen.BedragVJ, Fouten) || !eind) continue;
        if (gelezen.Bedrag == 0 && gelezen.BedragVJ == 0) continue;
        TWinstMap* winst = ZoekCode(code);
        if (!winst) {
            Fouten << QStringLiteral("Onbekende code op regel %1. \"%2\"").arg(nummer).arg(regel);
            continue;
        }
        winst->Gevuld = true;
        if (!Boek(*winst, gelezen)) {
            WisBoekingen();
            return false;
        }
    }
    return HeeftBedragen();
}

bool TBoekhoudImport::LeesXmlBestand(const QString& pad)
{
    QFile bestand(pad);
    QByteArray inhoud;
    if (!LeesBegrensd(bestand, inhoud, Fouten)) return false;
    return LeesXml(inhoud);
}

bool TBoekhoudImport::LeesXml(const QByteArray& inhoud)
{
    if (inhoud.size() > MaxGrootte) {
        Fouten << TeGrootMelding();
        return false;
    }
    QXmlStreamReader xml(inhoud);
    std::vector<TXmlRegel> regels;
    bool gevonden = false;
    QString fout;
    if (!LeesXmlRegels(xml, regels, gevonden, fout)) {
        Fouten << fout;
        return false;
    }
    if (!gevonden) return false;
    for (const TXmlRegel& r : regels) {
        if (!r.Gezien[TXmlRegel::Code]) continue;
        const QString code = r.Tekst[TXmlRegel::Code].trimmed();
        TEntryData gelezen{r.Tekst[TXmlRegel::Omschrijving].trimmed(), 0, 0, r.Element, true};
        bool leesbaar = true;
        for (const auto [veld, doel] : {std::pair{TXmlRegel::Bedrag, &gelezen.Bedrag},
                                        std::pair{TXmlRegel::BedragVJ, &gelezen.BedragVJ}}) {
            const QString plaats = ImportPlaats(gelezen) + QStringLiteral(" (%1)").arg(QLatin1String(kXmlVeldNamen[veld]));
            if (r.Gezien[veld] && !Bedrag(r.Tekst[veld], plaats, *doel, Fouten)) leesbaar = false;
        }
        if (!leesbaar) continue;
        const bool bedragen = gelezen.Bedrag != 0 || gelezen.BedragVJ != 0;
        TWinstMap* winst = ZoekCode(code);
        if (!winst) {
            if (bedragen) Fouten << QStringLiteral("Onbekende code gevonden: \"%1\"").arg(code);
            continue;
        }
        if (bedragen) winst->Gevuld = true;
        if (!Boek(*winst, gelezen)) {
            WisBoekingen();
            return false;
        }
    }
    return HeeftBedragen();
}

void TBoekhoudImport::Sorteer(int modus)
{
    m_modus = std::clamp(modus, 0, 3);
    m_volgorde.clear();
    for (auto& code : m_codes) m_volgorde.push_back(code.get());
    auto sleutel = [](const QString& code) { return code.rightJustified(10, u' '); };
    std::stable_sort(m_volgorde.begin(), m_volgorde.end(), [this, &sleutel](const TWinstMap* a, const TWinstMap* b) {
        switch (m_modus) {
        case 1: return a->Titel < b->Titel;
        case 2: return a->EindTotaal < b->EindTotaal;
        case 3: return a->VorigTotaal < b->VorigTotaal;
        default: return sleutel(a->ImportCode) < sleutel(b->ImportCode);
        }
    });
}

std::vector<const TWinstMap*> TBoekhoudImport::Codes(bool alleenGevuld) const
{
    std::vector<const TWinstMap*> lijst;
    for (const TWinstMap* code : m_volgorde)
        if (!alleenGevuld || code->Gevuld) lijst.push_back(code);
    return lijst;
}

void TBoekhoudImport::AlleenEindsaldo()
{
    for (auto& code : m_codes) code->VorigTotaal = 0;
}

QString ImportBedragTekst(int64_t bedrag) { return Int64NaarTekstPunten(bedrag, 18); }

QStringList ImportCodeRegels(const std::vector<const TWinstMap*>& codes)
{
    QStringList regels;
    for (const TWinstMap* code : codes)
        regels << code->ImportCode + u';' + code->Titel + u';' + ImportBedragTekst(code->EindTotaal) + u';' +
                      ImportBedragTekst(code->VorigTotaal);
    return regels;
}

bool SchrijfImportCodes(const QString& pad, const QStringList& regels, QString& fout)
{
    QByteArray inhoud;
    for (const QString& regel : regels) inhoud += ib::NaarCp1252(regel + kCrLf);
    return SchrijfBestandVeilig(pad, inhoud, TBestandsToegang::Prive, fout);
}
