// The main form's reading and writing of the next-year document: the
// averaging choices, the 2022 indication and the notes travel in it, beside
// the return as a ".a22v" file or as the return's next-year database document.

#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/documentkoppelingen.h"
#include "foundation/bestanden.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvvjstream.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QFileInfo>

namespace {

bool VolgjaarSchermGeopend(const TOrvHoofdForm& hoofd)
{
    return hoofd.GeefSubForm(QStringLiteral("Middeling IB")) || hoofd.GeefSubForm(QStringLiteral("Volgend jaar 2022"));
}

}  // namespace

QString TOrvHoofdForm::VolgjaarBestandsnaam() const
{
    const QString bestand = HuidigBestand();
    if (bestand.isEmpty()) return {};
    // A database return's name has no folder: its next-year document is
    // stored under the plain name beside it.
    if (!bestand.contains(QLatin1Char('/'))) return VerwijderExtensieAls(bestand, GeefExtensie()) + QStringLiteral(".a22v");
    const QFileInfo info(bestand);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".a22v");
}

void TOrvHoofdForm::LeesVolgjaarDocument()
{
    TOrvVjStream stream;
    if (OpslagModus() != 0) {
        TTavDataModule* dm = DataModule();
        TTavDocumentRec rec;
        if (!dm || !dm->IsVerbonden() || VjDocumentID == 0 || !GetDocument(*dm, VjDocumentID, rec, false)) return;
        QByteArray inhoud;
        QString melding;
        // The next-year document is held by whoever holds the return, also
        // when he took the return over from another user.
        const bool houdtAangifte = !ZonderClaimOfAlleenLezen() && !BatchModus;
        const qint64 ik = GeefGebruikerID();
        if (houdtAangifte && ik != 0 && rec.LockGebruikerID != 0 && rec.LockGebruikerID != ik && !rec.AlleenLezen)
            NeemClaimOver(*dm, VjDocumentID, rec.LockGebruikerID, ik);
        const bool claim = houdtAangifte && rec.LockGebruikerID == 0;
        if (!LaadDocument(*dm, VjDocumentID, inhoud, false, melding, claim, rec)) throw ETavFout(melding);
        stream.DocumentID = VjDocumentID;
        stream.LaadBytes(inhoud);
        stream.Inlezen();
        return;
    }
    const QString naam = VolgjaarBestandsnaam();
    if (naam.isEmpty()) return;
    const QString pad = BestandMetExtensie(naam.chopped(5), QStringLiteral("a22v"));
    if (!QFileInfo::exists(pad)) return;
    QString fout;
    if (!stream.LaadUitBestand(pad, fout)) throw ETavFout(fout);
    stream.Inlezen();
}

void TOrvHoofdForm::SchrijfVolgjaarDocument()
{
    // A database return written as a file (taken out) takes its next-year
    // document with it as the file beside it, as placing it back reads it.
    if (OpslagModus() != 0 && !Databasedocument) {
        const QString pad = VolgjaarBestandsnaam();
        if (pad.isEmpty()) return;
        TOrvVjStream stream;
        if (!stream.Opslaan()) throw ETavFout(stream.LaatsteFout());
        QString fout;
        if (!stream.BewaarInBestand(pad, fout)) throw ETavFout(fout);
        return;
    }
    SchrijfVolgjaarDocument(DocumentID);
}

void TOrvHoofdForm::SchrijfVolgjaarDocument(int aangifteID)
{
    const bool database = OpslagModus() != 0;
    // A database return gets its next-year document once the return itself
    // is stored and has its document.
    if (database && aangifteID == 0) return;
    const QString pad = VolgjaarBestandsnaam();
    const bool bestaat = database ? VjDocumentID != 0 : (!pad.isEmpty() && QFileInfo::exists(pad));
    // The notes travel in it as well: a return with notes gets one.
    if (!bestaat && !VolgjaarSchermGeopend(*this) && !NotitiesAanwezig() && Notities.isEmpty()) return;
    TTavDataModule* dm = database ? DataModule() : nullptr;
    const qint64 ik = GeefGebruikerID();
    if (dm && VjDocumentID != 0 && ik != 0) {
        // Stored only while nobody else holds it: the return and its
        // next-year document are held, and stored, together.
        qint64 houder = 0;
        if (!ClaimVoorOpslag(*dm, VjDocumentID, ik, houder))
            throw ETavFout(QStringLiteral("De cijfers volgend jaar van ") + HuidigBestand() +
                           QStringLiteral(" zijn in gebruik bij ") + GetGebruikersNaam(*dm, houder) +
                           QStringLiteral(". De aangifte is niet opgeslagen."));
    }
    const int32_t id = BewaarMiddeling(aangifteID, VjDocumentID, QLatin1String(vj::SoortVolgjaar), pad);
    if (!database) return;
    // A new next-year document is held by whoever holds the return.
    qint64 houder = 0;
    if (dm && VjDocumentID == 0 && id != 0 && ik != 0 && !BezigMetVergrendelen) LockDocument(*dm, id, ik, houder);
    VjDocumentID = id;
}
