// The notes of a database return in the notes table: attached to their pages
// when the return is opened, written when a return is placed in the database.

#include "shell/tavdbhoofdformnotities.h"

#include "shell/tavdbhoofdform.h"

#include "database/datamodule.h"
#include "database/klantenlijst.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/paginawaarschuwing.h"
#include "shell/tavsubform.h"

namespace {

// The created section screens of the main window.
QList<TTavSubForm*> Schermen(const TTavHoofdForm& hoofd) { return hoofd.findChildren<TTavSubForm*>(); }

TTavSubForm* SchermVanNaam(const TTavHoofdForm& hoofd, const QString& naam)
{
    for (TTavSubForm* form : Schermen(hoofd))
        if (form->GeefWeergaveNaam() == naam) return form;
    return nullptr;
}

QStringList Regels(const QString& tekst)
{
    QStringList regels = tekst.isEmpty() ? QStringList() : tekst.split(u'\n');
    for (QString& regel : regels)
        if (regel.endsWith(u'\r')) regel.chop(1);
    return regels;
}

}  // namespace

void LeesNotitiesUitDatabase(TTavDbHoofdForm& hoofd, const QString& subFormNaam)
{
    TTavDataModule* dm = hoofd.DataModule();
    if (!dm || !dm->IsVerbonden()) return;
    const bool conversie = hoofd.IsConversieModus();
    const int aangifteID = conversie ? hoofd.GeefVorigJaarAangifteID() : hoofd.GeefAangifteID();
    if (aangifteID == 0) return;
    QStringList condities{MaakIntGelijk(QStringLiteral("AangifteID"), aangifteID)};
    if (!subFormNaam.isEmpty()) condities << MaakStrGelijk(QStringLiteral("SubForm"), subFormNaam, true);
    condities << QStringLiteral("Tekst IS NOT NULL ");
    TTavAdoQuery query(cursorsoort::Vooruit);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavNotitie") + MaakWhere(MaakAndConditie(condities)));
    QList<TTavNotitieRec> kopieen;
    for (; !query.Eof(); query.Next()) {
        TTavNotitieRec rec;
        LeesNotitieRec(*dm, query, rec);
        if (conversie) hoofd.ConverteerNotitieSleutel(rec.SubForm, rec.Pagina);
        TTavSubForm* form = SchermVanNaam(hoofd, rec.SubForm);
        const int pagina = form ? form->PaginaIndex(rec.Pagina) : -1;
        if (pagina < 0) continue;
        if (conversie) {
            TTavNotitieRec kopie = rec;
            kopie.AangifteID = hoofd.GeefAangifteID();
            kopie.Nieuw = true;
            kopieen << kopie;
        }
        form->ZetNotitiesVanPagina(pagina, Regels(rec.Tekst));
        // The note's warning replaces what the page carried from the stream.
        const int toc = hoofd.ZoekTocIndexOpNamen(rec.SubForm, rec.Pagina);
        if (toc >= 0) hoofd.PaginaWaarschuwingen.VerwijderVanScherm(toc);
        TPaginaWaarschuwingRec waarschuwing;
        waarschuwing.SubForm = rec.SubForm;
        waarschuwing.Pagina = rec.Pagina;
        waarschuwing.Soort = rec.Severity;
        waarschuwing.Tekst = rec.Tekst.left(255);
        hoofd.VoegPaginaWaarschuwingToe(waarschuwing);
    }
    query.Close();
    // Last year's notes are kept under this year's return, all or none.
    if (kopieen.isEmpty() || kopieen.first().AangifteID == 0) return;
    dm->StartTransactie();
    try {
        for (qsizetype i = kopieen.size() - 1; i >= 0; --i) BergNotitie(*dm, kopieen[i]);
        dm->CommitTransactie();
    } catch (...) {
        dm->RollbackTransactie();
        throw;
    }
}

void SchrijfNotitiesNaarDatabase(TTavDbHoofdForm& hoofd, int aangifteID)
{
    if (aangifteID == 0) throw ETavFout(QStringLiteral("WriteNotitiesToDatabase: aangifteID = 0"));
    TTavDataModule* dm = hoofd.DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    for (TTavSubForm* form : Schermen(hoofd)) {
        for (int i = 0; i < form->AantalPaginas(); ++i) {
            const QStringList* notities = form->GeefPaginaNotities(i);
            if (!notities) continue;
            TTavNotitieRec rec;
            rec.AangifteID = aangifteID;
            rec.SubForm = form->GeefWeergaveNaam();
            rec.Pagina = form->PaginaNamen().value(i);
            // A note from the return's stream has no title of its own: it
            // gets its page's name, as a note made on that page does.
            rec.Titel = rec.Pagina;
            rec.Tekst = notities->join(QStringLiteral("\r\n"));
            rec.Kenmerk = form->GeefPaginaArgument();
            QString tekst;
            int soort = 0;
            hoofd.GeefPaginaWaarschuwing(rec.SubForm, rec.Pagina, tekst, soort);
            rec.Severity = soort;
            BergNotitie(*dm, rec);
        }
    }
}
