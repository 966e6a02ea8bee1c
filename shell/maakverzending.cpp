/*
 * Moves the send choices between the open return, the send settings and the database. Reading
 * gives a snapshot of the return; callers change that copy and write it back, and the write
 * compares it field by field with the return so that an unchanged return is not marked as changed.
 * Loading fills what is empty, writes the result back, and then brings the client-year row and the
 * approval task in line with it. Database work is skipped when there is no connection, and the
 * functions that save to it show their own errors.
 */
#include "shell/maakverzending.h"

#include "calc/invoernummers.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "filing/rapportageinstellingen.h"
#include "filing/verzendinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/waarschuwingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"

#include <array>
#include <exception>
#include <functional>

namespace {

// The year under which the client-year row is looked up and, if need be, created.
constexpr int32_t kJaar = 2021;

// Gathers what the send rules need to know about one person, 0 for the declarant and 1 for the
// partner. Of these fields SchrijfVerzendKeuzes writes back just the medium; a change to the
// others stays in the copy.
TVerzendPersoon LeesPersoon(int p)
{
    TVerzendPersoon v;
    v.SofiNummer = PersoonVeld(p, pveld::P_Sofi);
    v.Naam = PersoonNaam(p);
    v.KlantID = KlantIDVanPersoon(p);
    v.Medium = VerzendMedium(p);
    v.Runnummer = Invoer(p, b_EDIrun);
    v.BerichtID = PersoonVeld(p, pveld::p_BerichtID);
    v.Winst = IsWinstaangifte(p);
    v.MBiljet = BiljetsoortVanPersoon(p) == rv::BiljetM;
    return v;
}

// Runs the write if the values differ, and then sets the flag. It never clears the flag, so one
// flag can collect the outcome of a series of calls.
void Zet(bool& gewijzigd, const QString& oud, const QString& nieuw, const std::function<void()>& schrijf)
{
    if (oud == nieuw) return;
    schrijf();
    gewijzigd = true;
}

}  // namespace

TVerzendKeuzes LeesVerzendKeuzes()
{
    TVerzendKeuzes k;
    k.Verzendverslag = AlgemeenAntwoord(aantw::JN_Verzendverslag);
    k.Wachten = AlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant);
    k.HoeAkkoordKlant = AlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant);
    k.Vergrendelen = AlgemeenAntwoord(aantw::JN_Vergrendelen);
    k.MetPartner = AangifteMetPartner();
    k.Aangever = LeesPersoon(0);
    if (k.MetPartner) k.Partner = LeesPersoon(1);
    return k;
}

void SchrijfVerzendKeuzes(const TVerzendKeuzes& k)
{
    bool gewijzigd = false;
    const std::array<std::pair<int, const QString*>, 4> antwoorden{{{aantw::JN_Verzendverslag, &k.Verzendverslag},
                                                                    {aantw::JN_wachtOpAkkoordKlant, &k.Wachten},
                                                                    {aantw::Antw_HoeAkkoordKlant, &k.HoeAkkoordKlant},
                                                                    {aantw::JN_Vergrendelen, &k.Vergrendelen}}};
    for (const auto& antwoord : antwoorden)
        Zet(gewijzigd, AlgemeenAntwoord(antwoord.first), *antwoord.second,
            [&] { ZetAlgemeenAntwoord(antwoord.first, *antwoord.second); });
    Zet(gewijzigd, VerzendMedium(0), k.Aangever.Medium,
        [&] { ZetPersoonAntwoord(0, pantw::P_AangifteMedium, k.Aangever.Medium); });
    // The partner's medium in the copy is left alone without a partner, as LeesPersoon has not
    // filled it then.
    if (k.MetPartner)
        Zet(gewijzigd, VerzendMedium(1), k.Partner.Medium,
            [&] { ZetPersoonAntwoord(1, pantw::P_AangifteMedium, k.Partner.Medium); });
    if (gewijzigd) AangifteGewijzigd() = true;
}

void SlaAangifteMediumOp(TTavDataModule& dm, int persoon, const QString& medium)
{
    try {
        const qint32 klant = KlantIDVanPersoon(persoon);
        // Without a client number or a connection there is no row to keep the medium in; the
        // choice then lives in the return alone.
        if (klant <= 0 || !dm.IsVerbonden()) return;
        TUitschatveldenRec rec;
        if (!GetUitSchatVelden(dm, klant, kJaar, rec)) {
            // Starts from an empty record after a failed lookup, so nothing the lookup may have
            // left in it is saved along with the key fields.
            rec = TUitschatveldenRec();
            rec.NieuwRecord = true;
            rec.KlantID = klant;
            rec.Jaar = kJaar;
            rec.Tabel = QStringLiteral("TavUitSchatVelden");
        }
        // An existing row that already has this medium is not saved again. A new row is saved even
        // when the medium is empty.
        if (!rec.NieuwRecord && rec.AangifteMedium == medium) return;
        rec.AangifteMedium = medium;
        BergUitSchatVelden(dm, rec);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opslaan aangiftemedium in UitschatveldenRec:\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

bool AkkoordTaakInWorkflow(TTavDataModule& dm, TStatusRegels& status, bool metPartner)
{
    if (!dm.IsVerbonden()) return false;
    for (int p = 0; p <= (metPartner ? 1 : 0); ++p) {
        // An id of zero or less means there is no stored return to look up a task for; that person
        // is passed over.
        const qint32 id = status.GetAangifteIDs(p);
        if (id > 0 && TaakInWorkflow(dm, id, kAkkoordKlantTaak)) return true;
    }
    return false;
}

void ZetAkkoordTaak(TTavDataModule& dm, TStatusRegels& status, bool metPartner, bool wachten)
{
    // The try spans both persons: if the declarant's task fails, the partner's is not attempted
    // and one message is shown.
    try {
        if (!dm.IsVerbonden()) return;
        for (int p = 0; p <= (metPartner ? 1 : 0); ++p) {
            const qint32 id = status.GetAangifteIDs(p);
            if (id <= 0) continue;
            TTavTaakRec taak;
            if (!GetTaak(dm, id, kAkkoordKlantTaak, taak)) {
                if (!wachten) continue;
                taak = TTavTaakRec();
                taak.Nieuw = true;
                taak.AangifteID = id;
                taak.TaakCode = kAkkoordKlantTaak;
            }
            // Saves a task if it is new or its state differs. A task already in the workflow while
            // waiting is left untouched, so repeated calls cause no extra writes.
            if (!taak.Nieuw && taak.InWorkFlow == wachten) continue;
            taak.InWorkFlow = wachten;
            BergTaak(dm, taak);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij bijwerken akkoord klant:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
    }
}

void LaadVerzendKeuzes(TTavDataModule* dm, TStatusRegels& status, const TVerzendInstellingen& standaard,
                       QString& laatstOpgeslagen)
{
    // The return's report letters without a valid value, the send report's
    // among them, come from the settings.
    VulOntbrekendeRapportageKeuzes(standaard);
    // This snapshot has to be taken after the report letters are filled in. Taken earlier, it
    // would hold the old send report letter, and SchrijfVerzendKeuzes below would put that back
    // over the new one.
    TVerzendKeuzes k = LeesVerzendKeuzes();
    std::array<bool, 2> nieuwMedium{};
    for (int p = 0; p <= (k.MetPartner ? 1 : 0); ++p) {
        TVerzendPersoon& v = p == 0 ? k.Aangever : k.Partner;
        if (!v.Medium.isEmpty()) continue;
        v.Medium = BepaalVerzendMediumCode(p, standaard.HoeInzenden, standaard.HoeElektronisch);
        if (v.Medium == QLatin1String("i")) v.Medium = QStringLiteral("d");
        // Remembers whose medium was filled in here, so that a medium already present in the
        // return causes no write to the client-year row.
        nieuwMedium[static_cast<std::size_t>(p)] = true;
    }
    // The workflow is queried just when its outcome can matter: the wait answer is still empty,
    // the setting is neither "a" nor "n", and there is a data module. The cheap tests stand first,
    // and the test on dm must precede its use.
    const bool taakInWorkflow = k.Wachten.isEmpty() && standaard.WachtOpAkkoord != QLatin1String("a") &&
                                standaard.WachtOpAkkoord != QLatin1String("n") && dm &&
                                AkkoordTaakInWorkflow(*dm, status, k.MetPartner);
    VulStandaardAntwoorden(k, standaard, taakInWorkflow);
    SchrijfVerzendKeuzes(k);
    if (dm) {
        // Runs after the choices were written, because VerzendMedium reads the medium from the
        // return again.
        for (int p = 0; p <= 1; ++p)
            if (nieuwMedium[static_cast<std::size_t>(p)]) SlaAangifteMediumOp(*dm, p, VerzendMedium(p));
        // Compares with the answer the task was last brought in line with. If that was "n" and the
        // answer is now "j", the task goes into the workflow; if both are "j", the database is
        // left alone.
        if (k.Wachten != laatstOpgeslagen) ZetAkkoordTaak(*dm, status, k.MetPartner, k.Wachten == QLatin1String("j"));
    }
    laatstOpgeslagen = k.Wachten;
}

QList<int> WaarschuwingVolgorde(const TWarningList& lijst)
{
    static constexpr std::array<int, 11> kSoorten{9, 8, 6, 7, 0, 1, 2, 3, 4, 5, 10};
    QList<int> volgorde;
    // One pass over the list for each kind keeps the found order within a kind. Warnings of kinds
    // 0, 9, 0, 8 give the indices 1, 3, 0, 2. A kind that is not in the table is left out of the
    // result.
    for (const int soort : kSoorten)
        for (int i = 0; i < lijst.Count(); ++i)
            if (lijst.Waarschuwing(i).Soort == soort) volgorde << i;
    return volgorde;
}
