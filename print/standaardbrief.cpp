#include "print/standaardbrief.h"

#include "returndoc/persoonrecords.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryFile>

QByteArray StandaardAanbiedingsbrief()
{
    // Switch fields ([indien ...], [einde indien]) leave their lines out when
    // the amount does not apply; the text between them holds no RTF groups,
    // so that a left-out part never unbalances the braces.
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22\n"
        "[naam]\\par\n"
        "[adres]\\par\n"
        "[pc-plaats]\\par\n"
        "\\par\n"
        "[datum]\\par\n"
        "\\par\n"
        "Betreft: uw aangifte inkomstenbelasting [ditjaar]\\par\n"
        "\\par\n"
        "Geachte [heer/mevr] [achternaam],\\par\n"
        "\\par\n"
        "Hierbij ontvangt u uw aangifte inkomstenbelasting over [ditjaar], die wij voor u hebben opgesteld. "
        "Wilt u de aangifte nalezen en ons laten weten of alle gegevens juist en volledig zijn?\\par\n"
        "\\par\n"
        "Volgens onze berekening is de uitkomst van uw aangifte:\\par\n"
        "[tekib]inkomstenbelasting: [bedib] euro\\par\n"
        "[indien Zvw][tekzvw]: [bedzvw] euro\\par\n"
        "[indien Waz/Zfw][tektot]: [bedtot] euro\\par\n"
        "[einde indien]\\par\n"
        "De Belastingdienst stelt de belasting vast met een aanslag. Wij vergelijken die aanslag met deze "
        "berekening zodra u hem ontvangt; stuurt u ons daarom een kopie van de aanslag?\\par\n"
        "\\par\n"
        "Heeft u vragen over de aangifte, neem dan gerust contact met ons op.\\par\n"
        "\\par\n"
        "Met vriendelijke groet,\\par\n"
        "\\par\n"
        "[Kantoornaam1]\\par\n"
        "}\n");
}

namespace {

// The letters the program placed earlier: with the provisional-assessment
// lines, which can no longer show, and before that also with the salutation
// "Geachte de heer ..." (no Dutch).
QList<QByteArray> EerdereAanbiedingsbrieven()
{
    QByteArray metVoorlopig = StandaardAanbiedingsbrief();
    metVoorlopig.replace("[bedtot] euro\\par\n[einde indien]",
                         "[bedtot] euro\\par\n[einde indien][indien voorl][tvoorl]: [bVoorl] euro\\par\n[einde indien]");
    QByteArray oudste = metVoorlopig;
    oudste.replace("Geachte [heer/mevr]", "Geachte [de heer/mevr]");
    return {metVoorlopig, oudste};
}

// A letter the program placed earlier and nobody changed gets the current
// text, written in one step; any other file stays as it is.
bool WerkEerdereBriefBij(const QString& doel, QString& fout)
{
    QFile bestaand(doel);
    if (!bestaand.open(QIODevice::ReadOnly) || bestaand.size() > 64 * 1024 ||
        !EerdereAanbiedingsbrieven().contains(bestaand.readAll()))
        return true;
    bestaand.close();
    QSaveFile nieuw(doel);
    const QByteArray inhoud = StandaardAanbiedingsbrief();
    if (nieuw.open(QIODevice::WriteOnly) && nieuw.write(inhoud) == inhoud.size() && nieuw.commit()) return true;
    fout = QStringLiteral("%1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(doel), nieuw.errorString());
    return false;
}

}  // namespace

bool PlaatsStandaardAanbiedingsbrief(const QString& brievenMap, QString& fout)
{
    fout.clear();
    const QDir map(brievenMap);
    const QString doel = map.filePath(AanbiedingsbriefBestandsnaam(0));
    if (QFileInfo::exists(doel)) return WerkEerdereBriefBij(doel, fout);
    if (!QDir().mkpath(brievenMap)) {
        fout = QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(brievenMap));
        return false;
    }
    // Written under a temporary name and renamed into place; a rename never
    // replaces a file, so a letter the office put there meanwhile stays.
    QTemporaryFile tijdelijk(map.filePath(QStringLiteral("Aanbiedingsbrief-XXXXXX.tmp")));
    const QByteArray inhoud = StandaardAanbiedingsbrief();
    if (!tijdelijk.open() || tijdelijk.write(inhoud) != inhoud.size() || !tijdelijk.flush()) {
        fout = QStringLiteral("%1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(doel), tijdelijk.errorString());
        return false;
    }
    tijdelijk.close();
    // The renamed file must outlive the temporary object.
    tijdelijk.setAutoRemove(false);
    if (tijdelijk.rename(doel)) return true;
    QFile::remove(tijdelijk.fileName());
    if (QFileInfo::exists(doel)) return true;
    fout = QStringLiteral("%1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(doel), tijdelijk.errorString());
    return false;
}
