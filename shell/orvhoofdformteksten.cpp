// The main form's own text of a return, the editing of letters and texts,
// and file management of the database documents: the open dialog, the
// recycle bin and the removal of annual-accounts documents.

#include "database/datamodule.h"
#include "database/documentenlijst.h"
#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/opendocumentdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

constexpr char kLeegRtf[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n}\r\n";

// The own-text file lies in the texts folder; a name whose canonical form
// leads elsewhere (a return name made of separators or dots) is refused.
bool BinnenMap(const QString& bestand, const QString& map)
{
    const QString doel = QDir(map).canonicalPath();
    const QString ouder = QFileInfo(bestand).dir().canonicalPath();
    return !doel.isEmpty() && ouder == doel && QFileInfo(bestand).fileName() != QLatin1String("..");
}

// The files the user chooses to open (none when cancelled).
QStringList KiesTekstBestanden(QWidget* eigenaar, const QString& titel, const QString& map, const QStringList& filters)
{
    QFileDialog dialoog(eigenaar, titel, map);
    dialoog.setNameFilters(filters);
    dialoog.setDefaultSuffix(QStringLiteral("rtf"));
    dialoog.setFileMode(QFileDialog::ExistingFiles);
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    dialoog.setOption(QFileDialog::DontUseNativeDialog);
    return dialoog.exec() == QDialog::Accepted ? dialoog.selectedFiles() : QStringList();
}

}  // namespace

void TOrvHoofdForm::EigenTekst()
{
    const QString bestand = EigenTekstBestand().trimmed();
    const QString map = QFileInfo(bestand).absolutePath();
    QString fout;
    if (!QDir().mkpath(map))
        fout = QStringLiteral("Map ") + map + QStringLiteral(" kan niet worden aangemaakt");
    else if (!BinnenMap(bestand, map) || ::GeefBestandsnaam(OpenAangifteNaam()).trimmed().isEmpty())
        fout = QStringLiteral("Ongeldige bestandsnaam ") + bestand;
    else if (!PadBezet(bestand))
        // An empty document, so that every RTF program opens it.
        SchrijfBestandVeilig(bestand, QByteArray(kLeegRtf, sizeof kLeegRtf - 1), TBestandsToegang::Prive, fout);
    if (!fout.isEmpty()) {
        ErrorMessage(QStringLiteral("Kon eigen tekstfile niet aanmaken:\n\r") + fout, TMsgDlgType::mtError, mb::OK, false,
                     0);
        return;
    }
    // Without the program's own editor the file itself is opened, so that
    // what is typed lands in the file the print reads.
    if (HuidigeVoorkeuren().GebruikWord || !EditorDiensten().openEditor) {
        OpenOfPrintBestand(true, bestand);
        return;
    }
    TWinRtf& rtf = WinRtf();
    rtf.WisDocumenten();
    rtf.NieuwDocument(QStringLiteral("Eigen tekst")).LaadBestand(bestand);
    OpenEditor(1);
}

void TOrvHoofdForm::BrievenBewerken(bool brieven)
{
    const bool extern_ = HuidigeVoorkeuren().GebruikWord;
    const QStringList bestanden = KiesTekstBestanden(
        this, QStringLiteral("Selecteer te bewerken tekstbestanden"), brieven ? BrievenMap : TekstenMap,
        {QStringLiteral("Rich Text Files (*.rtf)"), QStringLiteral("Andere tekstbestanden (*.txt *.doc)"),
         QStringLiteral("alle bestanden (*)")});
    if (bestanden.isEmpty()) return;
    if (extern_) {
        for (const QString& b : bestanden) OpenOfPrintBestand(true, b);
        return;
    }
    TWinRtf& rtf = WinRtf();
    rtf.WisDocumenten();
    const QString aangifte = AfdrukOnderdeelNaam(4, false);
    for (const QString& b : bestanden) {
        const QString titel = QFileInfo(b).completeBaseName();
        TRTFDocInfo& doc = rtf.NieuwDocument(titel);
        doc.SetAlleenLezen(!QFileInfo(b).isWritable());
        doc.LaadBestand(b);
        doc.MetKopOpEerstePagina = !titel.contains(aangifte, Qt::CaseInsensitive);
    }
    OpenEditor(1);
}

void TOrvHoofdForm::AfdrukSamenvoegen(int persoon)
{
    const QStringList sjablonen =
        KiesTekstBestanden(this, QStringLiteral("Afdrukken teksten met gegevens uit de aangifte"), BrievenMap,
                           {QStringLiteral("Rich Text Files (*.rtf)")});
    if (sjablonen.isEmpty()) return;
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    TWinRtf& rtf = WinRtf();
    rtf.WisDocumenten();
    rtf.SetNaarBestand(false);
    try {
        VoegBrievenToe(persoon, sjablonen, false);
    } catch (const std::exception& e) {
        // The letters merged before the failing one are still shown.
        ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    OpenEditor(3);
}

void TOrvHoofdForm::Bestandsbeheer(bool groot)
{
    int keuze = 101;
    if (groot) {
        TdlgKiesBestandsbeheer* dialoog = nullptr;
        keuze = DoeModaleDialoog(dialoog, nullptr);
    }
    switch (keuze) {
        case 101:
            // Outside the database the returns are files in storage folders.
            if (!GetDatabaseMode()) BeheerBestanden();
            else OpenViaDialoog();
            break;
        case 102: UitnemenAangiften(); break;
        case 103: BestandsbeheerClassic(3, 4, false); break;
        case 104: VerwijderAangiften(); break;
        case 105: VerwijderJaarstukken(); break;
        case 106: Prullenbak(); break;
        default: break;
    }
}

void TOrvHoofdForm::OpenViaDialoog()
{
    OpenMetDialoog = true;
    struct Herstel {
        bool& vlag;
        ~Herstel() { vlag = false; }
    } herstel{OpenMetDialoog};
    Openen();
}

void TOrvHoofdForm::DocumentLijst(int taak)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TOpenDocumentRec rec = DocumentLijstRecord(static_cast<TDocumentLijstTaak>(taak));
    TdlgOpenDocument* dialoog = nullptr;
    DoeModaleDialoog(dialoog, &rec);
}

void TOrvHoofdForm::Prullenbak() { DocumentLijst(static_cast<int>(TDocumentLijstTaak::Prullenbak)); }

void TOrvHoofdForm::VerwijderJaarstukken()
{
    if (ToonMelding(QStringLiteral("Zorg ervoor dat de jaarstukken die u gaat verwijderen \r\nniet meer zijn gekoppeld aan "
                                   "enige aangifte.  "),
                    TMsgDlgType::mtWarning, mb::OK | mb::Cancel, 0) == mr::Cancel)
        return;
    DocumentLijst(static_cast<int>(TDocumentLijstTaak::VerwijderJaarstukken));
}
