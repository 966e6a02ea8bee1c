/*
 * Carries the state of sends from status list files into TavVerzendInfo, and from there into
 * client-year data and workflow lines. A list record is converted, stored with BijwerkenNodig set,
 * read back and passed to UpdateVerzendStatus, which handles it by message kind and stores it with
 * the flag down. Rows whose flag stays up are picked up again by UpdateVerzendStatussen. Errors of
 * single sends collect in the shared list of StatusFoutLijst until ShowStatusErrorList shows and
 * clears it. The repair routines at the end select accepted sends and run them through the same
 * update helpers again.
 */
#include "filing/verzendstatusbijwerken.h"

#include "database/aangifteinfostatus.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/kantoren.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/reparaties.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "filing/statuslijst.h"
#include "filing/verzendeffecten.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "foundation/voortgangdiensten.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <vector>

using voortgang::SluitBezig;
using voortgang::ToonBezig;

namespace {

// List records of a later year are not processed and stay in the processing list. The client
// refresh and CorrigeerVerzenddatums select on exactly this year.
constexpr int ProgrammaJaar = 2021;

TDatumTijd Nu() { return QDateTimeNaarDatumTijd(QDateTime::currentDateTime()); }

// A send without a user of its own (0) is booked on the logged-in user.
qint32 Gebruiker(TTavDataModule& dm, qint32 gebruikerID)
{
    return gebruikerID != 0 ? gebruikerID : ModuleStaat(dm).HuidigeGebruiker.ID;
}

// One workflow line for the return, unless it already has that line on that
// day, whoever set it; true when the line was added.
bool VoegRegelToe(TTavDataModule& dm, qint32 aangifteID, int code, const QString& datum, qint32 gebruiker,
                  const QString& opmerking)
{
    // The lookup and the new line must use the same day text, otherwise a line added without a
    // date would not be recognised as a duplicate the next time.
    const QString d = datum.isEmpty() ? Vandaag() : datum;
    if (ZoekStatusregel(dm, aangifteID, code, 0, d) != 0)
        return false;
    AddStatusregel(dm, aangifteID, static_cast<qint16>(code), d, gebruiker, opmerking);
    return true;
}

// Workflow lines of income, corporate and VAT-type sends; false when the
// accepted send's own update failed.
void VerwerkAangifteStatus(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten)
{
    // Stands in for a missing approval date with the current moment, for the workflow line only;
    // rec itself is not changed here.
    const auto akkoordDatum = [&] { return IsNulDatumTijd(rec.DatumAkkoord) ? Nu() : rec.DatumAkkoord; };
    int code = 0;
    TDatumTijd datum = 0;
    switch (rec.VerzendStatus) {
    case 20:
        code = 5100, datum = akkoordDatum();
        break;
    case 30:
        code = 5150, datum = akkoordDatum();
        break;
    case 40:
        // Unlike the other approval stages, this one writes the substitute date into rec, so the
        // BergVerzendInfo at the end of UpdateVerzendStatus receives it too.
        if (IsNulDatumTijd(rec.DatumAkkoord))
            rec.DatumAkkoord = Nu();
        code = 5200, datum = rec.DatumAkkoord;
        break;
    case 50:
        code = 5300, datum = akkoordDatum();
        break;
    case 60:
        code = 5400, datum = akkoordDatum();
        break;
    case 155:
    case 160:
        code = 6100, datum = rec.DatumVerzonden;
        break;
    case 170: {
        // An accepted send first updates its own data, VAT types along one route and the other
        // kinds along the other. If that fails, the function stops here, so there is no 6200 line
        // and no follow-up task for an acceptance that was not worked in.
        const bool ok = IsOBTypeSoort(rec.WelkProgramma) ? BijwerkenBTW(dm, rec, fouten)
                                                         : BijwerkenDatumVerzonden(dm, rec, fouten);
        if (!ok)
            return;
        code = 6200, datum = rec.DatumBevestigd;
        break;
    }
    case 180:
        code = 6300, datum = rec.DatumBevestigd;
        break;
    case 190:
    case 200:
        code = 6350, datum = rec.DatumGemaakt;
        break;
    case 220:
        code = 6150, datum = rec.DatumBevestigd;
        break;
    // Stages without a case, such as 10, 100 or 150, get no workflow line from this function.
    default:
        return;
    }
    // This test comes after the switch, so a send without a period still gets its update for 170
    // or its approval date for 40; only the workflow line is left out.
    if (rec.Periode == 0)
        return;
    const qint32 aangifteID = GetAangifteIDVanRec(dm, rec);
    if (aangifteID == 0)
        return;
    const bool nieuw =
        VoegRegelToe(dm, aangifteID, code, DatumNaarTekst(datum), Gebruiker(dm, rec.GebruikerID), rec.Toelichting);
    // The tasks that wait for the assessment follow the acceptance once: a
    // later refresh of the same send leaves the return in the task it reached.
    if (nieuw && code == 6200 && (rec.BelastingMiddel == 1 || rec.BelastingMiddel == 4))
        MaakTaakWachtopVoorlAansl(dm, aangifteID, rec, fouten);
}

bool HeeftBeheerOfLijstRol(TTavDataModule& dm) { return IsBeheerderLogin(dm) || IsLidRolLijstop(dm); }

}  // namespace

// The function-local static gives the whole program one list. Callers append to the returned
// reference, and entries pile up across calls until ShowStatusErrorList empties it.
QStringList& StatusFoutLijst()
{
    static QStringList lijst;
    return lijst;
}

// Clearing after the window means each error is shown once; the result tells whether there was
// anything to show.
bool ShowStatusErrorList()
{
    TraceMelding(QStringLiteral("ShowStatusErrorList"));
    QStringList& lijst = StatusFoutLijst();
    if (lijst.isEmpty())
        return false;
    ToonResultatenMetKop(lijst, QStringLiteral("FOUTMELDINGEN"));
    lijst.clear();
    return true;
}

// Converts a list record to the database form, filling gaps as it goes. Exceptions do not leave
// this function: they become a message and false, and rec may then be partly filled, so a caller
// must not store it.
bool StatusRecToVerzendInfo(TTavDataModule& dm, const rvx::TVerzendStatusRec& s, TVerzendStatusRec& rec)
{
    try {
        const int soort = s.ProgramID();
        rec.Naam = s.Naam();
        rec.Achternaam = s.Achternaam();
        rec.FiNummer = s.FiNummer();
        rec.Bestandsnaam = s.Bestandsnaam();
        rec.MailFile = s.MailFile();
        rec.BelastingMiddel = s.BelastingMiddel();
        rec.SubNummer = s.SubNummer();
        QString naam;
        bool bedrijf = false;
        // The lookup also returns the client's name, used only when the record has none. A KlantID
        // that stays 0 is not an error here, because UpdateVerzendStatus makes a second attempt
        // for most kinds.
        rec.KlantID = ZoekKlantOpNummer(dm, rec.FiNummer, rec.BelastingMiddel, naam, bedrijf, false);
        if (rec.KlantID != 0 && rec.Naam.isEmpty())
            rec.Naam = naam;
        int status = 0;
        // An index above 1 takes precedence over the stored status. With index 0 or 1 a nonzero
        // VerzendStatus is used as it is, so index 1 with status 160 gives 160; only when that is
        // 0 too is the low index translated.
        if (s.StatusIndex() > 1)
            status = rvx::VerzendStatusVanIndex(s.StatusIndex());
        else
            status = s.VerzendStatus() != 0 ? s.VerzendStatus() : rvx::VerzendStatusVanIndex(s.StatusIndex());
        // Statuses run from 1 to 220; anything else ends in the catch below, and
        // VerwerkStatuslijstRecord then keeps the record in its list.
        if (status < 1 || status > 220)
            throw ETavFout(QStringLiteral("Foutieve verzendstatus: ") + QString::number(status));
        rec.VerzendStatus = status;
        rec.Runnummer = s.Runnummer() == 0 ? 1 : s.Runnummer();
        rec.FoutCode = s.FoutCode();
        rec.Toelichting = s.Toelichting();
        rec.WelkProgramma = soort;
        rec.BankUploadedOp = s.BankUploadedOp();
        rec.Jaar = s.Jaar();
        rec.Periode = s.Periode();
        // Period 0 would make VerwerkAangifteStatus return before it writes a workflow line, so
        // these kinds get 40 instead.
        if (rec.Periode == 0 && (IsOBTypeSoort(soort) || IsIBofVPBSoort(soort)))
            rec.Periode = 40;
        // Only a tax number of exactly 12 characters is used to derive a missing SubNummer; with
        // another length it stays 0.
        if (rec.SubNummer == 0 && (IsOBTypeSoort(soort) || IsLoonheffingSoort(soort)) && s.BelastingNummer().size() == 12)
            rec.SubNummer = AanslagJaarUitNummer(s.BelastingNummer());
        // The medium is settled in layers, and a later one wins: first the year, then the PIN,
        // then the record's own value. By year, 2015 and later give d and anything before 2012
        // gives e; in 2012 to 2014 payroll kinds give e and the others d.
        if (rec.Jaar >= 2015)
            rec.VerzendMedium = QStringLiteral("d");
        else if (rec.Jaar < 2012)
            rec.VerzendMedium = QStringLiteral("e");
        else
            rec.VerzendMedium = IsLoonheffingSoort(soort) ? QStringLiteral("e") : QStringLiteral("d");
        if (s.GebruikPin() == QLatin1String("j"))
            rec.VerzendMedium = QStringLiteral("n");
        // This must stay last, since a medium named in the record overrules both the year rule and
        // the n that goes with a PIN.
        if (!s.VerzendMedium().isEmpty())
            rec.VerzendMedium = s.VerzendMedium();
        rec.KlantAkkoordVia = s.KlantAkkoordVia();
        // An invalid or missing date becomes 0, the value the fallbacks below test for.
        const auto moment = [](const QString& d, const QString& t) {
            return IsGeldigeDatum(d) ? TekstNaarDatumTijd(d, t) : TDatumTijd(0);
        };
        rec.DatumGemaakt = moment(s.AanmaakDatum(), s.AanmaakTijd());
        rec.DatumAkkoord = moment(s.AkkoordDatum(), s.AkkoordTijd());
        rec.DatumVerzonden = moment(s.VerzendDatum(), s.VerzendTijd());
        rec.DatumBevestigd = moment(s.BevestigDatum(), s.BevestigTijd());
        rec.BerichtGUID = s.BerichtID();
        rec.PinCode = s.PinCode();
        rec.JNPinCode = s.GebruikPin();
        rec.MHIresponse = s.MHIresponse();
        // The moment of the status fills only dates the send must have had at its stage. A send at
        // 160 with nothing but a status date gets its creation, approval and send dates from it,
        // while its confirmation date stays empty.
        const TDatumTijd statusMoment = moment(s.StatusDatum(), s.StatusTijd());
        if (IsNulDatumTijd(rec.DatumGemaakt))
            rec.DatumGemaakt = statusMoment;
        if (status >= 100 && IsNulDatumTijd(rec.DatumAkkoord))
            rec.DatumAkkoord = statusMoment;
        if (status >= 150 && IsNulDatumTijd(rec.DatumVerzonden))
            rec.DatumVerzonden = statusMoment;
        if ((status == 170 || status == 180) && IsNulDatumTijd(rec.DatumBevestigd))
            rec.DatumBevestigd = statusMoment;
        // The queries in this file select on Flag = 1, so without this the stored send would not
        // be found by them.
        rec.Flag = 1;
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in StatusRecToVerzendInfo:\r\n") + FoutTekst(e));
        return false;
    }
}

void StatusregelVoorVerzendInfo(TTavDataModule& dm, const TVerzendStatusRec& rec, int code, TDatumTijd datum)
{
    const qint32 aangifteID = GeefAangifteIDVanStatusRec(rec);
    if (aangifteID == 0)
        return;
    const qint32 gebruiker = Gebruiker(dm, rec.GebruikerID);
    const QString d = DatumNaarTekst(datum);
    VoegRegelToe(dm, aangifteID, code, d, gebruiker, rec.Toelichting);
    // Two codes bring a second line on the same day: approval (5200) adds 6000 when the medium is
    // e, d or n, and rejection (5300) adds 3900. Each passes through VoegRegelToe on its own, so a
    // repeat adds neither twice.
    if (code == 5200 && (rec.VerzendMedium == QLatin1String("e") || rec.VerzendMedium == QLatin1String("d") ||
                         rec.VerzendMedium == QLatin1String("n")))
        VoegRegelToe(dm, aangifteID, 6000, d, gebruiker, QStringLiteral("Gereed voor verzending na akkoord klant"));
    else if (code == 5300)
        VoegRegelToe(dm, aangifteID, 3900, d, gebruiker, QStringLiteral("Aangifte opnieuw invoeren na afkeuring "));
}

void StatusregelVoorVerzendStatus(TTavDataModule& dm, const TVerzendStatusRec& rec)
{
    TDatumTijd datum = 0;
    // Chooses the date that belongs to the stage, so that a later refresh looks for the workflow
    // line on the same day and finds it. Stages not listed here get no line.
    switch (rec.VerzendStatus) {
    case 10:
        datum = rec.DatumGemaakt;
        break;
    case 40:
        datum = rec.DatumAkkoord;
        break;
    case 150:
    case 155:
    case 160:
        datum = rec.DatumVerzonden;
        break;
    case 170:
    case 180:
        datum = rec.DatumBevestigd;
        break;
    default:
        return;
    }
    const int code = rvx::WorkflowCodeVoorVerzendStatus(rec.VerzendStatus);
    // 999 is the mapping's answer for a status without a workflow code.
    if (code != 999)
        StatusregelVoorVerzendInfo(dm, rec, code, datum);
}

void UpdateVerzendStatus(TTavDataModule& dm, TVerzendStatusRec& rec)
{
    // The flag goes down in memory first and reaches the database only through BergVerzendInfo,
    // the last step of the transaction. An exception before that leaves the stored flag up, and
    // callers read the row again to learn whether the update succeeded.
    rec.BijwerkenNodig = false;
    // A confirmed send must have been sent, so a missing send date is taken from the confirmation,
    // or from the creation if that is empty too.
    if ((rec.VerzendStatus == 170 || rec.VerzendStatus == 180) && IsNulDatumTijd(rec.DatumVerzonden))
        rec.DatumVerzonden = IsNulDatumTijd(rec.DatumBevestigd) ? rec.DatumGemaakt : rec.DatumBevestigd;
    const int soort = rec.WelkProgramma;
    // Second attempt to find the client, now by kind of tax: 1, 6 and 7 look for a person, 3 to 5
    // for a company. For other values KlantID stays 0, and the send is processed without a client.
    if (rec.KlantID == 0 && rec.Flag == 1 && !rec.FiNummer.isEmpty() && !IsUitstelSoort(soort) &&
        !IsEKAStatusSoort(soort) && !IsLoonheffingSoort(soort)) {
        if (rec.BelastingMiddel == 1 || rec.BelastingMiddel == 6 || rec.BelastingMiddel == 7)
            rec.KlantID = GetPersoonKlantID(dm, rec.FiNummer);
        else if (rec.BelastingMiddel >= 3 && rec.BelastingMiddel <= 5)
            rec.KlantID = GetBedrijfKlantID(dm, rec.FiNummer);
    }
    QStringList& fouten = StatusFoutLijst();
    try {
        // The changes for the kind and the send's own row belong to one transaction, so the
        // lowered flag is not stored apart from the work it stands for. The first matching test
        // decides the branch.
        rijhulp::InTransactie(dm, [&] {
            if (IsUitstelSoort(soort)) {
                BijwerkenKantorenJarenVoorSoort(dm, rec);
            } else if (IsSchattingSoort(soort)) {
                UpdateUitschatveldenRec(dm, rec, QStringLiteral("SchattingMsgId"), QStringLiteral("SchattingStatus"),
                                        QStringLiteral("SchattingVerzonden"), fouten);
            } else if (IsPartnerMeldingSoort(soort)) {
                BijwerkenKantorenJaren(dm, rec, QStringLiteral("AanPostenXMLVolgNr"), QStringLiteral("AanPostenXMLDatum"));
            } else if (IsVoorlopigeAanslagNieuwSoort(soort) || IsVoorlopigeAanslagSoort(soort)) {
                // Both kinds of provisional assessment follow the same steps; nu only selects
                // which set of three columns is filled.
                const bool nu = IsVoorlopigeAanslagNieuwSoort(soort);
                // Set before the update and kept in the stored row; HerstelVerzenddata accepts 99
                // next to 40 in its selection.
                rec.Periode = 99;
                UpdateUitschatveldenRec(dm, rec, nu ? QStringLiteral("VaVtMsgIdNu") : QStringLiteral("VaVtMsgIdVol"),
                                        nu ? QStringLiteral("VaVtStatusNu") : QStringLiteral("VaVtStatusVol"),
                                        nu ? QStringLiteral("VaVtVerzondenOpNu") : QStringLiteral("VaVtVerzondenOpVol"),
                                        fouten);
                StatusregelVoorVerzendStatus(dm, rec);
            } else if (IsEKAStatusSoort(soort)) {
                VerwerkEKAstatus(dm, rec, fouten);
            } else if (IsToeslagenSoort(soort)) {
                BijwerkenToeslagen(dm, rec);
            } else if (IsMachtigingSoort(soort)) {
                VerwerkSBAstatus(dm, rec);
            } else if (IsIBofVPBSoort(soort) || IsOBTypeSoort(soort)) {
                VerwerkAangifteStatus(dm, rec, fouten);
            }
            // Runs for every kind, also one that matched no branch above; such a send only gets
            // its flag lowered.
            BergVerzendInfo(dm, rec);
        });
    } catch (const std::exception& e) {
        // The error is not passed on, so one bad send does not stop a series. BerichtGUID in the
        // text shows which one it was.
        fouten << QStringLiteral("UpdateVerzendStatus (") + rec.BerichtGUID + QStringLiteral("): ") + FoutTekst(e);
    }
}

// Works through the flagged rows and returns how many have their flag down afterwards. Instance 0
// takes the rows of all instances.
int UpdateVerzendStatussen(TTavDataModule& dm, qint32 instantie)
{
    TraceMelding(QStringLiteral("UpdateVerzendStatussen"));
    int aantal = 0;
    try {
        // The IDs are collected first and the data set closes with the inner block, because the
        // updates change BijwerkenNodig, the very column the query filters on. The oldest send
        // comes first.
        QList<qint32> ids;
        {
            TTavDataSet rijen(cursorsoort::Statisch,
                              QStringLiteral(" SELECT ID\r\n FROM TavVerzendInfo") +
                                  MaakWhere(MaakAndConditie({QStringLiteral("(Flag = 1)"),
                                                             instantie == 0 ? QString()
                                                                            : MaakIntGelijk(QStringLiteral("RvxID"), instantie),
                                                             MaakBoolConditie(QStringLiteral("BijwerkenNodig"), true)})) +
                                  MaakOrderBy(QStringLiteral("DatumVerzonden ASC")));
            for (; !rijen.Eof(); rijen.Next())
                ids << rijhulp::Int(rijen, "ID");
        }
        ToonBezig(QStringLiteral("Bijwerken verzendstatussen (") + QString::number(ids.size()) + QStringLiteral(")"));
        bool nogNodig = false;
        for (qint32 id : ids) {
            TVerzendStatusRec rec;
            // A row that can no longer be read is passed over: it is not counted, nor does it set
            // nogNodig.
            if (!GetVerzendInfo(dm, id, rec))
                continue;
            UpdateVerzendStatus(dm, rec);
            TVerzendStatusRec na;
            // UpdateVerzendStatus reports no result, so the stored flag is read back; only a row
            // with its flag down counts.
            if (GetVerzendInfo(dm, id, na) && !na.BijwerkenNodig)
                ++aantal;
            else
                nogNodig = true;
        }
        SluitBezig();
        // The advice about locked records appears only when a row was left over and locks really
        // exist; other causes are already in the error list.
        if (nogNodig && HeeftDubbeleLocks(dm, 0)) {
            StatusFoutLijst() << QString() << QStringLiteral("Niet alle verzendingen konden worden bijgewerkt, ")
                              << QStringLiteral("omdat enkele databaserecords als in-gebruik zijn gemarkeerd. ")
                              << QStringLiteral("Ga in het DOR programma naar Instellingen, Toon geblokkeerde records ")
                              << QStringLiteral("waar u deze records kunt zien en eventueel vrijgeven.");
        }
    } catch (const std::exception& e) {
        SluitBezig();
        StatusFoutLijst() << QStringLiteral("Fout in UpdateVerzendStatussen: \r\n") + FoutTekst(e);
    }
    // After an exception this still returns the number of rows finished before it.
    return aantal;
}

// Has two separate outcomes. The result says whether the record was taken into the database; klaar
// says whether it may leave the processing list. A record of a kind that is not current gives
// false with klaar true, so it is dropped without being processed.
bool VerwerkStatuslijstRecord(TTavDataModule& dm, const rvx::TVerzendStatusRec& s, bool& klaar)
{
    klaar = true;
    if (!IsHuidigeBerichtSoort(s.ProgramID()))
        return false;
    // With 2021 as the program year, a record of 2022 is not processed but keeps its place in the
    // list.
    if (s.Jaar() > ProgrammaJaar) {
        klaar = false;
        return false;
    }
    const int eersteJaar = GetEersteJaar(dm);
    if (s.Jaar() < eersteJaar) {
        // A record from before the first year may go only if that first year lies before the
        // program year. With first year 2019 a record of 2017 is dropped; with first year 2021 a
        // record of 2020 stays.
        klaar = eersteJaar < ProgrammaJaar;
        return false;
    }
    TVerzendStatusRec rec;
    if (!StatusRecToVerzendInfo(dm, s, rec)) {
        klaar = false;
        return false;
    }
    // A send the database knows already keeps what the list does not carry.
    TVerzendStatusRec bestaand;
    if (GetVerzendInfoOpGUID(dm, rec.BerichtGUID, bestaand)) {
        rec.ID = bestaand.ID;
        rec.RvxID = bestaand.RvxID;
        rec.GebruikerID = bestaand.GebruikerID;
        rec.PartnerGUID = bestaand.PartnerGUID;
        rec.Blobtabel = bestaand.Blobtabel;
        rec.VerzendDocumentID = bestaand.VerzendDocumentID;
        rec.VerzendVerslagID = bestaand.VerzendVerslagID;
        rec.OntvangstberichtID = bestaand.OntvangstberichtID;
        rec.MHIberichtID = bestaand.MHIberichtID;
        rec.ServerResponse = bestaand.ServerResponse;
        // Client and PIN differ from the fields above: the list's value wins, and the stored one
        // is used only where the list has none.
        if (rec.KlantID == 0)
            rec.KlantID = bestaand.KlantID;
        if (rec.PinCode.isEmpty())
            rec.PinCode = bestaand.PinCode;
    }
    // Storing with the flag up before the real update means that a failed update leaves a row
    // UpdateVerzendStatussen will find.
    rec.BijwerkenNodig = true;
    BergVerzendInfo(dm, rec);
    // The update works on the row as stored, not on the converted record. If it cannot be found,
    // the exception goes to the caller and ends the handling of that list.
    TVerzendStatusRec gelezen;
    if (!GetVerzendInfoOpGUID(dm, rec.BerichtGUID, gelezen))
        throw ETavFout(QStringLiteral("Verzending ") + rec.BerichtGUID + QStringLiteral(" niet gevonden"));
    UpdateVerzendStatus(dm, gelezen);
    TVerzendStatusRec na;
    // Only a row that is found with its flag still up keeps the record in the list.
    klaar = !(GetVerzendInfoOpGUID(dm, rec.BerichtGUID, na) && na.BijwerkenNodig);
    return true;
}

// Reads a list without changing it, so klaar has no effect here. An empty fiNummer processes every
// record; otherwise the search ends at the first matching record that was really processed, and a
// match that was skipped lets it go on.
bool VerwerkStatuslijstBestand(TTavDataModule& dm, const QString& bestand, const QString& fiNummer)
{
    bool gewijzigd = false;
    try {
        if (!QFileInfo::exists(bestand))
            return false;
        rvx::TStatuslijst lijst;
        lijst.SetFileNaam(bestand);
        if (!lijst.ReadLijst(rvx::TStatuslijst::AlleenLezen, true) || lijst.Count() == 0)
            return false;
        ToonBezig(QStringLiteral("Bijwerken ") + QFileInfo(bestand).fileName());
        for (int i = 0; i < lijst.Count(); ++i) {
            const rvx::TVerzendStatusRec& s = lijst.Items(i);
            if (!fiNummer.isEmpty() && s.FiNummer().compare(fiNummer, Qt::CaseInsensitive) != 0)
                continue;
            bool klaar = true;
            if (VerwerkStatuslijstRecord(dm, s, klaar)) {
                gewijzigd = true;
                if (!fiNummer.isEmpty())
                    break;
            }
        }
        SluitBezig();
    } catch (const std::exception& e) {
        SluitBezig();
        FoutMelding(QStringLiteral("Fout bij verwerken statuslijst:\n\r") + FoutTekst(e), true);
    }
    return gewijzigd;
}

bool VerwerkProcessingLijst(TTavDataModule& dm)
{
    const QString bestand = StatusbestandProcessing();
    if (!QFileInfo::exists(bestand))
        return false;
    bool gewijzigd = false;
    // Declared outside the try so that the catch can still release the file.
    rvx::TStatuslijst lijst;
    try {
        lijst.SetFileNaam(bestand);
        if (!lijst.ReadLijst(rvx::TStatuslijst::LezenVoorBijwerken, true))
            return false;
        // Runs from the end to the start, because removing item i shifts only the items after it,
        // which have been handled already.
        for (int i = lijst.Count() - 1; i >= 0; --i) {
            bool klaar = true;
            if (VerwerkStatuslijstRecord(dm, lijst.Items(i), klaar))
                gewijzigd = true;
            // Tested apart from the result: a record may go without having been processed, and a
            // processed one stays while its row still needs updating.
            if (klaar)
                lijst.Verwijder(i);
        }
        // Removals are written back once, after the whole loop. An exception during the loop skips
        // this step.
        lijst.SchrijfLijst();
        if (lijst.Count() == 0)
            lijst.VerwijderBestanden();
    } catch (const std::exception& e) {
        // The list was opened for updating, so after an error it has to be released here or it
        // would remain in use.
        if (lijst.InGebruik())
            lijst.BestandVrijgeven();
        FoutMelding(QStringLiteral("Fout bij verwerken statuslijst:\n\r") + FoutTekst(e));
    }
    return gewijzigd;
}

bool UpdateAlleAangifteStatussen(TTavDataModule& dm)
{
    bool gewijzigd = false;
    try {
        // The call stands before || so that it runs for each file; the other way round, the first
        // change would skip the remaining lists.
        for (const QString& bestand : {StatusbestandArchive(), StatusbestandSended(), StatusbestandAccepted()})
            gewijzigd = VerwerkStatuslijstBestand(dm, bestand) || gewijzigd;
        gewijzigd = VerwerkProcessingLijst(dm) || gewijzigd;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in UpdateAlleAangifteStatussen: \r\n") + FoutTekst(e));
    }
    return gewijzigd;
}

// Refreshes the sends of one client. Classic mode goes through the sent and accepted lists;
// database mode takes income-tax rows of the program year in order of run number, whether or not
// BijwerkenNodig is set. Both end by showing the collected errors.
void UpdateVerzendStatussenKlant(TTavDataModule& dm, const QString& fiNummer)
{
    if (!RvxStaat().UseRVXdatabase) {
        VerwerkStatuslijstBestand(dm, StatusbestandSended(), fiNummer);
        VerwerkStatuslijstBestand(dm, StatusbestandAccepted(), fiNummer);
    } else {
        try {
            QList<qint32> ids;
            {
                TTavDataSet rijen(cursorsoort::Statisch,
                                  QStringLiteral(" SELECT ID\r\n FROM TavVerzendInfo") +
                                      MaakWhere(MaakAndConditie({QStringLiteral("(Flag = 1)"),
                                                                 MaakStrGelijk(QStringLiteral("FiNummer"), fiNummer, true),
                                                                 MaakIntGelijk(QStringLiteral("Jaar"), ProgrammaJaar),
                                                                 MaakIntGelijk(QStringLiteral("BelastingMiddel"), 1)})) +
                                      MaakOrderBy(QStringLiteral("Runnummer")));
                for (; !rijen.Eof(); rijen.Next())
                    ids << rijhulp::Int(rijen, "ID");
            }
            for (qint32 id : ids) {
                TVerzendStatusRec rec;
                if (GetVerzendInfo(dm, id, rec))
                    UpdateVerzendStatus(dm, rec);
            }
        } catch (const std::exception& e) {
            StatusFoutLijst() << QStringLiteral("Fout in UpdateVerzendStatussenKlant: \r\n") + FoutTekst(e);
        }
    }
    ShowStatusErrorList();
}

void VerwerkStatusbestanden(TTavDataModule& dm)
{
    const QDir map(GetVerzendDir());
    const QString marker = map.filePath(QStringLiteral("UpdateNodig"));
    // Without the marker file there is nothing to do, which saves opening every status file on
    // each call.
    if (GetVerzendDir().isEmpty() || !QFileInfo::exists(marker))
        return;
    QString fouten;
    const QStringList bestanden = map.entryList({QStringLiteral("*.sts")}, QDir::Files, QDir::Name);
    for (const QString& naam : bestanden) {
        const QString pad = map.filePath(naam);
        try {
            TTavIniFile ini(pad);
            rvx::TVerzendStatusRec rec;
            bool gelezen = false;
            // Reads the status record at most once per file, and only when one of the two sections
            // below still has work to do.
            const auto lees = [&] {
                if (!gelezen && !rvx::LeesStatusbestand(pad, rec))
                    throw ETavFout(QStringLiteral("geen statusrecord"));
                gelezen = true;
            };
            const QString akkoord = QStringLiteral("AkkoordKlant"), verzending = QStringLiteral("Verzending"),
                          gezet = QStringLiteral("StatusGezet");
            // The default true makes a missing section or key count as done; only an explicit
            // false starts the work.
            if (!ini.ReadBool(akkoord, gezet, true)) {
                lees();
                rec.ZetToelichting(ini.ReadString(akkoord, QStringLiteral("RedenNietAkkoord"), QString()));
                rec.ZetStatusDatum(ini.ReadString(akkoord, QStringLiteral("Datum"), QString()));
                const int code = rvx::WorkflowCodeVoorAkkoord(ini.ReadInteger(akkoord, QStringLiteral("KlantAkkoord"), 0));
                // With 999 there is no answer to book yet, so the key stays false and the section
                // is looked at again on a later run.
                if (code != 999) {
                    rvx::VoegStatusregelToeVoorStatusRec(dm, rec, code);
                    // Written after the line was added, so an exception in between leaves the
                    // section open for another attempt.
                    ini.WriteBool(akkoord, gezet, true);
                }
            }
            if (!ini.ReadBool(verzending, gezet, true)) {
                lees();
                // Both sections share rec; clearing the text keeps a reason for refusal from the
                // first section out of the 6000 line.
                rec.ZetToelichting(QString());
                rec.ZetStatusDatum(ini.ReadString(verzending, QStringLiteral("InRVXgeplaatst"), QString()));
                if (!rec.StatusDatum().isEmpty()) {
                    rvx::VoegStatusregelToeVoorStatusRec(dm, rec, 6000);
                    ini.WriteBool(verzending, gezet, true);
                }
            }
        } catch (const std::exception& e) {
            fouten += QStringLiteral("\n\r") + naam + QStringLiteral(": ") + FoutTekst(e);
        }
    }
    // The marker goes even when some files failed. Their errors are shown together below, and
    // their open sections wait until the marker is there again.
    QFile::remove(marker);
    if (!fouten.isEmpty())
        ErrorMessage(QStringLiteral("Fout(en) bij bijwerken statussen:") + fouten, TMsgDlgType::mtError, mb::OK, false, 0);
}

bool BijwerkenVerzendStatussen()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm)
        return false;
    ToonBezig(QStringLiteral("Bijwerken verzendstatussen"));
    dm->CloseAllQuerys();
    // The processing list goes first: sends it stores but cannot finish keep their flag and get a
    // second attempt in UpdateVerzendStatussen right after.
    bool gewijzigd = VerwerkProcessingLijst(*dm);
    gewijzigd = UpdateVerzendStatussen(*dm, 0) > 0 || gewijzigd;
    SluitBezig();
    ShowStatusErrorList();
    return gewijzigd;
}

// Estimates the lower bound in minutes at 400 sends a minute, plus one. With the default rounding
// a half goes to the even number: 1000 sends give 2.5, so 2 + 1 = 3, while 1001 give 3 + 1 = 4,
// the first count for which HerstelVerzenddata asks for confirmation.
int HerstelSchatting(int aantal)
{
    return static_cast<int>(std::nearbyint(aantal * 0.0025)) + 1;
}

int CorrigeerVerzenddatums(TTavDataModule& dm)
{
    // Accepted income-tax returns of the program year whose client-year row
    // has no send date.
    std::vector<qint32> ids;
    {
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT TavVerzendInfo.ID\r\n FROM ") +
                          MaakJoin(QStringLiteral("TavVerzendInfo"), joinsoort::Inner, QStringLiteral("TavUitSchatVelden"),
                                   QStringLiteral("(TavUitSchatVelden.KlantID = TavVerzendInfo.KlantID) AND "
                                                  "(TavUitSchatVelden.Jaar = TavVerzendInfo.Jaar)")) +
                          MaakWhere(MaakAndConditie(
                              {MaakIntGelijk(QStringLiteral("TavVerzendInfo.Jaar"), ProgrammaJaar),
                               MaakIntGelijk(QStringLiteral("TavVerzendInfo.Flag"), 1),
                               MaakIntGelijk(QStringLiteral("TavVerzendInfo.VerzendStatus"), 170),
                               MaakIntGelijk(QStringLiteral("TavVerzendInfo.BelastingMiddel"), 1),
                               MaakIntGelijk(QStringLiteral("TavVerzendInfo.Periode"), 40),
                               QStringLiteral("(TavVerzendInfo.DatumVerzonden IS NOT NULL)"),
                               QStringLiteral("(TavUitSchatVelden.AangifteVerzonden IS NULL)")})) +
                          QStringLiteral(" ORDER BY TavVerzendInfo.ID"));
        // All IDs are gathered before the first correction, so the query is closed by the time
        // rows are updated.
        for (; !q.Eof(); q.Next()) ids.push_back(rijhulp::Int(q, "ID"));
    }
    int gecorrigeerd = 0;
    for (const qint32 id : ids) {
        TVerzendStatusRec rec;
        if (!GetVerzendInfo(dm, id, rec)) continue;
        // Counts a row only if the update succeeded and the send date is a real one, not close to
        // zero. Errors go to the shared list, which this function does not show itself.
        if (BijwerkenDatumVerzonden(dm, rec, StatusFoutLijst()) && rec.DatumVerzonden >= 0.1) ++gecorrigeerd;
    }
    return gecorrigeerd;
}

void HerstelVerzenddata(TTavDataModule& dm, qint32 instantie, qint32 jaar)
{
    try {
        const bool database = RvxStaat().UseRVXdatabase;
        // Leaving either the instance or the year open counts as a full repair, which in database
        // mode needs the administrator or list role and later also runs maintenance.
        const bool alles = instantie == 0 || jaar == 0;
        if (database && alles && !HeeftBeheerOfLijstRol(dm)) {
            ToonMelding(QStringLiteral("Bijwerken mag alleen met Lijst Operator, dbOwner of SysAdmin rechten (in de "
                                       "databaseserver)."),
                        TMsgDlgType::mtWarning, mb::OK, 0);
            return;
        }
        // A given year takes its neighbours along, so 2020 selects 2019 to 2021; year 0 selects
        // 2019 and later. The count and the UPDATE share this condition, so the estimate concerns
        // the rows that will be flagged.
        const QString conditie = MaakAndConditie(
            {instantie == 0 ? QString() : MaakIntGelijk(QStringLiteral("RvxID"), instantie),
             jaar == 0 ? MaakIntConditie(QStringLiteral("Jaar"), QStringLiteral(">="), 2019)
                       : MaakInConditieInts(QStringLiteral("Jaar"), {jaar - 1, jaar, jaar + 1}),
             QStringLiteral("(Flag = 1)"), QStringLiteral("(VerzendStatus = 170)"),
             QStringLiteral("(((BelastingMiddel = 1) AND (Periode IN (40, 99))) OR ((BelastingMiddel = 4) AND (Periode "
                            "IN (40, 41, 99))) OR (BelastingMiddel IN (3, 5, 9)))")});
        int aantal = 0;
        {
            TTavDataSet telling(cursorsoort::Vooruit,
                                QStringLiteral(" SELECT COUNT(*) AS Aantal\r\n FROM TavVerzendInfo") + MaakWhere(conditie));
            aantal = telling.Eof() ? 0 : rijhulp::Int(telling, "Aantal");
        }
        const int n = HerstelSchatting(aantal);
        if (n > 3 && ToonMelding(QStringLiteral("Het opnieuw vullen van de verzenddata gaat ongeveer\r\ntussen de ") +
                                     QString::number(n) + QStringLiteral(" en ") + QString::number(2 * n) +
                                     QStringLiteral(" minuten duren.") + QStringLiteral("\r\n") +
                                     QStringLiteral("Weet u ZEKER dat u dit wilt doen?"),
                                 TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return;
        // OK stops here so the user can release the records first; Ignore goes on, and rows that
        // fail are then reported at the end.
        if (HeeftDubbeleLocks(dm, jaar) &&
            ToonMelding(QStringLiteral("Enkele databaserecords zijn geblokkeerd.\r\nHierdoor kunnen niet alle verzenddata "
                                       "worden bijgewerkt.\r\nGa in DOR programma naar Instellingen, Toon geblokkeerde "
                                       "records\r\nen geef deze records indien nodig vrij."),
                        TMsgDlgType::mtWarning, mb::OK | mb::Ignore, 0) == mr::OK)
            return;
        // Classic mode refreshes from the list files as a whole; instance and year do not limit
        // that.
        if (!database) {
            ToonMelding(UpdateAlleAangifteStatussen(dm) ? QStringLiteral("De verzenddata zijn bijgewerkt met gegevens uit RVX Classic")
                                                        : QStringLiteral("Geen verzenddata gewijzigd"),
                        TMsgDlgType::mtInformation, mb::OK, 0);
            return;
        }
        if (alles)
            VoerOnderhoudUit(dm);
        // Only raises the flag; the work is done by UpdateVerzendStatussen, which selects on it.
        const int gezet = dm.ExecSQLAantal(QStringLiteral(" UPDATE TavVerzendInfo SET BijwerkenNodig = ") +
                                               BoolLiteral(true) + MaakWhere(conditie));
        // A negative number means the statement failed, as distinct from 0, where no row met the
        // condition.
        if (gezet < 0)
            throw ETavFout(dm.LaatsteFout());
        if (gezet == 0) {
            ToonMelding(QStringLiteral("Geen verzenddata gewijzigd"), TMsgDlgType::mtInformation, mb::OK, 0);
            return;
        }
        const int bijgewerkt = UpdateVerzendStatussen(dm, instantie);
        ShowStatusErrorList();
        // UpdateVerzendStatussen does not filter on year, so rows flagged earlier can push its
        // count above gezet; hence >= instead of equality. With 120 flagged and 117 updated, the
        // text reports 3 that could not be updated.
        const QString tekst =
            bijgewerkt >= gezet
                ? QString::number(gezet) + QStringLiteral(" verzendingen gecontroleerd en eventueel aangepast.")
                : QString::number(gezet) + QStringLiteral(" verzendingen gecontroleerd.\r\n") + QString::number(bijgewerkt) +
                      QStringLiteral(" verzendingen bijgewerkt.\r\n") + QString::number(gezet - bijgewerkt) +
                      QStringLiteral(" verzendingen konden NIET  worden bijgewerkt.");
        ToonMelding(tekst, TMsgDlgType::mtInformation, mb::OK, 0);
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("Fout bij reparatie\n\r") + FoutTekst(e), TMsgDlgType::mtError, mb::OK, 0);
    }
}
