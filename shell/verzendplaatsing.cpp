/*
 * Settles each person's send by its medium and withdraws or marks what an earlier one left behind.
 * VerzendResultaten calls VerzendPersoon per person, which gives electronic sends to PlaatsInRVX
 * together with the record, text and report kept in VerzendGegevens, and closes the other media
 * with a status line. Those kept parts must therefore be filled beforehand and not yet cleared by
 * VerwijderVorigeVerzending. Apart from this, StatusNaConversie writes the first status lines of a
 * converted return and uses DoeStatusClassic for the older program's state.
 */
#include "shell/verzendplaatsing.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "filing/plaatsinrvx.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "returndoc/verzendgegevens.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"
#include "shell/verzenddiensten.h"
#include "shell/verzendmedium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An ETavFout gives its own message text; other exceptions give what(), read as UTF-8.
QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// The person's send-report file, only inside the send folder.
QString VerslagPad(int persoon)
{
    const QString naam = VerzendverslagBestand(persoon);
    return naam.isEmpty() ? QString() : VeiligVerzendverslagPad(naam);
}

// The person's send date: today, with the medium, in the client-year row and
// the return.
void ZetVerzonddatumVandaag(TTavDataModule& dm, int persoon)
{
    // The callback may be unset, and then no date is recorded. An error in it is shown but not
    // passed on, so the result text of the send is still completed.
    if (!VerzendDiensten().zetVerzonddatumVandaag) return;
    try {
        VerzendDiensten().zetVerzonddatumVandaag(dm, persoon);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij zetten verzenddatum:\r\n") + Tekst(e));
    }
}

}  // namespace

void VerwijderVorigeVerzending(TTavDataModule& dm, int persoon)
{
    // Works from the reference now in the return, for the database row as well as the send file's
    // name. It has to run before KiesRunnummers replaces that reference, or the earlier send can
    // no longer be found.
    const QString kenmerk = PersoonVeld(persoon, pveld::p_BerichtID);
    TVerzendStatusRec rec;
    // Status 150 and higher stay untouched in the database; a row at 10 or 100, as
    // VulVerzendStatusRec starts it, is still withdrawn.
    if (!kenmerk.isEmpty() && GetVerzendInfoOpGUID(dm, kenmerk, rec) && rec.VerzendStatus < 150)
        dm.ExecSQLAantal(QStringLiteral("UPDATE TavVerzendInfo SET Flag = 0 WHERE ID = ?"), {rec.ID});
    VerzendGegevens().VerzendRecords[persoon].clear();
    VerzendGegevens().AfdrukStromen[persoon].clear();
    const QString bestand = VerzendBestandsnaam(persoon);
    // "*" is the answer of VerzendBestandsnaam for a missing or foreign reference and is no file
    // name, so nothing is deleted then.
    if (bestand != QLatin1String("*") && QFile::exists(bestand)) QFile::remove(bestand);
    const QString verslag = VerslagPad(persoon);
    if (!verslag.isEmpty() && QFile::exists(verslag)) QFile::remove(verslag);
}

QString VerzendPersoon(TTavDataModule& dm, TStatusRegels& status, int persoon, qint64 documentID)
{
    // An empty medium ends here with an error line, before the first letter is taken; no status
    // line is written and no report is stored.
    const QString medium = VerzendMedium(persoon);
    QString tekst = PersoonNaam(persoon);
    if (medium.isEmpty()) return tekst + QStringLiteral(" - Fout: geen aangiftemedium gekozen");
    const QChar m = medium.at(0);
    if (m == u'a') {
        tekst += QStringLiteral(" - Aangifte is eerder verzonden");
    } else if (m == u'd' || m == u'v' || m == u'w') {
        QString uit;
        // PlaatsInRVX leaves its reason in `uit` when it fails, and that becomes part of the
        // person's result line rather than an exception.
        if (PlaatsInRVX(dm, VerzendGegevens().VerzendStatusRecs[persoon], VerzendGegevens().VerzendRecords[persoon],
                        VerzendGegevens().AfdrukStromen[persoon], uit))
            tekst += QStringLiteral(" - Aangifte ter verzending in Zendvalk geplaatst");
        else
            tekst += QStringLiteral(" - FOUT: ") + uit;
    } else if (m == u'g') {
        tekst += QStringLiteral(" - Aangifte niet verzenden");
        // The line is written only when the status differs, so repeating the run does not add the
        // same line again.
        if (status.HuidigeStatus[persoon] != statuscode::NietVersturen) status.DoeStatusRegel(persoon, statuscode::NietVersturen);
    } else if (m == u'p') {
        tekst += QStringLiteral(" - Inzenden op papier (Pdf-biljet)");
        status.DoeStatusRegel(persoon, statuscode::GereedVoorVerzending);
    } else if (m == u'q') {
        tekst += QStringLiteral(" - Overschrijven op uitgereikte biljet");
        status.DoeStatusRegel(persoon, statuscode::Overschrijven);
    } else if (m == u'z') {
        tekst += QStringLiteral(" - Klant stuurt de aangifte zelf in.");
        status.DoeStatusRegel(persoon, statuscode::KlantStuurtZelf);
    } else {
        tekst.clear();  // "e", "n", "i": the module handles these itself
    }
    // For these two media the return leaves outside the program and no later sending step will
    // report a date, so today counts as the send date.
    if (m == u'q' || m == u'z') ZetVerzonddatumVandaag(dm, persoon);
    if (!medium::In(medium, "denw") && AlgemeenAntwoord(aantw::JN_Verzendverslag) == QLatin1String("j"))
        BergVerzendverslagDocument(dm, persoon, documentID);
    return tekst;
}

QString VerzendResultaten(TTavDataModule& dm, TStatusRegels& status, qint64 documentID)
{
    // The partner's line follows after a line break. An exception from either person skips the
    // clearing below, so the approval answer then remains in the return.
    QString tekst = VerzendPersoon(dm, status, 0, documentID);
    if (AangifteMetPartner()) tekst += QStringLiteral("\r\n") + VerzendPersoon(dm, status, 1, documentID);
    ZetAlgemeenAntwoord(aantw::J_ShowVerzendMenu, QString());  // the client's approval is used up
    AangifteGewijzigd() = true;
    return tekst;
}

QString VerzendverslagSoort(const QString& bestandsnaam)
{
    // The comparison ignores case, so "verslag.PDF" is a PDF too; every other suffix, and a name
    // without one, counts as RTF.
    return QFileInfo(bestandsnaam).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("PDF_tekst")
               : QStringLiteral("RTF-tekst");
}

void BergVerzendverslagDocument(TTavDataModule& dm, int persoon, qint64 documentID)
{
    // The document is stored first because the client link, the usage record and the link under
    // the return's document all use its ID. An error in one of these steps undoes them together
    // and goes on to the caller, so no document is left without its links.
    dm.StartTransactie();
    try {
        TTavDocumentRec rec;
        rec.Nieuw = true;
        rec.Bestandsnaam = QFileInfo(VerzendverslagBestand(persoon)).fileName();
        rec.SoortDocument = VerzendverslagSoort(rec.Bestandsnaam);
        rec.Blobtabel = GetBlobtabelVanDocument(dm, documentID);
        BergDocumentUitStream(dm, VerzendGegevens().AfdrukStromen[persoon], rec);
        // The letter in the client link tells whose report it is: "A" for person 0, "E" for person
        // 1.
        CreateKlantenDocumentenRec(dm, Invoer(persoon, b_PersoonID), rec.ID,
                                   persoon == 0 ? QStringLiteral("A") : QStringLiteral("E"));
        RegistreerDocumentGebruik(dm, rec.ID, IngelogdeGebruikerID(dm));
        KoppelSubDocument(dm, documentID, rec.ID);
        dm.CommitTransactie();
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
}

void KeurVerzendverslagAf(int persoon)
{
    const QString pad = VerslagPad(persoon);
    if (pad.isEmpty() || !QFile::exists(pad)) return;
    // The owner gets write access first, so that a read-only report does not stay read-only under
    // its new name. The file stays in its folder: "verslag.pdf" becomes "AFGEKEURD-verslag.pdf".
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    const QFileInfo info(pad);
    QFile::rename(pad, info.dir().filePath(QStringLiteral("AFGEKEURD-") + info.fileName()));
}

void DoeStatusClassic(TTavDataModule& dm, TStatusRegels& status, int persoon)
{
    // An incomplete calculation situation gets no line at all. After that an empty send date means
    // the return was still being worked on, and a filled one leads to a sent status chosen by the
    // medium.
    if (!BerekeningsvariantGegevens().SituatieCompleet) return;
    const QString verzonden = PersoonVeld(persoon, pveld::p_DatumAfmeldenUitstel);
    if (verzonden.isEmpty()) {
        status.DoeStatusRegel(persoon, statuscode::BezigMetInvoeren);
        return;
    }
    const QString medium = VerzendMedium(persoon);
    // Media outside these tests, such as "a" or "w", get the general sent status.
    const int code = medium::In(medium, "denv")  ? statuscode::VerzondenElektronischClassic
                     : medium == QLatin1String("g") ? statuscode::NietVersturen
                     : medium::In(medium, "pq")     ? statuscode::Overschrijven
                     : medium == QLatin1String("z") ? statuscode::KlantStuurtZelf
                                                    : statuscode::VerzondenClassic;
    try {
        // The line is added directly because it must carry the old send date from the return. For
        // that reason HuidigeStatus is set by hand, and only after the line was stored.
        AddStatusregel(dm, status.GetAangifteIDs(persoon), static_cast<qint16>(code), verzonden,
                       IngelogdeGebruikerID(dm), QString());
        status.HuidigeStatus[persoon] = static_cast<qint16>(code);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in DoeStatusClassic(") + QString::number(persoon) + QStringLiteral(") :") +
                    QStringLiteral("\r\n") + Tekst(e));
    }
}

void StatusNaConversie(TTavDataModule& dm, TStatusRegels& status)
{
    // Taken before the new status line is written, because it asks with which status the return
    // came in. The declarant's answer also decides for the partner.
    const bool uitClassic = status.HuidigeStatus[0] == statuscode::OvergenomenClassic;
    status.DoeStatusRegel(0, statuscode::ConversieInGebruik);
    if (uitClassic) DoeStatusClassic(dm, status, 0);
    // The partner counts here by having a client number, not by the fiscal partnership of the
    // return.
    if (Invoer(1, b_PersoonID) == 0) return;
    status.DoeStatusRegel(1, statuscode::ConversieInGebruik);
    if (uitClassic) DoeStatusClassic(dm, status, 1);
}
