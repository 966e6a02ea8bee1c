#pragma once

// The migration XML of one return: the document the cloud product reads when
// an office moves its returns there. TMigratieMapping loads the return as the
// program's current return, recalculates it, and writes "<name>.SaaS.xml":
// the declaration, the root "export" with its header elements and then the
// sections (texts, numbers, box cards, investments, land, enterprises, notes,
// income averaging) in a fixed order. The sections are writers registered by
// name; the frame calls them in order and stops at the first that fails.
// Everything that goes wrong is written to "<name>.SaaS.log" as "key;message"
// lines; a failed export leaves no XML file.
//
// Value formatting and escaping are those of TXMLstrings: one element per
// line, indented two blanks per open element plus two, CR LF line ends,
// empty values and empty groups left out, and bytes in Latin-1 with
// characters outside it as numeric character references.

#include "foundation/xmlbasis.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the export needs of the main window. The main window registers these
// at start-up; without them there is no open return to compare with and no
// return can be loaded.
struct TMigratieHoofdFormDiensten {
    // The program name the main window wrote under the settings key "Naam".
    std::function<QString()> programmaNaam;
    // The database document of the open return; 0 for a return file or none.
    std::function<qint32()> openDocumentID;
    // The open return file's path without extension (HuidigBestand).
    std::function<QString()> huidigBestand;
    // The return-file extension of the program, with its leading ".".
    std::function<QString()> aangifteExtensie;
    // Makes the return the current one: the declarant the current person,
    // the return emptied, then the document or file read with its
    // previous-years part. Raises when it cannot be read.
    std::function<void(const QString& pad, qint32 documentID)> laadAangifte;
    // Sets the main window's busy state (with the hourglass) and answers
    // the state it had.
    std::function<bool(bool bezig)> zetBezig;
    // The declarant's return id of the open return (the key its notes are
    // stored under); 0 without one.
    std::function<qint32()> aangifteID;
    // The program's version text and its settings section name (the name of
    // the inner zip of a migration file).
    std::function<QString()> versie;
    std::function<QString()> programmaSectie;
    // This year's storage folder (the setting "Dir_DitJaar").
    std::function<QString()> opslagMap;
};
// The registered services (empty functions when none are registered).
const TMigratieHoofdFormDiensten& MigratieHoofdFormDiensten();
void RegistreerMigratieHoofdFormDiensten(TMigratieHoofdFormDiensten diensten);
void VerwijderMigratieHoofdFormDiensten();

class TMigratieMapping;

// The sections of the document, in the order they are written.
enum class TMigratieSectie {
    Teksten,
    Getallen,
    Doos,
    InvestafVJPersoonlijk,
    DesInvest,
    AangifteGrond,
    Jaarstukken,
    Notities,
    Middeling,
};
constexpr int AantalMigratieSecties = 9;
// The writer's name ("SchrijfTeksten", ...): the key of its failure.
QString MigratieSectieNaam(TMigratieSectie sectie);

// A section writer: writes its elements into the document and answers false
// after logging its own failure. A section without a writer writes nothing.
using TMigratieSectieSchrijver = std::function<bool(TMigratieMapping& xml)>;
void RegistreerMigratieSectie(TMigratieSectie sectie, TMigratieSectieSchrijver schrijver);
void VerwijderMigratieSecties();

class TMigratieMapping : public TXMLstrings {
public:
    TMigratieMapping();

    QString Code;
    QString Bestandskenmerk;
    qint32 DocumentID = 0;

    // Set by the texts section when the partner is written; read by the later sections.
    int PartnerMeeschrijven = 0;
    // The declarant's (0) and the partner's (1) client GUIDs, read once per export.
    QString KlantGUID[2];

    // Exports the return `naam` of `bronMap` (a return file; an empty folder
    // and the document id for a database document) to `doelMap`. True when
    // the XML file was written; `xmlBestand` is then its path. `logTekst`
    // receives the log (or an exception's message) when there is one.
    bool Migreer(const QString& bronMap, const QString& doelMap, const QString& naam, QString& xmlBestand,
                 QString& logTekst, qint32 documentID);

    // Prepares DocumentID, Bestandskenmerk and Code and makes the return the
    // current one; false with the reason when it cannot be loaded.
    bool OpenAangifte(const QString& pad, qint32 documentID, QString& reden);
    // Fills the document from the current return; true without element errors.
    bool MaakXmlBestand();

    // Appends "key;message" to the log.
    void Logregel(const QString& sleutel, const QString& melding);
    const std::optional<QStringList>& Logregels() const { return m_logregels; }

    // The person's value in the database ("A" declarant, "E" partner); empty
    // without a database document or a row.
    QString HaalAangifteStatus(qint32 documentID, const QString& kenmerk);
    QString HaalKlantGUID(qint32 documentID, const QString& kenmerk);
    QString HaalMutatiedatum(qint32 documentID, const QString& kenmerk);

    // Group lines: the name, or the name and the attribute text ("name=\"...\""),
    // escaped by CodeerTag.
    void BeginTag(const QString& naam, const QString& attribuut);
    void BeginTag(const QString& naam, const TXMLAttributen& attributen = {}) override;
    // Value elements: the value is trimmed; a missing name raises "Lege tag op ...".
    void SchrijfElement(const QString& naam, const QString& waarde, bool schrijfLeeg, bool verplicht,
                        uint32_t type) override;
    // A date "ddmmyyyy" (digits only kept); an invalid date is logged and left out.
    void SchrijfDatum(const QString& naam, const QString& waarde);
    // A country code; an invalid code is logged and left out.
    void SchrijfLand(const QString& naam, const QString& code);

    // A tag name or attribute text escaped once for a group line.
    QString CodeerTag(const QString& tekst) const;

protected:
    // The document is built by MaakXmlBestand, never through Maak.
    void VulInhoud() override {}

private:
    void ZetKenmerkDatabase(qint32 documentID);
    void ZetKenmerkBestand(const QString& pad);
    void SchrijfKop(const QString statussen[2], const QString mutatiedata[2]);
    QString HaalWaarde(qint32 documentID, const QString& kenmerk,
                       const std::function<QString(qint32, const QString&)>& lees);
    std::optional<QStringList> m_logregels;
};

// Writes text as the file's whole content through a temporary file that is
// renamed into place, so that no half-written file remains; false with the reason.
bool SchrijfMigratieBestand(const QString& pad, const QByteArray& inhoud, QString& fout);
