// "Converteren": the choice of the source of the conversion and the
// conversion of last year's return files into this year's, with the main
// form's reading and storing lent to the conversion as its services.

#include "clients/conversiebestand.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/aangifteopslag.h"
#include "shell/conversieform.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace {

constexpr int kVorigJaarClassic = 105;
const QString kVorigJaarExtensie = QStringLiteral(".A21A");

TOrvHoofdForm* OrvHoofd() { return dynamic_cast<TOrvHoofdForm*>(HoofdForm()); }

TOrvHoofdForm& VereistHoofd()
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (!hoofd) throw ETavFout(QStringLiteral("Er is geen hoofdvenster om de aangifte in te converteren."));
    return *hoofd;
}

}  // namespace

void RegistreerConversieHoofdDiensten()
{
    TConversieDiensten& d = ConversieHoofdDiensten();
    d.leesVorigJaar = [](const QString& bron, const QString& bronDocumentID) {
        VereistHoofd().LeesMiddelingsbestand(bron, bronDocumentID.toInt());
    };
    // The converted return is a new return of this year under the name
    // given: it is never taken for last year's file or document.
    d.zetBestandsnaam = [](const QString& doel) {
        TOrvHoofdForm& hoofd = VereistHoofd();
        hoofd.Databasedocument = hoofd.GetDatabaseMode();
        hoofd.ZetDocumentID(0);
        HuidigBestand() = doel;
    };
    // The converted return lives in the return's data, not in a screen:
    // the whole return is written as one stream, never as half a file.
    d.opslaanBestand = [] {
        TOrvHoofdForm& hoofd = VereistHoofd();
        hoofd.Databasedocument = false;
        SchrijfAangifteBestand(HuidigBestand() + QLatin1Char('.') + hoofd.GeefExtensie());
        AangifteGewijzigd() = false;
    };
}

QStringList TOrvHoofdForm::KiesTeConverterenBestanden(const QString& map)
{
    return QFileDialog::getOpenFileNames(this, QStringLiteral("Te converteren aangiften"), map,
                                         QStringLiteral("Aangiften 2020 (*") + kVorigJaarExtensie + QLatin1Char(')'));
}

void TOrvHoofdForm::Converteer()
{
    // Only the sources whose conversion this version carries out are offered:
    // last year's classic return files, stored as files of this year.
    QList<int> mogelijk;
    if (!GetDatabaseMode()) mogelijk << kVorigJaarClassic;
    TdlgKiesConversie* keuze = nullptr;
    const int resultaat = DoeModaleDialoog(keuze, &mogelijk);
    if (resultaat == kVorigJaarClassic && mogelijk.contains(resultaat)) ConverteerClassic();
}

void TOrvHoofdForm::ConverteerClassic()
{
    // The conversion replaces the return in memory: the open one is saved or
    // closed first, as before opening another.
    if (!VraagOpslaan()) return;
    const QStringList bestanden = KiesTeConverterenBestanden(VorigJaarMap.isEmpty() ? HuidigeMap() : VorigJaarMap);
    if (bestanden.isEmpty()) return;

    ConversieBron() = 0;
    std::unique_ptr<TfrmConversie> dialoog(MaakTavForm<TfrmConversie>(this));
    dialoog->MeerdereGeselecteerd = bestanden.size() > 1;
    dialoog->DoelMap = HuidigeMap().isEmpty() ? QFileInfo(bestanden.first()).absolutePath() : HuidigeMap();
    if (dialoog->exec() != mr::OK) return;

    QStringList regels;
    int modus = overschrijfmodus::Vragen;
    for (const QString& bestand : bestanden) {
        const QFileInfo info(bestand);
        QString naam = info.fileName();
        if (naam.endsWith(kVorigJaarExtensie, Qt::CaseInsensitive)) naam.chop(kVorigJaarExtensie.size());
        QString resultaat;
        dialoog->ConverteerBestand(info.absolutePath(), dialoog->DoelMap, QString(), resultaat, modus, 0, naam);
        regels << naam + resultaat;
        if (modus == overschrijfmodus::Stoppen) break;
    }
    dialoog.reset();
    // What was converted is stored; the window starts with no return open.
    ResetAlles();
    HuidigBestand().clear();
    ToonMelding(regels.join(QStringLiteral("\r\n")), TMsgDlgType::mtInformation, mb::OK, 0);
}
