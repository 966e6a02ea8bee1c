#include "shell/tavdbhoofdform.h"

#include "database/datamodule.h"
#include "foundation/constrinfo.h"
#include "foundation/errormessage.h"
#include "shell/databaseverbinding.h"

TTavDbHoofdForm::TTavDbHoofdForm(QWidget* eigenaar) : TTavHoofdForm(eigenaar) {}

TTavDbHoofdForm::~TTavDbHoofdForm() = default;

void TTavDbHoofdForm::VerwerkIniBestand()
{
    TTavHoofdForm::VerwerkIniBestand();
    if (!DatabaseVerbinder()) return;
    QString reden;
    if (!DatabaseVerbinder()(reden)) {
        // Without the database the program cannot work: it ends here.
        ErrorMessage(reden, TMsgDlgType::mtError, mb::OK, false, 0);
        Beeindig(1);
    }
}

void TTavDbHoofdForm::VulCentraalInstellingenbestand(const QString& bestandsnaam)
{
    TTavHoofdForm::VulCentraalInstellingenbestand(bestandsnaam);
    // The connection settings without any password.
    if (TTavDataModule* dm = GetDataModule()) dm->ConStrInfo().WriteConStr(constrdoel::Bestand, bestandsnaam);
}

void TTavDbHoofdForm::HerstelDocumentNaCrash(int documentID)
{
    // Releasing the claim and opening the document come with the document
    // claims of the database main window; until then nothing is released.
    (void)documentID;
}
