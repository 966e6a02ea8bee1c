/*
 * Builds and shows a fixed-width text list of sends. ToonVerzendOverzicht asks
 * VerzendOverzichtRegels for a title and lines and hands both to the results window. In database
 * mode the stored display mode chooses the title as well as the VerzendStatus in the query; in
 * classic mode the lines come from the waiting list file. GetRvxDisplayMode and SetRvxDisplayMode
 * read and store that mode for the logged-in user.
 */
#include "filing/verzendoverzicht.h"

#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/verzendinfo.h"
#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "filing/statuslijst.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <QThread>

namespace {

// The widths 11, 25, 10, 4 and 11 plus four separating spaces add up to 65, the length of the dash
// rule under the header, so change them together.
QString Regel(const QString& soort, const QString& naam, const QString& fiNummer, const QString& run, const QString& datum)
{
    return VeldTekst(soort, 11) + u' ' + VeldTekst(naam, 25) + u' ' + VeldTekst(fiNummer, 10) + u' ' +
           VeldTekst(run, 4) + u' ' + VeldTekst(datum, 11);
}

qint32 Gebruiker(TTavDataModule& dm) { return static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID); }

}  // namespace

int32_t VerzendStatusVanDisplayMode(int32_t modus)
{
    switch (modus) {
    case 5: return 10;
    case 10: return 20;
    case 30: return 160;
    case 40: return 170;
    // Mode 20 has no case of its own; it and an unset mode 0 land here, in step with the default
    // title below.
    default: return 100;
    }
}

QString TitelVanDisplayMode(int32_t modus)
{
    switch (modus) {
    case 5: return QStringLiteral("Ter akkoord te sturen aangiften");
    case 10: return QStringLiteral("Aangiften wachtend op het akkoord van de klant");
    case 30: return QStringLiteral("Verzonden aangiften");
    case 40: return QStringLiteral("Geaccepteerde aangiften");
    default: return QStringLiteral("Voor verzending gereedstaande aangiften");
    }
}

int32_t DisplayGroepVanStatus(int32_t status)
{
    if (status == 10) return 5;
    if (status >= 20 && status <= 60) return 10;
    if (status >= 100 && status <= 140) return 20;
    if (status >= 150 && status <= 160) return 30;
    return 40;
}

bool GetRvxDisplayMode(TTavDataModule& dm, int32_t& modus, int32_t& instantie)
{
    // Both outputs are cleared first, so after a missing row or an error the caller holds 0 and 0,
    // which selects the ready-to-send stage without an instance filter.
    modus = 0;
    instantie = 0;
    try {
        qint32 m = 0, rvx = 0;
        TDatumTijd datum = 0;
        if (!GetRvxDispMode(dm, Gebruiker(dm), m, datum, rvx)) return false;
        // A mode of 71 or more is refused before anything is handed out; the throw ends in the
        // catch below, as a message and false.
        if (m >= 71) throw ETavFout(QStringLiteral("ongeldige weergave ") + QString::number(m));
        modus = m;
        instantie = rvx;
        // With instance 0 the result is false, yet modus already holds the stored mode, and
        // VerzendOverzichtRegels goes on to use it.
        return rvx != 0;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in GetRvxDisplayMode: ") + FoutTekst(e));
        return false;
    }
}

void SetRvxDisplayMode(TTavDataModule& dm, int32_t modus, int32_t instantie)
{
    if (instantie == 0) return;
    for (int poging = 1; poging <= 3; ++poging) {
        if (BergRvxDispMode(dm, Gebruiker(dm), modus, instantie)) return;
        // The pause sits only between attempts, so three failures add about 600 ms of waiting on
        // the calling thread before the message.
        if (poging < 3) QThread::msleep(300);
    }
    FoutMelding(QStringLiteral("Fout in SetRvxDisplayMode:\r\n") + dm.LaatsteFout());
}

void VerzendOverzichtRegels(TTavDataModule& dm, QString& titel, QStringList& regels)
{
    regels.clear();
    regels << Regel(QStringLiteral("Soort"), QStringLiteral("Naam"), QStringLiteral("Fisc.Nr"), QStringLiteral("Run"),
                    QStringLiteral("Datum"))
           << QString(65, u'-');
    if (RvxStaat().UseRVXdatabase) {
        int32_t modus = 0, instantie = 0;
        GetRvxDisplayMode(dm, modus, instantie);
        titel = TitelVanDisplayMode(modus);
        // Only numbers of the program's own go into the text.
        QString sql = QStringLiteral(" SELECT *\r\n FROM TavVerzendInfo WHERE (VerzendStatus = ") +
                      QString::number(VerzendStatusVanDisplayMode(modus)) + QStringLiteral(") AND (Flag = 1)");
        if (instantie != 0) sql += QStringLiteral(" AND (RvxID = ") + QString::number(instantie) + u')';
        TTavDataSet rijen(cursorsoort::Vooruit, sql);
        for (; !rijen.Eof(); rijen.Next()) {
            const auto tekst = [&](const char* veld) { return rijen.Waarde(QLatin1String(veld)).toString(); };
            const int foutCode = rijen.Waarde(QStringLiteral("FoutCode")).toInt();
            regels << Regel(BerichtSoortNaam(rijen.Waarde(QStringLiteral("WelkProgramma")).toInt()), tekst("Naam"),
                            tekst("FiNummer"), tekst("Runnummer"),
                            rijen.Waarde(QStringLiteral("DatumGemaakt")).toDateTime().toString(QStringLiteral("dd-MM-yyyy"))) +
                          (foutCode != 0 ? QStringLiteral(" ") + tekst("Toelichting") : QStringLiteral(" Ok"));
        }
        return;
    }
    titel = TitelVanDisplayMode(20);
    rvx::TStatuslijst lijst;
    lijst.SetFileNaam(StatusbestandWaiting());
    // Title and header are set by now, so a list that cannot be read still gives the caller a
    // valid overview without sends.
    if (!lijst.ReadLijst(rvx::TStatuslijst::AlleenLezen, true)) return;
    for (int i = 0; i < lijst.Count(); ++i) {
        const rvx::TVerzendStatusRec& rec = lijst.Items(i);
        const QString d = rec.StatusDatum();
        // Eight characters are split 2-2-4, so 05032021 becomes 05-03-2021; text of another length
        // is shown as it stands.
        const QString datum = d.size() == 8 ? d.left(2) + u'-' + d.mid(2, 2) + u'-' + d.mid(4) : d;
        regels << Regel(BerichtSoortNaam(rec.ProgramID()), rec.Naam(), rec.FiNummer(), QString::number(rec.Runnummer()),
                        datum) +
                      (rec.FoutCode() != 0 ? rec.Toelichting() : QStringLiteral(" Ok"));
    }
}

void ToonVerzendOverzicht(TTavDataModule& dm)
{
    QString titel;
    QStringList regels;
    VerzendOverzichtRegels(dm, titel, regels);
    ToonResultatenMetKop(regels, titel);
}
