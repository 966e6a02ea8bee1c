/*
 * Adds the mode-dependent behaviour to the general file manager of TfrmBeheer. ModusInstellen
 * turns Modus and SubModus into visible buttons, listed kinds, a title and a start folder.
 * Converteren and Terugplaatsen put the chosen files in GekozenBestanden and accept, leaving the
 * work to the caller, while SerieAfdrukken does its whole run here through the main form. The
 * folder that StartMap reads on opening is written back by done, so MapSleutel and StartMap must
 * name the same setting for a mode.
 */
#include "shell/fileform.h"

#include "clients/conversiebestand.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"
#include "foundation/tavform.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/serieafdrukdialog.h"
#include "shell/tavhoofdform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>

#include <algorithm>

namespace {

const QString kHoofdSectie = QStringLiteral("Bswkvk9661");

QString Sectie() { return HoofdForm() ? HoofdForm()->ProgrammaSectie() : kHoofdSectie; }

QString LeesMapInstelling(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    // With a main form its own LeesMap decides, default included. Without one the plain setting is
    // read, and an empty value counts as not set.
    if (TTavHoofdForm* hoofd = HoofdForm()) return hoofd->LeesMap(sectie, sleutel, standaard);
    const QString waarde = LeesInstelling(sectie, sleutel, QString());
    return waarde.isEmpty() ? standaard : waarde;
}

void SchrijfMapInstelling(const QString& sleutel, const QString& map)
{
    if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->SchrijfIniMap(Sectie(), sleutel, map);
    else SchrijfInstelling(Sectie(), sleutel, map);
}

struct TConversieModus {
    int soort;
    const char* sleutel;
    const char* sectie;  // whose "Dir_DitJaar" is the default folder
};
// Sub-modes 0-4 of the conversion mode.
constexpr TConversieModus kConversie[5] = {
    {0, "Dir_OrvVrgJaar", "Kalvor2021Classic"}, {1, "Dir_ZelbVrgJaar", "Pelmox2021"},
    {10, "Dir_ZelbDitJaar", "Wemtrax2022"},     {9, "Dir_DitJaar", nullptr},
    {2, "Dir_QukVrgJaar", "Qorl2021"},
};

}  // namespace

TfrmFile::TfrmFile(QWidget* eigenaar, int modus, int subModus) : TfrmBeheer(eigenaar), SubModus(subModus)
{
    setObjectName(QStringLiteral("frmFile"));
    Modus = modus;
}

QString TfrmFile::MapSleutel() const
{
    // Sub-mode 2, for example, gives "Dir_ZelbDitJaar". The range test guards the table index; a
    // sub-mode outside 0-4 falls through to "Dir_DitJaar".
    if (Modus == 1 && SubModus >= 0 && SubModus <= 4) return QLatin1String(kConversie[SubModus].sleutel);
    if (Modus == 4) return QStringLiteral("Dir_Export");
    return QStringLiteral("Dir_DitJaar");
}

QString TfrmFile::StartMap() const
{
    if (Modus == 4) return LeesMapInstelling(Sectie(), QStringLiteral("Dir_Export"), HuidigeMap());
    if (Modus == 1 && SubModus >= 0 && SubModus <= 4) {
        // The default is found in two steps. Sub-mode 1 looks for "Dir_ZelbVrgJaar" in this
        // program's section, and if that is not set takes "Dir_DitJaar" from the section
        // Pelmox2021, which may be empty. Sub-mode 3 has no other section and falls back on the
        // current folder.
        const TConversieModus& c = kConversie[SubModus];
        const QString standaard = c.sectie ? LeesMapInstelling(QLatin1String(c.sectie), QStringLiteral("Dir_DitJaar"), QString())
                                           : HuidigeMap();
        return LeesMapInstelling(Sectie(), QLatin1String(c.sleutel), standaard);
    }
    return HuidigeMap();
}

void TfrmFile::ModusInstellen()
{
    // The set-up happens once per window; a later call would otherwise put the folder back to the
    // start folder.
    if (m_ingesteld) return;
    m_ingesteld = true;
    // Everything is hidden first, so that each case below needs to show just its own buttons, and
    // an unknown mode shows none of these.
    for (QPushButton* k : {bbOpenen, bbVerwijder, bbKopieer, bbNaamWijzigen, bbUitschakelen, bbZoekMap, bbPrint,
                           bbConverteren, bbVerzend, bbSerie, bbTerugplaatsen, bbMigreren})
        k->hide();
    QString help;
    BronSoort = bsoort::DitJaar;
    // Masker has one bit per kind, at the position of the kind's number: sub-mode 2 has kind 10,
    // so its mask is 1 << 10 = 1024.
    Masker = 1u << bsoort::DitJaar;
    switch (Modus) {
        case 0:
            ZetHelpContext(this, 2021);
            Titel = SubModus == 1 ? QStringLiteral("Openen") : QStringLiteral("Bestandsbeheer");
            if (SubModus == 1) {
                bbOpenen->show();
                bbPrint->show();
                sgLijstOverzicht->setSelectionMode(QAbstractItemView::SingleSelection);
            } else {
                for (QPushButton* k : {bbKopieer, bbVerwijder, bbNaamWijzigen, bbOpenen, bbUitschakelen, bbZoekMap, bbPrint})
                    k->show();
            }
            break;
        case 1: {
            // Keeps the table index valid: -1 becomes 0 and 7 becomes 4.
            const int sub = std::clamp(SubModus, 0, 4);
            BronSoort = kConversie[sub].soort;
            Masker = 1u << BronSoort;
            ZetHelpContext(this, 2004);
            bbConverteren->show();
            Titel = sub == 3   ? QStringLiteral("Aangiften in database plaatsen")
                    : sub == 1 ? QStringLiteral("Converteren uit Pelmox2021")
                    : sub == 2 ? QStringLiteral("Converteren uit Pelmox2022")
                               : QStringLiteral("Converteren uit ") + ProgrammaNaamVanSoort(BronSoort);
            // Last year's files of the sibling program may sit in hidden folders.
            if (sub == 1)
                if (auto* model = qobject_cast<QFileSystemModel*>(cxstvOpslaggebieden->model()))
                    model->setFilter(model->filter() | QDir::Hidden);
            break;
        }
        case 2:
            HelpOnderwerp = QStringLiteral("MeerdereVerzendbestandenClassic");
            bbVerzend->show();
            if (SubModus == 1) bbVerzend->setText(QStringLiteral("Aanmaken..."));
            Titel = SubModus == 1 ? QStringLiteral("Maken EDI bestanden voor BAPI") : QStringLiteral("Maken Telvan bestanden");
            break;
        case 3:
            ZetHelpContext(this, 2005);
            bbSerie->show();
            Titel = QStringLiteral("Serie afdrukken");
            break;
        case 4:
            HelpOnderwerp = QStringLiteral("Bestandsbeheer_database");
            bbTerugplaatsen->show();
            Titel = QStringLiteral("Terugplaatsen uitgenomen aangiften");
            break;
        default: break;
    }
    // ConversieBron gives a reference, so this sets a value that lives outside the window and is
    // still there after it closes.
    ConversieBron() = BronSoort;
    // The partner columns take the widths of the person's; the date only
    // for this year's returns.
    sgLijstOverzicht->setColumnWidth(3, sgLijstOverzicht->columnWidth(1));
    sgLijstOverzicht->setColumnWidth(4, sgLijstOverzicht->columnWidth(2));
    sgLijstOverzicht->setColumnHidden(5, !(Masker & (1u << bsoort::DitJaar)));
    setWindowTitle(Titel);
    m_map.clear();
    ZetMap(StartMap());
}

// Partner rows are left out, so a return selected by both of its rows is listed once, and one
// selected by its partner row alone is not listed. The result can therefore be empty although rows
// are selected.
QStringList TfrmFile::KiesRijen(int soort) const
{
    QStringList bestanden;
    for (int r : Geselecteerd()) {
        const Toverzicht& rij = m_lijst.Rij(r);
        if (rij.Soort != soort || rij.PartnerRij) continue;
        bestanden << RijBestand(m_map, rij);
    }
    return bestanden;
}

void TfrmFile::Converteren()
{
    if (Geselecteerd().isEmpty()) {
        ToonMelding(QStringLiteral("Er zijn geen converteerbare aangiften geselecteerd"), TMsgDlgType::mtInformation,
                    mb::OK, 0);
        return;
    }
    // The selection may hold rows of other kinds, which KiesRijen drops, hence the second test for
    // an empty list. GekozenBestanden is set only after both tests, so a refused attempt leaves it
    // unchanged.
    const QStringList bestanden = KiesRijen(BronSoort);
    if (bestanden.isEmpty()) {
        ToonMelding(QStringLiteral("Geen converteerbare aangiften geselecteerd "), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    GekozenBestanden = bestanden;
    accept();
}

void TfrmFile::Terugplaatsen()
{
    // Rows of another kind are skipped without a message.
    GekozenBestanden = KiesRijen(bsoort::DitJaar);
    if (GekozenBestanden.isEmpty()) {
        ToonMelding(QStringLiteral("Er zijn geen bestanden geselecteerd"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    accept();
}

// Reads the selected returns one after another into the main form and prints from there, so the
// return that was open in the main form is replaced. Unlike KiesRijen this keeps partner rows:
// with both rows of a return selected, the file is read twice and printed once for each person.
void TfrmFile::SerieAfdrukken()
{
    const QList<int> rijen = Geselecteerd();
    if (rijen.isEmpty()) {
        ToonMelding(QStringLiteral("Er zijn geen bestanden geselecteerd"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    auto* hoofd = qobject_cast<TOrvHoofdForm*>(HoofdForm());
    if (!hoofd) return;
    TSerieAfdrukKeuze keuze;
    {
        // The inner block destroys the options dialog before the progress display starts;
        // cancelling it leaves the main form untouched.
        TdlgSerieAfdruk opties(this);
        if (opties.exec() != QDialog::Accepted) return;
        keuze = opties.Keuze();
    }
    StartVoortgang(QStringLiteral("Afdrukken aangiften"), static_cast<int>(rijen.size()));
    bbStop->show();
    // The parts and letters of every return are collected as editor
    // documents and shown together at the end.
    BeginSerieAfdruk(keuze, hoofd->HuidigeVoorkeuren().Afdrukwijze);
    for (int r : rijen) {
        // Lets waiting clicks be handled, without which m_stop could not change during the loop. A
        // stop takes effect between two returns, and the code after the loop still runs, so what
        // was collected up to then is shown.
        QApplication::processEvents();
        if (m_stop) break;
        const Toverzicht rij = m_lijst.Rij(r);
        // The try block covers a single return: a file that cannot be read or printed is reported,
        // counted as a step in the progress, and the loop goes on with the next row.
        try {
            if (!hoofd->Leesgegevens(RijBestand(m_map, rij)))
                throw ETavFout(QStringLiteral("Kon document ") + rij.Bestandsnaam + QStringLiteral(" niet inlezen"));
            // Has to follow Leesgegevens, because the person is chosen within the return that was
            // just read.
            hoofd->ZetHuidigePersoon(rij.PartnerRij);
            DrukSerieAangifte(keuze, rij.PartnerRij);
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij afdrukken") + QStringLiteral("\r\n") + FoutTekst(e), TMsgDlgType::mtError,
                         mb::OK, false, 0);
        }
        StapVoortgang();
    }
    StopVoortgang();
    VerwijderTijdelijkRtf();
    // The main form still holds the last return that was read. Clearing the changed flag, the data
    // and the file name keeps that return from passing for an open one that needs saving.
    AangifteGewijzigd() = false;
    hoofd->ResetAlles();
    HuidigBestand().clear();
    OpenEditor(2);
    EindeSerieAfdruk();
}

// Gives true only in mode 0 for a return of this year, whose name is then left in TeOpenenBestand.
// A file of another kind goes to OpenInProgramma by way of the current row, not by the name passed
// in, and the answer is false.
bool TfrmFile::OpenBestandStap(const QString& bestand, int soort)
{
    if (Modus != 0) return false;
    if (soort == bsoort::DitJaar) {
        TeOpenenBestand = bestand;
        return true;
    }
    const int r = sgLijstOverzicht->currentRow();
    if (r >= 0 && r < m_lijst.Aantal()) OpenInProgramma(m_lijst.Rij(r));
    return false;
}

// Stores the folder whatever the result is, so also after a cancel. A folder that is empty or no
// longer exists is not stored, and modes 2 and 3 store nothing.
void TfrmFile::done(int resultaat)
{
    const QString map = ZonderSlash(m_map);
    if (!map.isEmpty() && QFileInfo(map).isDir()) {
        if (Modus == 0) {
            const QString oud = HuidigeMap();
            // The user is asked only when a different folder was already set. With no earlier
            // folder the new one is taken silently; with the same folder neem is true but the test
            // below skips the writing.
            bool neem = oud.isEmpty() || ZelfdePad(oud, map);
            if (!neem)
                neem = ToonMelding(QStringLiteral("Opslaggebied aangiften dit jaar wijzigen van ") + QStringLiteral("\r\n") +
                                       DisplayPath(oud) + QStringLiteral("\r\n") + QStringLiteral("naar") +
                                       QStringLiteral("\r\n") + DisplayPath(map) + QStringLiteral(" ?"),
                                   TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
            if (neem && !ZelfdePad(oud, map)) {
                HuidigeMap() = map;
                SchrijfMapInstelling(QStringLiteral("Dir_DitJaar"), map);
            }
        } else if (Modus == 1 || Modus == 4) {
            // The same key that StartMap reads, such as "Dir_Export" in mode 4, so the next window
            // in this mode opens in this folder.
            SchrijfMapInstelling(MapSleutel(), map);
        }
    }
    TfrmBeheer::done(resultaat);
}
