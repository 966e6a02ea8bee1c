/*
 * Shows the properties of the open database in a dialog of fixed captions with values beside them.
 * The constructor only builds empty value labels; showEvent fills them through ToonGegevens, so
 * they are read again at each show. That needs a data module, and its absence is checked before
 * anything is read.
 */
#include "controls/databaseinfodialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/labelsform.h"
#include "database/beheerderrechten.h"
#include "database/databaseinfo.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"

#include <QPlainTextEdit>
#include <QSqlDriver>

namespace {

constexpr int kWaardeX = 180;

QString DatumTijdTekst(TDatumTijd x) { return DatumTijdNaarTekst(QStringLiteral("dd-mm-yyyy hh:nn:ss"), x); }

// An unknown number gives an empty text, so the server field then starts with just the colon or
// the secured mark.
QString DatabaseSoort(int providerSoort)
{
    switch (providerSoort) {
    case 0:
        return QStringLiteral("MS Access db");
    case 1:
        return QStringLiteral("SQL Server");
    case 2:
        return QStringLiteral("Oracle");
    case 3:
        return QStringLiteral("DB2");
    default:
        return QString();
    }
}

}  // namespace

TfrmDatabaseInfo::TfrmDatabaseInfo(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Database Informatie"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    resize(537, 272);
    // The caption labels are not kept in a member, since they do not change; the dialog is their
    // parent and deletes them.
    auto kop = [this](const QString& tekst, int y) {
        auto* l = new TNewLabel(this);
        l->SetCaption(tekst);
        l->move(16, y);
        return l;
    };
    // Gives an empty label in the value column, at the same height as its caption; ToonGegevens
    // sets the text.
    auto waarde = [this](int y) {
        auto* l = new TNewLabel(this);
        l->move(kWaardeX, y);
        return l;
    };
    kop(QStringLiteral("Versienummer "), 12);
    Lversion = waarde(12);
    kop(QStringLiteral("Update"), 32);
    LUpdateNr = waarde(32);
    LupdateMislukt = new TNewLabel(this);
    LupdateMislukt->SetCaption(QStringLiteral("Update mislukt"));
    LupdateMislukt->SetLabelOpmaak(loAlarm);
    LupdateMislukt->move(kWaardeX + 60, 32);
    LupdateMislukt->hide();
    kop(QStringLiteral("Identificatie"), 52);
    LGUID = waarde(52);
    kop(QStringLiteral("Servernaam"), 72);
    MServerNaam = new QPlainTextEdit(this);
    MServerNaam->setReadOnly(true);
    MServerNaam->setFrameShape(QFrame::NoFrame);
    MServerNaam->setGeometry(177, 69, 360, 52);
    MServerNaam->viewport()->setAutoFillBackground(false);
    MServerNaam->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    kop(QStringLiteral("Datum aanmaak"), 126);
    LDatumAanmaak = waarde(126);
    kop(QStringLiteral("Datum laatste update"), 146);
    LDatumMutatie = waarde(146);
    kop(QStringLiteral("ADOversie"), 166);
    LADOversie = waarde(166);
    Linfo = new TNewLabel(this);
    Linfo->SetLabelOpmaak(loInfo);
    Linfo->move(16, 190);
    kop(QStringLiteral("Centraal instellingenbestand"), 214);
    LTarvonikNetwerk = waarde(214);
    bbTerug = new TTavBitBtn(QStringLiteral("Sluiten"), this, TKnopSoort::Close);
    // Placed from the size set above, with margins of 16 and 12: 537 - 16 - 90 = 431 and 272 - 12
    // - 27 = 233. The numbers must change together with that resize.
    bbTerug->setGeometry(537 - 16 - 90, 272 - 12 - 27, 90, 27);
    connect(bbTerug, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDatabaseInfo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!GetDataModule()) {
        ToonMelding(QStringLiteral("Kan Databaseinformatie niet tonen:\r\nTavdatamodule is (nog) niet gecreëerd."),
                    TMsgDlgType::mtError, mb::OK, 0);
        // Queued, because the dialog is still being shown here; the close runs once control is
        // back in the event loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // An exception must not leave an event handler of Qt. After a failure the dialog stays open,
    // and labels that were not reached keep their earlier text.
    try {
        ToonGegevens();
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
}

void TfrmDatabaseInfo::ToonGegevens()
{
    TTavDataModule& dm = *GetDataModule();
    // Comes first, because info below refers to the state held for the module and is not a copy of
    // its own.
    LeesDatabaseInfo(dm);
    const TDatabaseInfoRec& info = ModuleStaat(dm).DatabaseInfo;
    // The parts are joined as whole numbers, so major 4 and minor 12 give "4.12".
    Lversion->SetCaption(QString::number(info.MajorVersion) + QLatin1Char('.') + QString::number(info.MinorVersion));
    LUpdateNr->SetCaption(QString::number(info.UpdateNummer));
    LupdateMislukt->setVisible(!info.UpdateOk);
    // Follows the caption of LUpdateNr, so that the warning stands 12 pixels after the number,
    // however long that is.
    LupdateMislukt->move(LUpdateNr->Eind() + 12, LUpdateNr->y());
    LGUID->SetCaption(info.DbGUID);
    LDatumAanmaak->SetCaption(DatumTijdTekst(info.DatumAanmaak));
    LDatumMutatie->SetCaption(DatumTijdTekst(info.DatumMutatie));
    const QSqlDatabase verbinding = dm.Verbinding();
    // Under this caption stand the name of the Qt database driver and the version of Qt in use at
    // run time.
    LADOversie->SetCaption(verbinding.driverName() + QStringLiteral(" (Qt ") + QString::fromLatin1(qVersion()) +
                           QLatin1Char(')'));
    Linfo->SetCaption(info.Informatie);
    // A secured database of provider kind 1 gives "SQL Server (beveiligd):", with the data source
    // on the next line.
    const QString soort = DatabaseSoort(dm.ProviderSoort()) +
                          (IsBeveiligdeDatabase(dm) ? QStringLiteral(" (beveiligd):") : QStringLiteral(":"));
    MServerNaam->setPlainText(soort + QLatin1Char('\n') + dm.ConStrInfo().DataSource);
    // Without a main form the label keeps its text, which is empty at first.
    if (HoofdFormAanwezig()) LTarvonikNetwerk->SetCaption(DisplayPath(NetwerkIniNaam()));
}
