// Reading a stored return into memory without opening it as the user's
// document: last year's return with its previous-years part for the
// conversion, and this year's for the migration.

#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/orvstream.h"
#include "returndoc/orvvjstream.h"
#include "shell/notitiesleutels.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QFileInfo>

namespace {

// The kinds by which LeesEerderVjDeel looks up the sub-document: this one when vorigJaar is set,
// the next one otherwise. They must equal the kind in the database, or the part is treated as
// absent.
const QString kVjVorigJaar = QStringLiteral("Kalvor2021-VJ");
const QString kVjDitJaar = QStringLiteral("Bswkvk9661-VJ");

}  // namespace

// The return itself; raises "Document is niet leesbaar" when it does not read.
void TOrvHoofdForm::LeesEerdereAangifte(const QString& naam, int documentID, bool vorigJaar)
{
    TOrvStream stream;
    // Conversion is chosen before loading and reading, so that both steps already run with it.
    stream.Conversie = vorigJaar;
    if (documentID != 0) {
        QString bestandsnaam;
        OpenDocumentUitDataBase(documentID, bestandsnaam);
        // A document without a name gets one from its id: id 812 gives "IB aangifte 812".
        HuidigBestand() = bestandsnaam.isEmpty() ? QStringLiteral("IB aangifte ") + QString::number(documentID) : bestandsnaam;
        Databasedocument = true;
        // The document read is not taken as the open document.
        ZetDocumentID(0);
        // The form's own id has just been set to 0, so the stream receives the id from the
        // argument. That keeps the source document known to the stream while a later store by the
        // form does not aim at it.
        stream.DocumentID = documentID;
        stream.LaadBytes(Documentbuffer);
    } else {
        Databasedocument = false;
        QString bestand;
        // For last year the name is kept as it was given and only the path gets last year's
        // extension. For this year the program's own extension is first taken off, so that
        // HuidigBestand holds the bare name, and then put on for the path.
        if (vorigJaar) {
            HuidigBestand() = naam;
            bestand = BestandMetExtensie(naam, QStringLiteral("A21A"));
        } else {
            HuidigBestand() = VerwijderExtensieAls(naam, GeefExtensie());
            bestand = BestandMetExtensie(HuidigBestand(), GeefExtensie());
        }
        // The detailed reason is dropped here; a load failure and a failure in Inlezen give the
        // same fixed text.
        QString fout;
        if (!stream.LaadUitBestand(bestand, fout)) throw ETavFout(QStringLiteral("Document is niet leesbaar"));
    }
    if (!stream.Inlezen()) throw ETavFout(QStringLiteral("Document is niet leesbaar"));
}

// The previous-years part: a sub-document of the return, or the companion file.
void TOrvHoofdForm::LeesEerderVjDeel(const QString& naam, int documentID, bool vorigJaar)
{
    TOrvVjStream stream;
    stream.Conversie = vorigJaar;
    // Stays false when there is no previous-years part, which is not an error: the reading at the
    // end is then skipped.
    bool geladen = false;
    if (documentID != 0) {
        TTavDataModule* dm = DataModule();
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        TTavSubDocumentList subs;
        // Only the first sub-document of the kind is read, even if the list holds more. An empty
        // list or a failed lookup leaves the part out, but once one is listed, a missing record or
        // missing content is an error.
        if (GetSubDocumenten(*dm, documentID, vorigJaar ? kVjVorigJaar : kVjDitJaar, subs) && !subs.isEmpty()) {
            TTavDocumentRec rec;
            if (!GetDocument(*dm, subs.first().ID, rec, true))
                throw ETavFout(QStringLiteral("Document niet gevonden in database (Id = ") +
                               QString::number(subs.first().ID) + QStringLiteral(")"));
            QByteArray inhoud;
            if (!LeesBlobInStream(*dm, rec.Blobtabel, rec.BlobID, inhoud))
                throw ETavFout(QStringLiteral("Inhoud van het document niet gevonden in database (Id = ") +
                               QString::number(rec.ID) + QStringLiteral(")"));
            stream.DocumentID = static_cast<int32_t>(rec.ID);
            stream.LaadBytes(inhoud);
            geladen = true;
        }
        // SlaDocumentOp links a VjDocumentID other than 0 to the return, so no id may remain here
        // after reading last year's return.
        if (vorigJaar) VjDocumentID = 0;
    } else {
        const QString bestand = vorigJaar ? BestandMetExtensie(naam, QStringLiteral("A21v"))
                                          : BestandMetExtensie(VerwijderExtensieAls(naam, GeefExtensie()), QStringLiteral("a22v"));
        // Last year's companion is optional; this year's belongs with the return.
        if (!vorigJaar || QFileInfo::exists(bestand)) {
            // Unlike for the return itself, the stream's own error text is passed on, and the
            // callers put their heading above it.
            QString fout;
            if (!stream.LaadUitBestand(bestand, fout)) throw ETavFout(fout);
            geladen = true;
        }
    }
    // Loading only brings in the bytes; this step reads them into the return. Calling it without
    // loaded bytes would turn an absent optional part into an error.
    if (geladen && !stream.Inlezen()) throw ETavFout(stream.LaatsteFout());
}

void TOrvHoofdForm::LeesMiddelingsbestand(const QString& naam, int documentID)
{
    // The mode in force is saved before it is switched on, so that a caller already in conversion
    // mode finds it still on afterwards.
    const bool conversie = IsConversieModus();
    ZetConversieModus(true);
    // Restores the mode in its destructor, so also when LeesEerdereAangifte throws. It runs at the
    // very end, which means that the client refresh below still happens in conversion mode.
    struct Herstel {
        TOrvHoofdForm* h;
        bool modus;
        ~Herstel() { h->ZetConversieModus(modus); }
    } herstel{this, conversie};
    LeesEerdereAangifte(naam, documentID, true);
    // A failure in the previous-years part is reported but does not undo the return already read.
    // An unreadable return itself is not caught and goes to the caller.
    try {
        LeesEerderVjDeel(naam, documentID, true);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij lezen middelingsbestand: \r\n") + FoutTekst(e));
    }
    // A return from a file has no client rows to refresh from, so this is done for database
    // documents only.
    if (documentID != 0) VerversKlantGegevens();
    ZetAlleenLezen(false);
}

// The counterpart of LeesMiddelingsbestand for this year's return: the same steps without
// conversion mode. The migration calls it after emptying the return, so it relies on the caller
// for a clean start.
void TOrvHoofdForm::LeesVjDocument(const QString& naam, int documentID)
{
    LeesEerdereAangifte(naam, documentID, false);
    try {
        LeesEerderVjDeel(naam, documentID, false);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Kon vj-bestand niet lezen \r\n") + FoutTekst(e), true);
    }
    if (documentID != 0) VerversKlantGegevens();
    ZetAlleenLezen(false);
}

void TOrvHoofdForm::ConverteerNotitieSleutel(QString& subFormNaam, QString& paginaSleutel)
{
    ::ConverteerNotitieSleutel(subFormNaam, paginaSleutel);
}
