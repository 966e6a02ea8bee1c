// The main form's document management: the database file-management dialogs
// run with the open return put aside and opened again afterwards, and the
// management of return files in storage folders.

#include "clients/conversiebestand.h"
#include "clients/klantrecordactie.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "controls/voortgangwindow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/conversieform.h"
#include "shell/fileform.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace {
// The modal result of the dialogs' request for every return (F12).
constexpr int kAlleAangiften = 5;
}  // namespace

int TOrvHoofdForm::DocumentBeheerDialoog(const std::function<int(TBestandsbeheerParam&)>& dialoog,
                                         const std::function<void()>& vervolg)
{
    const int vorigDocument = DocumentID;
    const QString vorigBestand = HuidigBestand();
    const bool vorigDatabase = Databasedocument;
    if (!VraagOpslaan()) return 0;
    if (TTavSubForm* scherm = ActieveSubForm()) scherm->VerversVerzoek();
    QApplication::processEvents();
    ResetAlles();

    TBestandsbeheerParam param;
    param.vraag = ZoekVraag(QString(), QString());
    const int resultaat = dialoog(param);
    if (resultaat == kAlleAangiften && vervolg) vervolg();
    ResetAlles();

    if (OpenVerwerktDocument(param.DocumentID)) {
        HerlaadActieveForm(true);
        return resultaat;
    }
    // Whatever was open before is opened again, unless it has just been
    // taken out: it could then only be read, after a warning, until it is
    // placed back.
    const auto uitgenomen = [this](qint32 id) {
        TTavDataModule* dm = DataModule();
        TTavDocumentRec rec;
        return dm && dm->IsVerbonden() && GetDocument(*dm, id, rec, false) && rec.AlleenLezen;
    };
    if (vorigDatabase && vorigDocument != 0 && DocumentBestaat(vorigDocument) && !uitgenomen(vorigDocument))
        LeesGegevens(vorigDocument);
    else if (!vorigDatabase && !vorigBestand.isEmpty() && QFileInfo::exists(vorigBestand)) Leesgegevens(vorigBestand);
    HerlaadActieveForm(true);
    return resultaat;
}

bool TOrvHoofdForm::OpenVerwerktDocument(qint32 documentID)
{
    TTavDataModule* dm = DataModule();
    TTavDocumentRec rec;
    if (documentID == 0 || !dm || !dm->IsVerbonden() || !GetDocument(*dm, documentID, rec, false)) return false;
    const bool geconverteerd = rec.Flag == 2;
    const bool toegestaan = geconverteerd   ? CheckGeconverteerdeAangifte && CheckGeconverteerdeAangifte(documentID)
                            : rec.Flag == 3 ? MeldGemigreerdDocument && MeldGemigreerdDocument(documentID)
                                            : true;
    if (!toegestaan || !LeesGegevens(documentID)) return false;
    if (geconverteerd) {
        OpslaanMetStatus();
        ToonNaOpenen();
    }
    return true;
}

int TOrvHoofdForm::UitnemenAangiften()
{
    return DocumentBeheerDialoog([this](TBestandsbeheerParam& p) {
        TdlgBBuitnemen* d = nullptr;
        return DoeModaleDialoog(d, &p);
    });
}

int TOrvHoofdForm::VerwijderAangiften()
{
    return DocumentBeheerDialoog([this](TBestandsbeheerParam& p) {
        TdlgBBverwijderen* d = nullptr;
        return DoeModaleDialoog(d, &p);
    });
}

void TOrvHoofdForm::BestandsbeheerClassic(int modus, int startMap, bool vasteMap)
{
    Q_UNUSED(vasteMap);
    if (!VraagOpslaan()) return;
    if (TTavSubForm* scherm = ActieveSubForm()) scherm->VerversVerzoek();
    QApplication::processEvents();
    try {
        // The start-folder argument picks the task: 1 converts or places the
        // files the mode names, 4 puts taken-out returns back.
        if (startMap == 4) TerugplaatsenBestanden();
        else if (startMap == 1 && modus == 0) ConverteerClassic();
        else if (startMap == 1 && modus == 3) PlaatsBestandenInDatabase();
        HerlaadActieveForm(true);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in BestandsbeheerClassic\r\n") + FoutTekst(e));
    }
}

QStringList TOrvHoofdForm::TerugplaatsenBestanden()
{
    const QString map = LeesMap(ProgrammaSectie(), QStringLiteral("Dir_Export"), HuidigeMap());
    m_plaatsModus = 4;
    const QStringList bestanden = KiesTePlaatsenBestanden(map);
    m_plaatsModus = 1;
    if (bestanden.isEmpty()) return {};
    SchrijfIniMap(ProgrammaSectie(), QStringLiteral("Dir_Export"), QFileInfo(bestanden.first()).absolutePath());
    return PlaatsBestandenInDatabase(bestanden, 3);
}

QStringList TOrvHoofdForm::PlaatsBestandenInDatabase(const QStringList& bestanden, int soort)
{
    // First the conversion window, titled by the task and without the levels:
    // the office new clients go to and what to do with name and address data
    // already in the database. Anything but OK places nothing.
    ConversieBron() = 9;
    std::unique_ptr<TfrmConversie> dialoog(MaakTavForm<TfrmConversie>(this));
    dialoog->setWindowTitle(soort == 3 ? QStringLiteral("Terugplaatsen aangiften")
                                       : QStringLiteral("Importeren aangiften uit ") + Toepassing + QStringLiteral(" Classic"));
    dialoog->MeerdereGeselecteerd = bestanden.size() > 1;
    if (dialoog->exec() != mr::OK) return {};
    NAWAntwoord = NawKeuzeBijConversie();
    // A single placed return is opened afterwards.
    qint32 teOpenen = 0;
    QStringList regels;
    {
        TVoortgangMetStop voortgang(QStringLiteral("Bezig met plaatsen in database"), static_cast<int>(bestanden.size()));
        // Taking a client over from the extension file can ask whether to go
        // on ("Afbreken", or "Nee" after a failure): that answer stops the
        // whole run after the return it came up in.
        UitSchatImportGestopt() = false;
        for (const QString& bestand : bestanden) {
            if (voortgang.Gestopt()) break;
            if (UitSchatImportGestopt()) {
                regels << QStringLiteral("  Gestopt: de overige aangiften zijn niet in de database geplaatst");
                break;
            }
            const QString naam = QFileInfo(bestand).fileName();
            try {
                ResetAlles();
                LeesVjDocument(bestand, 0);
                const QString persoon = PersoonNaam(0);
                dialoog->KiesKantoorEnGroep(QString());
                int gedaan = soort;
                PlaatsInDatabase(gedaan);
                if (bestanden.size() == 1) teOpenen = DocumentID;
                static const char* teksten[] = {"", " Geconverteerd", " In database gezet", " Teruggeplaatst"};
                regels << QStringLiteral("  ") + VeldTekst(naam, 12) + QLatin1Char(' ') + VeldTekst(persoon, 30) +
                              QString::fromUtf8(gedaan >= 1 && gedaan <= 3 ? teksten[gedaan] : "");
            } catch (const std::exception& e) {
                regels << QStringLiteral("  ") + VeldTekst(naam, 42) + QStringLiteral(" FOUT - ") + FoutTekst(e);
            }
            voortgang.Stap();
        }
        UitSchatImportGestopt() = false;
    }
    dialoog.reset();
    ResetAlles();
    HuidigBestand().clear();
    WisNAWKeuze();
    ToonResultatenMetKop(regels, QStringLiteral("In database plaatsen"));
    OpenVerwerktDocument(teOpenen);
    return regels;
}

QStringList TOrvHoofdForm::KiesUitBestandslijst(int modus, int subModus)
{
    TfrmFile venster(this, modus, subModus);
    if (venster.exec() != QDialog::Accepted) return {};
    return venster.GekozenBestanden;
}

void TOrvHoofdForm::BeheerBestanden()
{
    if (!VraagOpslaan()) return;
    if (TTavSubForm* scherm = ActieveSubForm()) scherm->VerversVerzoek();
    QString teOpenen;
    {
        TfrmFile venster(this, 0, 0);
        venster.exec();
        teOpenen = venster.TeOpenenBestand;
    }
    HuidigBestand().clear();
    // A return chosen in the list is opened; without one the window is left
    // without a return, as the files it showed may have changed.
    if (!teOpenen.isEmpty() && QFileInfo(teOpenen).isFile() &&
        QFileInfo(teOpenen).suffix().compare(GeefExtensie(), Qt::CaseInsensitive) == 0)
        Leesgegevens(teOpenen);
    else
        ResetAlles();
    HerlaadActieveForm(true);
}

void TOrvHoofdForm::SerieAfdrukkenBestanden()
{
    if (!VraagOpslaan()) return;
    {
        TfrmFile venster(this, 3, 0);
        venster.exec();
    }
    HerlaadActieveForm(true);
}
