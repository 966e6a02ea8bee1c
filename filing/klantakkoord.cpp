/*
 * Carries a client's approval of a waiting send through to its next stage. ZetKlantAkkoord chooses
 * the route: with the database in use and a send row for the message id, it stores the PIN in that
 * row and hands over to KeurVerzendingGoed; otherwise it works on the approval file named after
 * the id. Either way the PIN is checked before anything is written, and a standard exception ends
 * as text in `fout` with the result false. The functions that keep a PIN stand apart from this
 * path: the approval takes the PIN as a parameter and does not read or clear the kept one.
 */
#include "filing/klantakkoord.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/modulestaat.h"
#include "database/rijhulp.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "filing/rvxmappen.h"
#include "filing/statuslijst.h"
#include "filing/verzendoverzicht.h"
#include "filing/verzendstatusrec.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/inloggegevens.h"
#include "foundation/tavfout.h"

namespace {

// The PIN check of an approval with medium "n"; the PIN itself never goes
// into a message.
bool ControleerPincode(const QString& berichtID, const QString& pin, const QString& medium, QString& fout)
{
    // With another medium the PIN is not looked at, so it may be empty there.
    if (medium != QLatin1String("n"))
        return true;
    for (const QChar c : pin)
        if (c.unicode() < 32) {
            ErrorMessage(QStringLiteral("Fout in DecrypPincode:\r\nPincodestring niet goed"), TMsgDlgType::mtError, mb::OK,
                         false, 0);
            // One dialog is enough, however many control characters there are. The refusal itself
            // follows below, where PincodeGeldig rejects the same PIN and `fout` is filled.
            break;
        }
    if (PincodeGeldig(pin))
        return true;
    fout = berichtID + QStringLiteral("- Pincode niet goed");
    return false;
}

}  // namespace

bool PincodeGeldig(const QString& pin)
{
    // The size counts UTF-16 units. A space has code 32 and passes, so "12 45" is valid, while the
    // same text with a tab (code 9) is not.
    if (pin.size() != 5)
        return false;
    for (const QChar c : pin)
        if (c.unicode() < 32)
            return false;
    return true;
}

namespace {
// Saving, reading and removing must build the same key; after a change here, PINs already kept
// would no longer be found.
QString PincodeSleutel(const QString& berichtID) { return QStringLiteral("ib2021/pincode/") + berichtID; }
}  // namespace

bool BewaarPincode(const QString& berichtID, const QString& pin)
{
    TGeheimenOpslag* opslag = GeheimenOpslag();
    // An empty id would leave the bare prefix as a key shared by different sends, so it is refused
    // before the store is used.
    return opslag && !berichtID.isEmpty() && PincodeGeldig(pin) && opslag->BewaarGeheim(PincodeSleutel(berichtID), pin);
}

QString BewaardePincode(const QString& berichtID)
{
    QString pin;
    TGeheimenOpslag* opslag = GeheimenOpslag();
    // A failed read returns an empty text, not what the call may have left in `pin`.
    if (!opslag || berichtID.isEmpty() || !opslag->LeesGeheim(PincodeSleutel(berichtID), pin)) return {};
    return pin;
}

void VerwijderPincode(const QString& berichtID)
{
    if (TGeheimenOpslag* opslag = GeheimenOpslag(); opslag && !berichtID.isEmpty())
        opslag->VerwijderGeheim(PincodeSleutel(berichtID));
}

bool ZetKlantAkkoord(TTavDataModule& dm, const QString& berichtID, const QString& pinCode, const QString& medium,
                     QString& fout)
{
    fout.clear();
    try {
        // Both conditions are needed: in database mode an id without a send row still takes the
        // file route below.
        if (RvxStaat().UseRVXdatabase && VerzendInfoBestaat(dm, berichtID)) {
            if (!ControleerPincode(berichtID, pinCode, medium, fout))
                return false;
            if (medium == QLatin1String("n")) {
                // The row is read, changed in two fields and written back before the approval,
                // because KeurVerzendingGoed reads the row again by its id.
                TVerzendStatusRec rec;
                if (!GetVerzendInfoOpGUID(dm, berichtID, rec))
                    throw ETavFout(QStringLiteral("Verzending ") + berichtID + QStringLiteral(" niet gevonden"));
                rec.JNPinCode = QStringLiteral("j");
                rec.PinCode = pinCode;
                BergVerzendInfo(dm, rec);
            }
            return KeurVerzendingGoed(dm, berichtID, fout);
        }
        // The id becomes part of a file name, so it is tested before the path is built.
        if (!rvx::BerichtIDVeiligAlsNaam(berichtID))
            throw ETavFout(QStringLiteral("Ongeldig berichtkenmerk"));
        const QString pad = rvx::StatusbestandNaam(berichtID);
        if (!ControleerPincode(berichtID, pinCode, medium, fout))
            return false;
        // The PIN has to be written while the file is still at `pad`; the next call moves it to
        // the waiting list.
        if (medium == QLatin1String("n"))
            rvx::SchrijfPincodeInStatusbestand(pad, pinCode);
        return rvx::StatusbestandNaarWachtlijst(dm, pad, fout);
    } catch (const std::exception& e) {
        fout = FoutTekst(e);
        return false;
    }
}

bool KeurVerzendingGoed(TTavDataModule& dm, const QString& berichtID, QString& fout)
{
    fout.clear();
    try {
        TVerzendStatusRec rec;
        if (!GetVerzendInfoOpGUID(dm, berichtID, rec)) {
            fout = QStringLiteral("Verzending ") + berichtID + QStringLiteral(" niet gevonden");
            return false;
        }
        // A working copy: a confirmed 60 continues as 0, while the record keeps its old status
        // until the transaction.
        int status = rec.VerzendStatus;
        if (status == 60) {
            if (ToonMelding(QStringLiteral("Er is een fout opgetreden bij de akkoordverklaring door de klant:\r\n") +
                                rec.Toelichting + QStringLiteral("\r\n") + QStringLiteral("Wilt u de aangifte toch verzenden?"),
                            TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes) {
                fout = QStringLiteral("Fout bij akkoordverklaring");
                return false;
            }
            status = 0;
        }
        // Status 155, set below for medium "w", is refused here, so such a send cannot be approved
        // twice; one at 100 can.
        if (status != 0 && status != 40 && status != 100) {
            fout = QStringLiteral("Verzending ") + berichtID + QStringLiteral(" heeft status ") + QString::number(status);
            return false;
        }
        int modus = 20;
        rijhulp::InTransactie(dm, [&] {
            // Without a client there is no return to look up: the id stays 0 and the status line
            // is skipped, but the row is still approved.
            const qint32 aangifteID =
                rec.KlantID == 0 ? 0 : GetAangifteID(dm, rec.KlantID, rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer);
            // This must come before the explanation is cleared below, or the status line would
            // lose its text.
            if (aangifteID != 0)
                AddStatusregel(dm, aangifteID, 6000, Vandaag(), ModuleStaat(dm).HuidigeGebruiker.ID, rec.Toelichting);
            if (rec.VerzendMedium != QLatin1String("w")) {
                // Status 40 stays 40; 0, 100 and a confirmed 60 all become 100.
                rec.VerzendStatus = status == 40 ? 40 : 100;
            } else {
                rec.VerzendStatus = 155;
                rec.DatumVerzonden = rec.DatumAkkoord;
                modus = 30;
            }
            rec.Toelichting.clear();
            BergVerzendInfo(dm, rec);
        });
        // An exception from the transaction skips this call, so the display does not move on after
        // a failed write.
        SetRvxDisplayMode(dm, modus, rec.RvxID);
        return true;
    } catch (const std::exception& e) {
        fout = FoutTekst(e);
        return false;
    }
}

bool AkkoordDatumAfwijkend(const QDate& datum, const QDate& vandaag)
{
    // With today at 30 March, 9 March up to and including 2 April are ordinary; 8 March and 3
    // April deviate.
    return datum < vandaag.addDays(-21) || datum > vandaag.addDays(3);
}

QStringList AkkoordUitleg(bool akkoord, const QStringList& media, bool databaseModus)
{
    const auto heeft = [&](const char* set) {
        for (const QString& m : media)
            if (m.size() == 1 && QLatin1String(set).contains(m))
                return true;
        return false;
    };
    QStringList regels;
    if (akkoord) {
        regels << QStringLiteral("De klant gaat akkoord met het inzenden van de aangiften") << QString();
        if (heeft("denw"))
            regels << (databaseModus ? QStringLiteral("Na een klik op Ok worden de verzendbestand(en) naar Te verzenden verplaatst")
                                     : QStringLiteral("Na een klik op Ok worden de verzendbestand(en) in Zendvalk geplaatst"))
                   << QString();
        // Tested apart from the set above, so persons with different media can get both lines.
        if (heeft("pq"))
            regels << QStringLiteral("Druk de aangifte(n) af via het afdrukscherm") << QString();
    } else {
        regels << QStringLiteral("De klant gaat NIET akkoord met het inzenden van de aangiften") << QString()
               << QStringLiteral("Na een klik op Ok worden de verzendbestanden verwijderd") << QString()
               << QStringLiteral("en de aangifte ontgrendeld. ") << QString();
    }
    return regels;
}
