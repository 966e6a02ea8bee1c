/*
 * Exports one return as an XML file for the cloud, with a log file beside it when there is
 * something to report. Migreer opens the return through the registered main window services,
 * recalculates it, and has MaakXmlBestand write the header and then run the registered section
 * writers in their fixed order. Services and section writers sit in static storage shared by all
 * mappings, so they must be registered before an export starts. Element helpers check and escape
 * values on the way; log lines gather in m_logregels until Migreer writes them out.
 */
#include "migration/migratiemapping.h"

#include "calc/fiscal/landen.h"
#include "calc/kaartenladen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/migratiegegevens.h"
#include "foundation/cp1252.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"
#include "foundation/xmltools.h"
#include "returndoc/persoonrecords.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

constexpr int kVeldAangifteVerzonden = 10080;  // date the return was sent (p_DatumAfmeldenUitstel)

// The one shared set of services. As a function-local static it is created at first use, so
// registering during start-up does not depend on the order in which source files are initialised.
TMigratieHoofdFormDiensten& Diensten()
{
    static TMigratieHoofdFormDiensten diensten;
    return diensten;
}

// One slot per section, indexed by the enum value. A slot that was never filled holds an empty
// function, which MaakXmlBestand skips.
std::array<TMigratieSectieSchrijver, AantalMigratieSecties>& Secties()
{
    static std::array<TMigratieSectieSchrijver, AantalMigratieSecties> secties;
    return secties;
}

// The order must follow TMigratieSectie, because the enum value is the index; the compiler does
// not notice swapped names. A wrong order would blame the wrong section in the log and the error
// message.
const char* const kSectieNamen[AantalMigratieSecties] = {
    "SchrijfTeksten",      "SchrijfGetallen",    "SchrijfDoos",     "SchrijfInvestafVJPersoonlijk", "SchrijfDesInvest",
    "SchrijfAangifteGrond", "SchrijfJaarstukken", "SchrijfNotities", "SchrijfMiddeling",
};

// Index 0 is the aangever and index 1 the partner, as in KlantGUID and the status and mutation
// date arrays of the header.
const QString kKenmerken[2] = {QStringLiteral("A"), QStringLiteral("E")};

// An ETavFout gives its own QString message; for other exceptions what() is read as UTF-8.
QString Foutmelding(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Restores the main window's busy state when the export ends, whatever happens.
class TBezig {
public:
    TBezig()
    {
        // The service answers the previous state, which the destructor hands back. If the window
        // was already busy, it therefore stays busy after the export.
        if (Diensten().zetBezig) m_was = Diensten().zetBezig(true);
    }
    ~TBezig()
    {
        if (Diensten().zetBezig) Diensten().zetBezig(m_was);
    }
    // A copy would restore the state a second time, and possibly too early.
    TBezig(const TBezig&) = delete;
    TBezig& operator=(const TBezig&) = delete;

private:
    bool m_was = false;
};

}  // namespace

// Replaces the whole set rather than merging: a service left empty in the new set is gone. Code
// that uses a service therefore tests it first.
void RegistreerMigratieHoofdFormDiensten(TMigratieHoofdFormDiensten diensten) { Diensten() = std::move(diensten); }
void VerwijderMigratieHoofdFormDiensten() { Diensten() = {}; }
const TMigratieHoofdFormDiensten& MigratieHoofdFormDiensten() { return Diensten(); }

QString MigratieSectieNaam(TMigratieSectie sectie)
{
    return QLatin1String(kSectieNamen[static_cast<int>(sectie)]);
}

// A second registration for the same section replaces the first. The order of registering has no
// influence on the order in the document.
void RegistreerMigratieSectie(TMigratieSectie sectie, TMigratieSectieSchrijver schrijver)
{
    Secties()[static_cast<std::size_t>(sectie)] = std::move(schrijver);
}

void VerwijderMigratieSecties() { Secties() = {}; }

// Sets fout only on failure, with the path in front of the reason; after success it keeps whatever
// the caller had in it.
bool SchrijfMigratieBestand(const QString& pad, const QByteArray& inhoud, QString& fout)
{
    QString reden;
    if (SchrijfBestandVeilig(pad, inhoud, TBestandsToegang::Prive, reden)) return true;
    fout = pad + QStringLiteral(": ") + reden;
    return false;
}

TMigratieMapping::TMigratieMapping()
{
    ToonFouten = false;
    Encoding = 0;
}

// ---------------------------------------------------------------------------
// Export of one return
// ---------------------------------------------------------------------------

bool TMigratieMapping::Migreer(const QString& bronMap, const QString& doelMap, const QString& naam,
                               QString& xmlBestand, QString& logTekst, qint32 documentID)
{
    // The outputs and old log lines are cleared first, so one mapping can export several returns
    // without a line of the previous one turning up in the next log.
    xmlBestand.clear();
    logTekst.clear();
    m_logregels.reset();
    bool resultaat = false;
    // For the name "Jansen" the file becomes "Jansen.SaaS.xml" in the target folder. The name is
    // trimmed here, but the source path below uses it as given.
    const QString basis = MetBackslash(doelMap) + TrimVolledig(naam) + QStringLiteral(".SaaS.xml");
    {
        // This block ends the busy state before the log is written, also when the export fails.
        TBezig bezig;
        try {
            const QString pad = MetBackslash(bronMap) + naam;
            QString reden;
            if (!OpenAangifte(pad, documentID, reden)) {
                Logregel(QStringLiteral("Kon te migreren bestand niet openen"), reden);
            } else {
                // The recalculation comes before the check and the section writers, so that both
                // work with the figures of the return just opened.
                LaadKaartenEnHerbereken();
                if (!BerekeningMogelijk()) {
                    Logregel(QStringLiteral("Migratie niet mogelijk"),
                             QStringLiteral("Geboortedatum(s) en/of partnersituatie niet (goed) ingevuld"));
                } else if (MaakXmlBestand()) {
                    QStringList regels = Regels();
                    // The declared encoding has to match the toLatin1 conversion below, which
                    // cannot represent characters outside Latin-1. That is why BeginTag passes its
                    // line through Latin1Tekenverwijzingen.
                    regels.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
                    QString fout;
                    if (!SchrijfMigratieBestand(basis, (regels.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(),
                                                fout))
                        throw ETavFout(fout);
                    // Set only after the file was written, so a failed write, which throws into
                    // the catch below, leaves the path empty and the result false.
                    xmlBestand = basis;
                    resultaat = true;
                } else {
                    Logregel(QStringLiteral("Fout bij maken XMLbestand: "), FoutenLijst().join(QStringLiteral("\r\n")));
                }
            }
        } catch (const std::exception& e) {
            logTekst = QStringLiteral("TMigratieMapping.Migreer: ") + Foutmelding(e);
        }
    }
    // The list exists only if something was logged. A successful export can have a log as well,
    // for instance when SchrijfDatum left out an invalid date.
    if (m_logregels) {
        logTekst = m_logregels->join(QStringLiteral("\r\n"));
        QString fout;
        // Cuts the four characters of ".xml", giving "Jansen.SaaS.log". If the log cannot be
        // written, the reason is added to logTekst and the result stays as it was.
        const QString logBestand = basis.left(basis.size() - 4) + QStringLiteral(".log");
        if (!SchrijfMigratieBestand(logBestand, ib::NaarCp1252(logTekst + QStringLiteral("\r\n")), fout))
            logTekst += QStringLiteral("\r\n") + fout;
        m_logregels.reset();
    }
    return resultaat;
}

// Document ID 0 means a return from a file, any other value one from the database. A return that
// is already open is used as it stands and not loaded again. Exceptions do not leave this method;
// they become the reason that Migreer logs.
bool TMigratieMapping::OpenAangifte(const QString& pad, qint32 documentID, QString& reden)
{
    reden.clear();
    DocumentID = documentID;
    try {
        const TMigratieHoofdFormDiensten& d = Diensten();
        if (documentID != 0) {
            // Comes before the early return, so Bestandskenmerk and Code are filled for the header
            // even when the return is already open.
            ZetKenmerkDatabase(documentID);
            if (d.openDocumentID && d.openDocumentID() == documentID) return true;
        } else {
            ZetKenmerkBestand(pad);
            if (d.huidigBestand && IsZelfdePad(d.huidigBestand(), pad)) return true;
        }
        if (!d.laadAangifte) throw ETavFout(QStringLiteral("Er is geen hoofdscherm om de aangifte te laden"));
        d.laadAangifte(pad, documentID);
        return true;
    } catch (const std::exception& e) {
        reden = Foutmelding(e);
        return false;
    }
}

void TMigratieMapping::ZetKenmerkDatabase(qint32 documentID)
{
    // These values remain when there is no data module. With one, a document that is found gives 6
    // plus its Flag, so Flag 1 becomes "7" and Flag 3 becomes "9".
    Bestandskenmerk = QStringLiteral("6");
    Code = QString::number(999);
    TTavDataModule* dm = GetDataModule();
    if (!dm) return;
    TTavDocumentRec rec;
    if (GetDocument(*dm, documentID, rec, true)) Bestandskenmerk = QString::number(6 + rec.Flag);
    // The cast to 16 bits without sign keeps a minus sign out of the text: a code of -1 would be
    // written as 65535.
    Code = QString::number(static_cast<quint16>(MigratieHuidigeStatusCode(*dm, documentID)));
}

void TMigratieMapping::ZetKenmerkBestand(const QString& pad)
{
    // With ID 0 the database lookups in HaalWaarde return empty texts, so a return from a file
    // gets a header without status, GUID or mutation date.
    DocumentID = 0;
    const QString extensie = Diensten().aangifteExtensie ? Diensten().aangifteExtensie() : QString();
    const QString bestand = pad + extensie;
    // The sum runs from 1 to 4: 1 as base, 1 more if the file is read-only, 2 more if a file with
    // "$" after its name exists. Both together give 4, so each combination keeps its own number.
    int kenmerk = 1;
    const QFileInfo info(bestand);
    // The read-only attribute is the owner's missing write permission.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) kenmerk += 1;
    if (QFileInfo::exists(bestand + QLatin1Char('$'))) kenmerk += 2;
    Bestandskenmerk = QString::number(kenmerk);
    Code = QStringLiteral("000");
}

// ---------------------------------------------------------------------------
// The document
// ---------------------------------------------------------------------------

bool TMigratieMapping::MaakXmlBestand()
{
    PartnerMeeschrijven = 0;
    KlantGUID[0].clear();
    KlantGUID[1].clear();
    BooleansAlsWoorden = true;
    Inspringen = true;
    try {
        QString statussen[2], mutatiedata[2];
        // Reads the header data of both persons before the document is built; a value that cannot
        // be read is left empty and does not stop the export.
        for (int p = 0; p <= 1; ++p) {
            statussen[p] = HaalAangifteStatus(DocumentID, kKenmerken[p]);
            KlantGUID[p] = HaalKlantGUID(DocumentID, kKenmerken[p]);
            mutatiedata[p] = HaalMutatiedatum(DocumentID, kKenmerken[p]);
        }
        Leeg();
        BeginTag(QStringLiteral("export"), QString());
        SchrijfKop(statussen, mutatiedata);
        for (int i = 0; i < AantalMigratieSecties; ++i) {
            const TMigratieSectieSchrijver& schrijver = Secties()[static_cast<std::size_t>(i)];
            // A section nobody registered is left out of the document without an error.
            if (!schrijver) continue;
            const QString naam = MigratieSectieNaam(static_cast<TMigratieSectie>(i));
            bool gelukt = false;
            try {
                gelukt = schrijver(*this);
            } catch (const std::exception& e) {
                // Logs the cause under the section's name, because the exception thrown below
                // carries only that name.
                Logregel(naam, Foutmelding(e));
            }
            // One failed section abandons the whole document: the outer catch shows the message
            // and returns false, so Migreer writes no XML file.
            if (!gelukt) throw ETavFout(naam);
        }
        EindeTag(QStringLiteral("export"));
        // Errors in FoutenLijst do not break off the section loop; they are judged only here, and
        // a single one is enough to reject the document.
        for (const QString& regel : FoutenLijst()) Logregel(QStringLiteral("MAakXmlBestand"), regel);
        return FoutenLijst().isEmpty();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij migratie naar SaaS\r\n") + Foutmelding(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
        return false;
    }
}

// Relies on OpenAangifte for Bestandskenmerk and Code and on MaakXmlBestand for KlantGUID, so it
// cannot run before them. Index 0 in each array goes to the Aangever elements, index 1 to the
// Partner ones.
void TMigratieMapping::SchrijfKop(const QString statussen[2], const QString mutatiedata[2])
{
    const QString programma = Diensten().programmaNaam ? Diensten().programmaNaam() : QString();
    // The moment in the program's fixed Dutch form, whatever the process locale.
    const TDatumTijd nu = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
    SchrijfTekstVeld(QStringLiteral("programma"), programma, false);
    SchrijfTekstVeld(QStringLiteral("versienummer"), GetVersieNummer(), false);
    SchrijfTekstVeld(QStringLiteral("aanmaakdatum"), DatumTijdNaarTekst(QStringLiteral("dd-mm-yyyy hh:nn:ss"), nu),
                     false);
    SchrijfTekstVeld(QStringLiteral("bestandskenmerk"), Bestandskenmerk, false);
    SchrijfTekstVeld(QStringLiteral("aangiftestatus_Aangever"), statussen[0], false);
    SchrijfTekstVeld(QStringLiteral("aangiftestatus_Partner"), statussen[1], false);
    SchrijfTekstVeld(QStringLiteral("AangeverGUID"), KlantGUID[0], false);
    SchrijfTekstVeld(QStringLiteral("PartnerGUID"), KlantGUID[1], false);
    SchrijfTekstVeld(QStringLiteral("MutatiedatumAangever"), mutatiedata[0], false);
    SchrijfTekstVeld(QStringLiteral("MutatiedatumPartner"), mutatiedata[1], false);
    SchrijfTekstVeld(QStringLiteral("AangifteVerzondenAangever"), PersoonVeld(0, kVeldAangifteVerzonden), false);
    SchrijfTekstVeld(QStringLiteral("AangifteVerzondenPartner"), PersoonVeld(1, kVeldAangifteVerzonden), false);
    SchrijfTekstVeld(QStringLiteral("code"), Code, false);
    SchrijfTekstVeld(QStringLiteral("aangiftedata"), QString(), false);
}

// Creates the list at the first line, and its mere existence makes Migreer write a log file. A
// line reads key;message, so an empty key gives a line that starts with a semicolon.
void TMigratieMapping::Logregel(const QString& sleutel, const QString& melding)
{
    if (!m_logregels) m_logregels.emplace();
    *m_logregels << sleutel + QLatin1Char(';') + melding;
}

// Shared frame of the three lookups below. It returns an empty text for ID 0 or without a data
// module, and also after an exception, which is shown to the user with the document ID. The
// lambdas dereference GetDataModule without a test of their own because this check precedes them.
QString TMigratieMapping::HaalWaarde(qint32 documentID, const QString& kenmerk,
                                     const std::function<QString(qint32, const QString&)>& lees)
{
    if (documentID == 0 || !GetDataModule()) return {};
    try {
        return lees(documentID, kenmerk);
    } catch (const std::exception& e) {
        ErrorMessage(Foutmelding(e) + QStringLiteral(" DocumentID : ") + QString::number(documentID),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return {};
    }
}

QString TMigratieMapping::HaalAangifteStatus(qint32 documentID, const QString& kenmerk)
{
    return HaalWaarde(documentID, kenmerk,
                      [](qint32 id, const QString& k) { return MigratieAangifteStatus(*GetDataModule(), id, k); });
}

QString TMigratieMapping::HaalKlantGUID(qint32 documentID, const QString& kenmerk)
{
    return HaalWaarde(documentID, kenmerk,
                      [](qint32 id, const QString& k) { return MigratieKlantGUID(*GetDataModule(), id, k); });
}

QString TMigratieMapping::HaalMutatiedatum(qint32 documentID, const QString& kenmerk)
{
    return HaalWaarde(documentID, kenmerk,
                      [](qint32 id, const QString& k) { return MigratieMutatiedatum(*GetDataModule(), id, k); });
}

// ---------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------

QString TMigratieMapping::CodeerTag(const QString& tekst) const
{
    // An empty text would produce a nameless tag, so it raises an error that gives the position in
    // the tree.
    if (tekst.isEmpty()) throw ETavFout(QStringLiteral("Start:  empty tag at ") + TagPad());
    // The same escaping as every element text (XMLEscape).
    const QString attribuut = QStringLiteral("name=\"");
    const qsizetype pos = tekst.indexOf(attribuut);
    // Text without a quote or without name=" is escaped as a whole; only the attribute form needs
    // its own quotes kept.
    if (!tekst.contains(u'"') || pos < 0) return XMLEscape(tekst, true);
    // One attribute: the part up to the equals sign stays, the quotes around
    // the value are taken off and the value is escaped.
    const qsizetype waardeBegin = pos + attribuut.size() - 1;
    // The minus 1 above puts the cut just before the opening quote. For name="A&B" at position 0
    // it falls at 5: the head is name= and the value "A&B" loses its first and last character,
    // then is escaped to A&amp;B. The closing quote must therefore be the last character of the
    // text.
    const QString kop = tekst.left(waardeBegin);
    QString waarde = tekst.mid(waardeBegin);
    waarde = waarde.mid(1, waarde.size() - 2);
    return XMLEscape(kop, true) + QLatin1Char('"') + XMLEscape(waarde, true) + QLatin1Char('"');
}

void TMigratieMapping::BeginTag(const QString& naam, const QString& attribuut)
{
    QString regel = Inspringing() + QLatin1Char('<') + CodeerTag(naam);
    // CodeerTag throws on an empty text, so a tag without an attribute has to skip it.
    if (!attribuut.isEmpty()) regel += QLatin1Char(' ') + CodeerTag(attribuut);
    OpenGroep(Latin1Tekenverwijzingen(regel + QLatin1Char('>')), naam);
}

void TMigratieMapping::BeginTag(const QString& naam, const TXMLAttributen& attributen)
{
    QString regel = Inspringing() + QLatin1Char('<') + CodeerTag(naam);
    // Only the values are escaped here; the keys go in unchanged and must already be valid
    // attribute names.
    for (const auto& [sleutel, waarde] : attributen)
        regel += QLatin1Char(' ') + sleutel + QStringLiteral("=\"") + XMLEscape(waarde, true) + QLatin1Char('"');
    OpenGroep(Latin1Tekenverwijzingen(regel + QLatin1Char('>')), naam);
}

void TMigratieMapping::SchrijfElement(const QString& naam, const QString& waarde, bool schrijfLeeg, bool verplicht,
                                      uint32_t type)
{
    // Trimmed before the base class sees it, so a value of only spaces is handled there as an
    // empty one. The trimmed value also appears in the error for an empty name.
    const QString w = TrimVolledig(waarde);
    if (naam.isEmpty()) throw ETavFout(QStringLiteral("Lege tag op ") + TagPad() + QStringLiteral(", waarde = ") + w);
    TXMLstrings::SchrijfElement(naam, w, schrijfLeeg, verplicht, type);
}

void TMigratieMapping::SchrijfDatum(const QString& naam, const QString& waarde)
{
    // Keeps the digits in their original order and adds no zeros: "31-12-2021" becomes "31122021",
    // while "1-2-2021" becomes "122021" and is judged in that form.
    QString cijfers;
    for (const QChar c : waarde)
        if (c.isDigit()) cijfers += c;
    // A value without digits counts as not filled in: no element and no log line.
    if (cijfers.isEmpty()) return;
    if (IsGeldigeDatum(cijfers)) {
        SchrijfTekstVeld(naam, cijfers, false);
        return;
    }
    // An invalid date is logged and its element left out, but the export goes on and can still
    // succeed.
    Logregel(QString(), QStringLiteral("foutieve datum in ") + naam + QStringLiteral(" : ") + cijfers);
}

void TMigratieMapping::SchrijfLand(const QString& naam, const QString& code)
{
    // Only the first 40 characters are checked and written. An invalid code is treated like an
    // invalid date: logged, here under the element's name, and left out of the document.
    QString land = code.left(40);
    if (LandCodeGeldig(land, true, true, true)) {
        SchrijfTekstVeld(naam, land, false);
        return;
    }
    Logregel(naam, QStringLiteral("Foutieve landcode: ") + land);
}
