#pragma once

// The bookkeeping of a return's document in the client database: its links
// to the clients (kind "A" for the declarant, "E" for the partner) and to
// its sub-documents (annual accounts, the next-year document), the pointer
// of a person's return row to the document, the check that a person's
// return is not kept in two documents, and the checks before a converted or
// migrated document is opened. Every id reaches the database as a number.

#include <QList>
#include <QString>

class TTavDataModule;

// The sub-document kinds of a return and their extensions.
extern const QString kJaarstukDocumentSoort;  // "Bswkvk9661-JS"
extern const QString kVjDocumentSoort;        // "Bswkvk9661-VJ"

// The mark of a person's client link to the return's document: "A" for the
// declarant (person 0), "E" for the partner.
QString KoppelingKenmerk(int persoon);

// Deletes the client links of the document except those of the declarant's
// client and, when given (non-zero), the partner's client. Raises without a
// document or a declarant's client: the error is reported, not raised.
void SchoonKlantenDocumenten(TTavDataModule& dm, qint64 documentID, qint32 klantAangever, qint32 klantPartner);
// Deletes the sub-document links of the main document except those to the
// ids given; an empty list removes them all.
void SchoonSubDocumenten(TTavDataModule& dm, qint64 hoofdDocumentID, const QList<qint64>& subDocumentIDs);
// Rebuilds the links of a stored return: its sub-documents (the ids given,
// zeros skipped), the declarant's client as "A" and, when non-zero, the
// partner's client as "E". Without a declarant's client no client link is made.
void KoppelAangifteDocument(TTavDataModule& dm, qint64 documentID, const QList<qint64>& subDocumentIDs,
                            qint32 klantAangever, qint32 klantPartner);
// The next-year sub-document of the document (0 when none); more than one is
// reported and the first counts.
qint32 LeesVjDocumentID(TTavDataModule& dm, qint64 documentID);
// Points the return row to the document.
void BijwerkenDocumentID(qint32 aangifteID, qint32 documentID);
// Registers the sub-document kinds under the return's document kind.
void RegistreerSubDocumentSoorten(TTavDataModule& dm, const QString& hoofdSoort);

// What the double-document check knows of the open return and its person.
struct TDubbelDocumentVraag {
    qint32 klantID = 0;
    qint32 documentID = 0;   // the open document
    QString persoonNaam;
    QString dezeNaam;        // the open return's name with the return extension
    bool stil = false;       // quiet mode: every question becomes an error
};
// When the person's 2021 return row points to another document: asks which
// one to use (raises when the other is kept), offers to move the other one
// to the recycle bin and points the row to the open document.
void ControleerDubbelDocument(TTavDataModule& dm, const TDubbelDocumentVraag& vraag);

// The checks before a document opens: a converted one (claimed by someone
// else: no; a name already in use gets a unique one) and a migrated one
// (the user's confirmation).
bool CheckGeconverteerdeAangifte(TTavDataModule& dm, qint64 documentID);
bool MeldGemigreerdDocument();
// A document from the recycle bin: on the user's Yes it is put back
// (flag 1) and may open.
bool VisUitPrullenbak(TTavDataModule& dm, qint64 documentID);

// The display name of a return: "surname, initials prefixes" of the
// declarant, with a partner " / " and the partner's, then " - IB-aangifte 2021".
QString AangifteWeergaveNaam(const QString& achternaam, const QString& voorletters, const QString& voorvoegsels,
                             bool metPartner, const QString& partnerAchternaam, const QString& partnerVoorletters,
                             const QString& partnerVoorvoegsels);
