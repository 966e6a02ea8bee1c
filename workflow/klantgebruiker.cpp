#include "workflow/klantgebruiker.h"

#include "database/datamodule.h"
#include "database/gebruikers.h"
#include "database/klantenlijst.h"
#include "database/klantopzoeken.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

QString Vraag(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID)
{
    QString klant;
    GetKlantNaam(dm, klantID, klant);
    const QString gebruiker = GetGebruikersNaam(dm, gebruikerID);
    if (IsLijstOperator())
        return QStringLiteral("Gebruiker ") + gebruiker + QStringLiteral(" heeft \r\ngeen rechten op de de gegevens van klant ") +
               klant + QStringLiteral("\r\nWilt u deze Gebruiker die rechten geven?   ");
    return QStringLiteral("Wilt u klant ") + klant + QStringLiteral(" toevoegen aan de \r\npersoonlijke klantenlijst van ") +
           gebruiker + QStringLiteral("? ");
}

// The user took the client off the list: an active row with relation "n".
bool VanLijstGehaald(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectKlantGebruiker(dm, query, klantID, false, gebruikerID) &&
           rijhulp::Tekst(query, "Relatie") == QLatin1String("n");
}

}  // namespace

bool KoppelKlantMetGebruiker(qint32 klantID, qint32 gebruikerID, const QString& relatie)
{
    try {
        TTavDataModule* dm = GetDataModule();
        if (!dm)
            throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        if (KlantInLijstGebruiker(*dm, klantID, gebruikerID))
            return false;
        if (VanLijstGehaald(*dm, klantID, gebruikerID) &&
            ToonMelding(Vraag(*dm, klantID, gebruikerID), TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return false;
        KoppelKlantenGebruikers(*dm, klantID, gebruikerID, relatie);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("fout in KoppelKlantMetGebruiker:") + QString::fromUtf8(e.what()));
        return false;
    }
}
