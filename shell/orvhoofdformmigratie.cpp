// The migration export's view of the main form: which return is open, how
// another one is loaded, and the busy state while a return is exported.

#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"
#include "shell/hoofdinstellingen.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QApplication>

namespace {

// Null when there is no main form and also when the main form is of another class, so the services
// below need just one test.
TOrvHoofdForm* OrvHoofd() { return dynamic_cast<TOrvHoofdForm*>(HoofdForm()); }

// For services that cannot do their work without the form. The ones that only ask something return
// 0 or an empty text instead.
TOrvHoofdForm& VereistHoofd()
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (!hoofd) throw ETavFout(QStringLiteral("Er is geen hoofdvenster om de aangifte in te laden."));
    return *hoofd;
}

// One flag for the whole program, kept in a function so that it exists at first use. It has no
// locking and goes with the cursor calls of the user-interface thread.
bool& MigratieBezig()
{
    static bool bezig = false;
    return bezig;
}

}  // namespace

// Hands the migration a set of functions, so that it needs no knowledge of the form. They look up
// the main form at the moment of the call, so registering may come before the form exists.
void RegistreerMigratieHoofdDiensten()
{
    TMigratieHoofdFormDiensten d;
    d.programmaNaam = []() -> QString {
        TOrvHoofdForm* hoofd = OrvHoofd();
        if (!hoofd) return {};
        // The name in the ini file takes precedence; the form's display name is the default.
        return hoofd->Instellingen().GetIniBestand().ReadString(hoofd->ProgrammaSectie(), QStringLiteral("Naam"),
                                                                hoofd->GeefWeergaveNaam());
    };
    d.openDocumentID = []() -> qint32 {
        TOrvHoofdForm* hoofd = OrvHoofd();
        // A return opened from a file gives 0, even if DocumentID holds a value.
        return hoofd && hoofd->Databasedocument ? hoofd->DocumentID : 0;
    };
    d.huidigBestand = [] { return HuidigBestand(); };
    d.aangifteExtensie = []() -> QString {
        TOrvHoofdForm* hoofd = OrvHoofd();
        return hoofd ? QLatin1Char('.') + hoofd->GeefExtensie() : QString();
    };
    d.laadAangifte = [](const QString& pad, qint32 documentID) {
        TOrvHoofdForm& hoofd = VereistHoofd();
        // The first person is selected and the old return emptied before reading, so nothing of
        // the previous return mixes with the new one. An unreadable return throws after the
        // emptying, which leaves the form without the old return.
        hoofd.ZetHuidigePersoon(0);
        hoofd.ResetAlles();
        hoofd.LeesVjDocument(pad, documentID);
    };
    d.zetBezig = [](bool bezig) {
        // Override cursors stack in Qt, so one is set or removed only when the state changes.
        // Calls with true, true, false set one cursor and remove one. The returned old state lets
        // a nested caller put back what it found.
        const bool was = MigratieBezig();
        if (bezig && !was) QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!bezig && was) QApplication::restoreOverrideCursor();
        MigratieBezig() = bezig;
        return was;
    };
    d.aangifteID = []() -> qint32 {
        TOrvHoofdForm* hoofd = OrvHoofd();
        return hoofd ? hoofd->GeefAangifteID() : 0;
    };
    d.versie = []() -> QString {
        TOrvHoofdForm* hoofd = OrvHoofd();
        return hoofd ? hoofd->Instellingen().pc_Versienummer : QString();
    };
    d.programmaSectie = []() -> QString {
        TOrvHoofdForm* hoofd = OrvHoofd();
        return hoofd ? hoofd->ProgrammaSectie() : QString();
    };
    d.opslagMap = [] { return HuidigeMap(); };
    RegistreerMigratieHoofdFormDiensten(std::move(d));
}
