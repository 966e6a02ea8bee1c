/*
 * Makes the files with which a return is sent, for the taxpayer (0), the partner (1) or both.
 * MaakVerzendbestanden withdraws the previous send, chooses run numbers and then handles each
 * chosen person; an exception from any step withdraws the new files and puts the numbers back. Per
 * person the document is built, kept in the shared send data, sometimes written to disk, and
 * followed by the report and the status. The remaining functions compose the texts the user sees
 * about the result.
 */
#include "shell/verzendbestanden.h"
#include "shell/verzenddiensten.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "returndoc/verzendgegevens.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"
#include "shell/verzendplaatsing.h"
#include "xbrl/xbrlorv.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

bool Ja(int antwoord) { return AlgemeenAntwoord(antwoord) == QLatin1String("j"); }

// Failures are thrown as ETavFout under one common heading, so the caller can undo the whole send.
void SchrijfVerzendbestand(const QString& naam, const QStringList& regels)
{
    const auto fout = [](const QString& reden) {
        return ETavFout(QStringLiteral("Opslaggebied verzendbestanden niet in orde: \r\n") + reden);
    };
    // A name of just "*" stands for an invalid message reference, so it is refused before a folder
    // is made.
    if (naam == QLatin1String("*")) throw fout(QStringLiteral("Geen geldig berichtkenmerk"));
    const QString map = QFileInfo(naam).absolutePath();
    if (!QDir().mkpath(map)) throw fout(QStringLiteral("Map kan niet worden aangemaakt: ") + map);
    QString reden;
    // The lines are joined with CR LF, without one after the last line, and stored as UTF-8 with
    // private access. The reason for a failure comes back through the last argument.
    if (!SchrijfBestandVeilig(naam, regels.join(QStringLiteral("\r\n")).toUtf8(), TBestandsToegang::Prive, reden))
        throw fout(reden);
}

}  // namespace

QString MeldWijzigingNaAanslagTekst()
{
    return QStringLiteral(
        "Als u een gewijzigde aangifte instuurt \r\nnadat de AANSLAG voor dit belastingjaar al is vastgesteld,\r\nzal "
        "de Belastingdienst deze wijziging als \"verzoek ambtshalve vermindering\" behandelen.\r\n\r\nTegen een "
        "eventuele (gedeeltelijke) afwijzing daarvan kunt u bezwaar maken.\r\n\r\nAls u direct bezwaar wil maken "
        "voor dit belastingjaar moet u dat op de gebruikelijke wijze doen;\r\nen GEEN wijziging insturen.");
}

// Handles one person and throws ETavFout when no file can be made. The run number must have been
// chosen already. Withdrawing after a failure is left to MaakVerzendbestanden.
void TVerzendbestanden::MaakVerzendbestandPersoon(int persoon)
{
    TVerzendGegevens& g = VerzendGegevens();
    // Cleared before the first early return, so a person for whom nothing is made does not keep
    // the data of an earlier send.
    g.VerzendRecords[persoon].clear();
    g.AfdrukStromen[persoon].clear();
    const QString medium = VerzendMedium(persoon);
    // With medium "a" nothing is made and no status changes, while an empty medium is an error.
    if (medium == QLatin1String("a")) return;
    if (medium.isEmpty()) throw ETavFout(QStringLiteral("Aangiftemedium niet ingevuld"));
    if (medium == QLatin1String("i")) throw ETavFout(QStringLiteral("Verzending via DigiD vanaf IB2015 niet meer mogelijk"));
    const QString bsn = NormaliseerBSN(PersoonVeld(persoon, pveld::P_Sofi));
    // The normalised number is written back before the document is built, so the return holds the
    // same form that was checked.
    ZetPersoonVeld(persoon, pveld::P_Sofi, bsn);
    // An invalid number stops the send only for an electronic medium. For other media the person
    // is skipped silently: no document, no report and no new status.
    if (!IsGeldigBSN(bsn)) {
        if (medium::In(medium, medium::Elektronisch))
            throw ETavFout(PersoonNaam(persoon) + QStringLiteral("\r\n") + QStringLiteral("BSN niet correct (") + bsn +
                           QStringLiteral(")"));
        return;
    }
    // A medium outside this set gets no document, but the report, the send date and the status
    // below are still handled.
    if (MediumInVerzendSet(persoon)) {
        TXbrl_Orv orv;
        TXbrlMeldingen meldingen;
        if (!orv.MaakAangifte(persoon, &meldingen)) {
            // All messages of the failed build go into one exception, so the user sees them
            // together.
            QStringList teksten;
            for (const TXbrlMelding& m : meldingen) teksten << m.Tekst;
            throw ETavFout(QStringLiteral("Fout bij aanmaken verzendbestand: \r\n") + teksten.join(QStringLiteral("\r\n")));
        }
        const QStringList document = orv.XbrlTekst.split(QStringLiteral("\r\n"));
        g.VerzendRecords[persoon] = document;
        // The document always stays in memory; this decides whether it is also a file. An
        // electronic medium never gives one here. Other media do when the client's approval is
        // awaited, and medium "w" does even without that.
        const bool opSchijf = !MediumElektronisch(persoon) && (Ja(aantw::JN_wachtOpAkkoordKlant) || medium == QLatin1String("w"));
        if (opSchijf) SchrijfVerzendbestand(VerzendBestandsnaam(persoon), document);
    }
    if (Ja(aantw::JN_Verzendverslag) && m_diensten.drukVerzendverslag) {
        QString naam;
        // The report's file name comes back through naam and is stored with the person, so that
        // VerzendResultaatTekst can show it.
        m_diensten.drukVerzendverslag(persoon, g.AfdrukStromen[persoon], naam, VerslagAlleenInDatabase);
        ZetVerzendverslagBestand(persoon, naam);
    }
    ZetPersoonAntwoord(persoon, pantw::JN_AkkoordKlant, QString());  // the file is no longer a remade one
    VulVerzendStatusRec(persoon, IngelogdeGebruikerID(m_dm), m_diensten.bestandsnaam ? m_diensten.bestandsnaam() : QString());
    // The send date, the medium and the computed assessment go to the
    // client-year row. An empty date would wipe the date of an earlier send.
    if (VerzendDiensten().slaBerekendeAanslagOp && Invoer(persoon, b_PersoonID) != 0)
        VerzendDiensten().slaBerekendeAanslagOp(m_dm, persoon, Vandaag(), medium, true);
    // Comes last, so a person gets the new status only when every earlier step succeeded.
    m_status.ZetStatusNaVerzendbestand(persoon);
}

void TVerzendbestanden::MaakVerzendbestanden(const std::array<bool, 2>& kies)
{
    // Both answers are cleared first, so a send that fails halfway does not leave the return
    // marked as ready.
    ZetAlgemeenAntwoord(aantw::J_GereedVoorVerzending, QString());
    ZetAlgemeenAntwoord(aantw::J_ShowVerzendMenu, QString());
    const auto trekIn = [&] {
        for (int p = 0; p <= 1; ++p)
            if (kies[p]) VerwijderVorigeVerzending(m_dm, p);
    };
    trekIn();
    // Saved after the first withdrawal and before new numbers are chosen. The values put back
    // after a failure are therefore those without the previous send.
    const std::array<int32_t, 2> runs{Invoer(0, b_EDIrun), Invoer(1, b_EDIrun)};
    const std::array<QString, 2> kenmerken{PersoonVeld(0, pveld::p_BerichtID), PersoonVeld(1, pveld::p_BerichtID)};
    if (runs[1] >= 1)
        ErrorMessage(MeldWijzigingNaAanslagTekst(), TMsgDlgType::mtInformation, mb::OK, false, 0);
    try {
        // Inside the try block because it changes the run numbers, which must also be restored if
        // this step itself fails.
        KiesRunnummers(m_dm);
        for (int p = 0; p <= 1; ++p)
            if (kies[p]) MaakVerzendbestandPersoon(p);
    } catch (...) {
        // Runs for every chosen person, including one already finished: if the partner's file
        // fails, the taxpayer's is withdrawn too, so no half send remains.
        trekIn();
        // The numbers are restored for both persons, whether chosen or not. The return then counts
        // as changed, and the original exception goes on to the caller.
        for (int p = 0; p <= 1; ++p) {
            Invoer(p, b_EDIrun) = runs[p];
            ZetPersoonVeld(p, pveld::p_BerichtID, kenmerken[p]);
        }
        AangifteGewijzigd() = true;
        throw;
    }
    // Reached only when all chosen persons succeeded. Without waiting for approval the answer
    // stays empty.
    if (Ja(aantw::JN_wachtOpAkkoordKlant)) ZetAlgemeenAntwoord(aantw::J_GereedVoorVerzending, QStringLiteral("j"));
}

QString VerzendResultaatTekst(const std::array<bool, 2>& kies, bool verslag, bool alleenInDatabase,
                              const QString& verslagMap, bool viaModule)
{
    // Only the file name is shown; the folder appears once, in the line about storage.
    const auto naam = [](int p) { return QFileInfo(VerzendverslagBestand(p)).fileName(); };
    const QString opslag = alleenInDatabase ? QStringLiteral("\r\nVerzendverslagen staan in de database")
                                            : QStringLiteral("\r\nOpslaggebied: \t") + verslagMap;
    QString t;
    // The plural text needs both persons. With one person, the loop below names only the report of
    // the one chosen.
    if (kies[0] && kies[1]) {
        if (!verslag) {
            t = QStringLiteral("De verzendbestanden zijn aangemaakt");
        } else {
            t = QStringLiteral("De verzendbestanden en verzendverslagen zijn aangemaakt") + QStringLiteral("\r\n\r\n") +
                QStringLiteral("Verzendverslag aangever: \t") + naam(0) + QStringLiteral("\r\nVerzendverslag partner:  \t") +
                naam(1) + opslag;
        }
    } else if (!verslag) {
        t = QStringLiteral("Het verzendbestand is aangemaakt");
    } else {
        t = QStringLiteral("Het verzendbestand en het verzendverslag zijn aangemaakt.\r\n");
        for (int p = 0; p <= 1; ++p)
            if (kies[p]) t += QStringLiteral("\r\nVerzendverslag: \t") + naam(p);
        t += opslag;
    }
    t += viaModule ? QStringLiteral("\r\n\r\nNadat de klant akkoord heeft gegeven wordt de aangifte \r\nin de Communicatie Module geplaatst")
                   : QStringLiteral("\r\n\r\nWacht met inzenden tot akkoord klant");
    return t;
}

// Returns an empty text when there is nothing to report, so the caller can use the result as the
// test.
QString ZendvalkTeOudMelding(long double versie)
{
    // Compared in hundredths, so that 13.3 read from a settings text counts as 13.3.
    constexpr long long kMinimum = 1330;
    const long long honderdsten = std::llround(versie * 100.0L);
    // 13.2 becomes 1320 and gives the message; 13.3 becomes 1330 and passes. Zero or less counts
    // as no known version and gives no message either.
    if (honderdsten <= 0 || honderdsten >= kMinimum) return {};
    return QStringLiteral("U heeft minimaal versie ") + QStringLiteral("13.3") + QStringLiteral(" van ") +
           QStringLiteral("\r\n") + QStringLiteral("Zendvalk nodig. ") + QStringLiteral("\r\n") +
           QStringLiteral("U heeft versie ") + QString::number(static_cast<double>(versie), 'f', 1) +
           QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("Er worden géén verzendbestanden aangemaakt.");
}
