#include "annualaccounts/boekhoudimport.h"

#include "foundation/cp1252.h"
#include "foundation/getallen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kJaar = QStringLiteral("2021");
const QString kCrLf = QStringLiteral("\r\n");

// Limits on an XML export: it comes from another program, so its size and
// nesting are bounded before anything is built from it.
constexpr qint64 MaxXmlGrootte = 64 * 1024 * 1024;
constexpr int MaxXmlDiepte = 64;

QString OngeldigeWaarde(qint64 regel, const QString& veld)
{
    return QStringLiteral("Fout op regel %1: ongeldig waarde [\"%2]").arg(regel).arg(veld);
}

// Reads an amount; a conversion error adds the error line and leaves 0.
int64_t Bedrag(const QString& veld, qint64 regel, QStringList& fouten)
{
    int64_t waarde = 0;
    if (!TBoekhoudImport::LeesBedrag(veld, waarde)) fouten << OngeldigeWaarde(regel, veld);
    return waarde;
}

// The separator of a text export, chosen by count from the first line.
QChar Scheidingsteken(const QString& regel)
{
    const auto tab = regel.count(u'\t'), punt = regel.count(u';'), komma = regel.count(u',');
    if (tab >= punt && tab > komma) return u'\t';
    if (komma >= punt && komma > tab) return u',';
    return u';';
}

// An element of an XML export: its name, its text (all text below it) and
// its child elements.
struct TXmlKnoop {
    QString Naam;
    QString Tekst;
    qint64 Regel = 0;
    std::vector<std::unique_ptr<TXmlKnoop>> Kinderen;
};

// Builds the element tree. A document type declaration is refused, so no
// entity of the file's own making is expanded.
bool BouwXmlBoom(QXmlStreamReader& xml, TXmlKnoop& document, QString& fout)
{
    std::vector<TXmlKnoop*> pad{&document};
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            fout = QStringLiteral("Het bestand bevat een DOCTYPE-declaratie; die wordt niet gelezen.");
            return false;
        case QXmlStreamReader::StartElement: {
            if (static_cast<int>(pad.size()) > MaxXmlDiepte) {
                fout = QStringLiteral("Het bestand is te diep genest.");
                return false;
            }
            auto knoop = std::make_unique<TXmlKnoop>();
            knoop->Naam = xml.name().toString();
            knoop->Regel = xml.lineNumber();
            TXmlKnoop* nieuw = knoop.get();
            pad.back()->Kinderen.push_back(std::move(knoop));
            pad.push_back(nieuw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (pad.size() > 1) pad.pop_back();
            break;
        case QXmlStreamReader::Characters:
            for (size_t i = 1; i < pad.size(); ++i) pad[i]->Tekst += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        fout = QStringLiteral("Regel %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

// ZoekXmlKnoop: each name of the path is looked up among the current node's
// child elements (case ignored); a name found moves there, a name not found
// leaves the current node. Found when at least one name was found.
const TXmlKnoop* ZoekXmlKnoop(const TXmlKnoop& start, const QString& pad)
{
    const TXmlKnoop* huidig = &start;
    bool gevonden = false;
    for (const QString& naam : pad.toLower().trimmed().split(u'/')) {
        for (const auto& kind : huidig->Kinderen) {
            if (kind->Naam.toLower() == naam) {
                huidig = kind.get();
                gevonden = true;
                break;
            }
        }
    }
    return gevonden ? huidig : nullptr;
}

const TXmlKnoop* Kind(const TXmlKnoop& knoop, const QString& naam)
{
    for (const auto& kind : knoop.Kinderen)
        if (kind->Naam.compare(naam, Qt::CaseInsensitive) == 0) return kind.get();
    return nullptr;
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
    for (auto& code : m_codes) {
        code->Regels.clear();
        code->EindTotaal = code->VorigTotaal = 0;
        code->Gevuld = false;
    }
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

void TBoekhoudImport::Boek(TWinstMap& code, const QString& omschrijving, int64_t bedrag, int64_t bedragVJ)
{
    code.EindTotaal += bedrag;
    code.VorigTotaal += bedragVJ;
    code.Regels.push_back({omschrijving, bedrag, bedragVJ});
}

bool TBoekhoudImport::LeesBedrag(const QString& veld, int64_t& waarde)
{
    waarde = 0;
    const QString tekst = veld.trimmed();
    if (tekst.isEmpty()) return true;
    static const QRegularExpression decimalen(QStringLiteral("[.,][0-9]{1,2}\\)?$"));
    if (decimalen.match(tekst).hasMatch()) return false;
    QString cijfers;
    for (QChar c : tekst)
        if (c.isDigit() && c.unicode() < 128) cijfers += c;
        else if (c == u'-') cijfers += c;
    if (cijfers == QLatin1String("-")) return true;
    bool ok = false;
    const qlonglong gelezen = cijfers.toLongLong(&ok);
    if (!ok) return false;
    waarde = veld.startsWith(u'(') ? -gelezen : gelezen;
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
    if (!bestand.open(QIODevice::ReadOnly)) {
        Fouten << bestand.errorString();
        return false;
    }
    QString inhoud = ib::VanCp1252(bestand.readAll());
    inhoud.replace(kCrLf, QStringLiteral("\n"));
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
        const int64_t bedrag = Bedrag(velden.at(1), nummer, Fouten);
        const int64_t bedragVJ = Bedrag(velden.at(2), nummer, Fouten);
        if (bedrag == 0 && bedragVJ == 0) continue;
        TWinstMap* winst = ZoekCode(code);
        if (!winst) {
            Fouten << QStringLiteral("Onbekende code op regel %1. \"%2\"").arg(nummer).arg(regel);
            continue;
        }
        winst->Gevuld = true;
        Boek(*winst, velden.at(3).trimmed(), bedrag, bedragVJ);
    }
    return true;
}

bool TBoekhoudImport::LeesXmlBestand(const QString& pad)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        Fouten << bestand.errorString();
        return false;
    }
    if (bestand.size() > MaxXmlGrootte) {
        Fouten << QStringLiteral("Het bestand is te groot om te importeren.");
        return false;
    }
    QXmlStreamReader xml(&bestand);
    TXmlKnoop document;
    QString fout;
    if (!BouwXmlBoom(xml, document, fout)) {
        Fouten << fout;
        return false;
    }
    const TXmlKnoop* root = ZoekXmlKnoop(document, QStringLiteral("xml/Root"));
    if (!root) return false;
    for (const auto& element : root->Kinderen) {
        const TXmlKnoop* codeKnoop = Kind(*element, QStringLiteral("code"));
        if (!codeKnoop) continue;
        const QString code = codeKnoop->Tekst;
        auto lees = [&](const char* naam) -> int64_t {
            const TXmlKnoop* k = Kind(*element, QLatin1String(naam));
            return k ? Bedrag(k->Tekst, k->Regel, Fouten) : 0;
        };
        const int64_t bedrag = lees("Bedrag");
        const int64_t bedragVJ = lees("Bedrag_VJ");
        const TXmlKnoop* omschrijving = Kind(*element, QStringLiteral("Omschrijving"));
        TWinstMap* winst = ZoekCode(code);
        if (!winst) {
            if (bedrag != 0 || bedragVJ != 0) Fouten << QStringLiteral("Onbekende code gevonden: \"%1\"").arg(code);
            continue;
        }
        if (bedrag != 0 || bedragVJ != 0) winst->Gevuld = true;
        Boek(*winst, omschrijving ? omschrijving->Tekst : QString(), bedrag, bedragVJ);
    }
    return true;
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
    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly)) {
        fout = bestand.errorString();
        return false;
    }
    for (const QString& regel : regels) bestand.write(ib::NaarCp1252(regel + kCrLf));
    if (!bestand.commit()) {
        fout = bestand.errorString();
        return false;
    }
    return true;
}
