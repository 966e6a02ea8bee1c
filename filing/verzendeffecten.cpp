/*
 * Turns the status of one sent message into changes in the rows that depend on it. VerzendStatus
 * picks the values: 170 is handled as the accepted outcome and 180, 190, 200 and 220 as failures,
 * though the functions differ in which of these they act on. The send record is input and output
 * at once: a function may fill in KlantID or DatumVerzonden, set BijwerkenNodig or even rewrite
 * the status, and whatever uses the record next sees that. Some functions catch errors and add a
 * line to the error list, others let them rise to the caller.
 */
#include "filing/verzendeffecten.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "filing/berichtsoorten.h"
#include "foundation/codetabellen.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"

#include <QDate>

using namespace rijhulp;

namespace {

QDate AlsDatum(TDatumTijd x) { return DatumTijdNaarQDateTime(x).date(); }
TDatumTijd VanDatum(const QDate& d) { return MaakDatumTijd(d.year(), d.month(), d.day()); }
TDatumTijd Nu() { return QDateTimeNaarDatumTijd(QDateTime::currentDateTime()); }

// Runs one change; a failure raises with the data module's reason.
void Wijzig(TTavDataModule& dm, const QString& sql, const QVariantList& waarden)
{
    // A negative count is the failure signal. Zero changed rows is a normal result, so an update
    // or delete that finds no row passes silently.
    if (dm.ExecSQLAantal(sql, waarden) < 0)
        throw ETavFout(dm.LaatsteFout());
}

}  // namespace

// ---- estimates and provisional assessments ----

void UpdateUitschatveldenRec(TTavDataModule& dm, TVerzendStatusRec& rec, const QString& idVeld,
                             const QString& statusVeld, const QString& datumVeld, QStringList& fouten)
{
    if (rec.Flag != 1)
        return;
    // Cleared first, so the early returns for an unknown client, a missing row or a message that
    // is not newer count as finished and ask for no retry.
    rec.BijwerkenNodig = false;
    if (rec.KlantID == 0) {
        QString naam;
        bool bedrijf = false;
        rec.KlantID = ZoekKlantOpNummer(dm, rec.FiNummer, rec.BelastingMiddel, naam, bedrijf, false);
        if (rec.KlantID == 0)
            return;
    }
    // The row belongs to the year before the one the message kind yields: a kind year of 2022
    // gives 2021. A kind year of 2 or less is taken as no usable year.
    const int jaar = BerichtSoortJaar(rec.WelkProgramma) - 1;
    if (jaar < 2)
        return;
    try {
        TUitschatveldenRec us;
        if (!GetUitSchatVeldenTabel(dm, rec.KlantID, jaar, us, QStringLiteral("TavUitSchatVelden")))
            return;
        // These point into us, so the writes further down change the row that BergUitSchatVelden
        // stores. Only idVeld picks the trio; statusVeld and datumVeld serve just the error text.
        QString* id = nullptr;
        qint32* status = nullptr;
        QString* datum = nullptr;
        if (idVeld == QLatin1String("SchattingMsgId")) {
            id = &us.SchattingMsgId, status = &us.SchattingStatus, datum = &us.SchattingVerzonden;
        } else if (idVeld == QLatin1String("VaVtMsgIdNu")) {
            id = &us.VaVtMsgIdNu, status = &us.VaVtStatusNu, datum = &us.VaVtVerzondenOpNu;
        } else if (idVeld == QLatin1String("VaVtMsgIdVol")) {
            id = &us.VaVtMsgIdVol, status = &us.VaVtStatusVol, datum = &us.VaVtVerzondenOpVol;
        } else {
            throw ETavFout(QStringLiteral("onbekende velden ") + idVeld + QLatin1Char('/') + statusVeld +
                           QLatin1Char('/') + datumVeld);
        }
        if (rec.VerzendStatus == 170 && IsNulDatumTijd(rec.DatumVerzonden))
            rec.DatumVerzonden = rec.DatumBevestigd;
        const QString verzonden = DatumNaarTekst(rec.DatumVerzonden);
        // The columns hold one message, so an older or equally dated one must not replace it. With
        // 10 March stored, a message of 2 or 10 March stops here and one of 12 March goes on.
        if (!datum->isEmpty() && !DatumEerder(*datum, verzonden))
            return;
        // The mark goes up before the lock test: when a user holds the row, the return leaves it
        // standing and the update can be retried. It comes down only after the row is stored.
        rec.BijwerkenNodig = true;
        if (us.LockGebruikerID != 0)
            return;
        *id = rec.BerichtGUID;
        if (rec.VerzendStatus == 170) {
            *status = 1;
            *datum = verzonden;
        } else if (rec.VerzendStatus == 180 || rec.VerzendStatus == 190 || rec.VerzendStatus == 220) {
            *status = 3;
        }
        BergUitSchatVelden(dm, us);
        rec.BijwerkenNodig = false;
    } catch (const std::exception& e) {
        fouten << QStringLiteral("UpdateUitschatveldenRec(") + rec.BerichtGUID + QStringLiteral("): ") + FoutTekst(e);
    }
}

// ---- office years ----

qint32 KantoorVanFiNummer(TTavDataModule&, const QString& fiNummer)
{
    // Reduces the number to its leading digits without zeros in front, because the length decides
    // which column is searched: "00123456" becomes "123456" and goes to BECONnr, "123456789L01"
    // becomes "123456789" and goes to BSNofFiConsulent.
    QString n = fiNummer.trimmed();
    while (n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    qsizetype eind = 0;
    while (eind < n.size() && n.at(eind).isDigit())
        ++eind;
    n.truncate(eind);
    QString kolom;
    if (n.size() == 6)
        kolom = QStringLiteral("BECONnr");
    else if (n.size() >= 7 && n.size() <= 9)
        kolom = QStringLiteral("BSNofFiConsulent");
    else
        return 0;
    // Ordering by ID keeps the choice stable when several offices carry the same number: the
    // lowest ID wins.
    TTavDataSet kantoor(cursorsoort::Vooruit, QStringLiteral(" SELECT ID\r\n FROM TavKantoren") +
                                                  MaakWhere(MaakStrGelijk(kolom, n, true)) + MaakOrderBy(QStringLiteral("ID")));
    return kantoor.Eof() ? 0 : Int(kantoor, "ID");
}

void BijwerkenKantorenJaren(TTavDataModule& dm, TVerzendStatusRec& rec, const QString& nummerVeld,
                            const QString& datumVeld)
{
    if (rec.VerzendStatus != 170 && rec.VerzendStatus != 180 && rec.VerzendStatus != 220)
        return;
    try {
        const qint32 kantoor = KantoorVanFiNummer(dm, rec.FiNummer);
        if (kantoor == 0)
            return;
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        query.ZetTabel(QStringLiteral("TavKantorenJaren"));
        // The condition on the number keeps an older message from overwriting a newer one: with
        // run 12 stored, run 11 selects no row, while 12 or 13 does. A row without a number is
        // taken too. When the office has no row for the year, none is added.
        query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavKantorenJaren") +
                      MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KantoorID"), kantoor),
                                                 MaakIntGelijk(QStringLiteral("Jaar"), rec.Jaar),
                                                 QStringLiteral("(") + nummerVeld + QStringLiteral(" IS NULL OR ") +
                                                     MaakIntConditie(nummerVeld, QStringLiteral("<="), rec.Runnummer) +
                                                     QStringLiteral(")")})));
        for (; !query.Eof(); query.Next()) {
            query.Edit();
            SchrijfRij(query, [&] {
                dm.ZetIntWaarde(query, nummerVeld, rec.Runnummer);
                dm.ZetDatumVeld(query, datumVeld, rec.VerzendStatus == 170 ? rec.DatumVerzonden : 0);
            });
        }
    } catch (...) {
        rec.BijwerkenNodig = true;
        throw;
    }
}

// Extension kinds use the Uitstel columns unless the message id contains "Awp". That test is
// case-sensitive, and such messages share the AanPosten columns with the remaining kinds.
void BijwerkenKantorenJarenVoorSoort(TTavDataModule& dm, TVerzendStatusRec& rec)
{
    if (IsUitstelSoort(rec.WelkProgramma) && !rec.BerichtGUID.contains(QLatin1String("Awp")))
        BijwerkenKantorenJaren(dm, rec, QStringLiteral("UitstelXMLVolgNr"), QStringLiteral("UitstelXMLDatum"));
    else
        BijwerkenKantorenJaren(dm, rec, QStringLiteral("AanPostenXMLVolgNr"), QStringLiteral("AanPostenXMLDatum"));
}

// ---- allowances ----

void BijwerkenToeslagen(TTavDataModule& dm, const TVerzendStatusRec& rec)
{
    // SubNummer 1 to 4, and again 5 to 8, walk through these columns in this order, so moving an
    // entry would send letters to the wrong column.
    static const char* const Velden[] = {"ZorgToeslagSitu", "HuurToeslagSitu", "KindOpvangSitu", "KindBudgetSitu"};
    if (rec.SubNummer < 1 || rec.SubNummer > 8)
        return;
    const bool tweede = rec.SubNummer > 4;
    QString letter;
    switch (rec.VerzendStatus) {
    case 160:
        letter = tweede ? QStringLiteral("s") : QStringLiteral("a");
        break;
    case 170:
        letter = tweede ? QStringLiteral("n") : QStringLiteral("l");
        break;
    // These outcomes leave the letter empty, which the update turns into a NULL that clears the
    // column.
    case 180:
    case 190:
    case 220:
        break;
    default:
        return;
    }
    // SubNummer 6 with status 170 gives (6 - 1) % 4 = 1, so HuurToeslagSitu with "n"; SubNummer 2
    // reaches the same column with "l". The two halves share columns, so the last message
    // processed stands.
    const QString veld = QLatin1String(Velden[(rec.SubNummer - 1) % 4]);
    Wijzig(dm,
           QStringLiteral(" UPDATE TavUitSchatVelden SET ") + veld + QStringLiteral(" = ?") +
               MaakWhere(MaakAndConditie(
                   {MaakIntGelijk(QStringLiteral("KlantID"), rec.KlantID), MaakIntGelijk(QStringLiteral("Jaar"), rec.Jaar)})),
           {letter.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(letter)});
}

// ---- assessment-copy status ----

void VerwerkEKAstatus(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten)
{
    // The status row keeps no change date of its own; the processing mark is
    // what the copy lists read.
    if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavEkaStatus SET ProcesStatus = 3") +
                             MaakWhere(MaakStrGelijk(QStringLiteral("BerichtGUID"), rec.BerichtGUID, true)),
                         {}) < 0) {
        // Only a failed statement gets here; a message id without a row updates nothing and still
        // counts as done.
        rec.BijwerkenNodig = true;
        fouten << QStringLiteral("VerwerkEKAstatus (") + rec.BerichtGUID + QStringLiteral("):") + dm.LaatsteFout();
        return;
    }
    rec.BijwerkenNodig = false;
}

// ---- mandates ----

QString GetSBAdienst(int jaar, int belastingMiddel)
{
    const QString j = QString::number(jaar);
    switch (belastingMiddel) {
    case 1:
    case 6:
        return QStringLiteral("SBA_IH_") + j;
    case 3:
    case 5:
        return QStringLiteral("SBA_OB_") + j;
    case 4:
        return QStringLiteral("SBA_VpB_") + j;
    case 7:
        return QStringLiteral("SBA_TSG_") + j;
    case 8:
        return QStringLiteral("VIA_") + j;
    case 13:
        // Through 2020 the name carries the year; from 2021 on one name serves all years, so
        // requests for different years can meet in the same number and service.
        return jaar > 2020 ? QStringLiteral("Beconuitstel") : QStringLiteral("Beconuitstel_") + j;
    default:
        throw ETavFout(QStringLiteral("GetSBAdienst: Belastingmiddel ") + BelastingmiddelNaam(belastingMiddel) +
                       QStringLiteral(" niet ondersteund"));
    }
}

// Searches twice: by client, year, kind and sub-number, then by tax number and service name. If
// both fail, or the administrator login replaces the second find, a new row is built and stored,
// so a call that seems only to read can write.
void OpenSBAstatus(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 belastingMiddel, qint32 subNummer,
                   TTavSBAstatusRec& rec)
{
    if (klantID == 0)
        throw ETavFout(QStringLiteral("OpenSBAstatus: KlantID = 0"));
    if (jaar <= 2010)
        throw ETavFout(QStringLiteral("OpenSBAstatus: Jaar < 2011"));
    // Kinds 2, 3 and 5 need a sub-number and the other kinds must pass 0. The test looks at the
    // kind as passed, so it has to come before the mapping below.
    const bool metSub = belastingMiddel == 2 || belastingMiddel == 3 || belastingMiddel == 5;
    if (metSub != (subNummer != 0))
        throw ETavFout(QStringLiteral("OpenSBAstatus: Foutief subnummer"));
    // Related kinds share one row: 5 and 9 are kept under 3, and 6 under 1.
    int middel = belastingMiddel;
    if (middel == 5 || middel == 9)
        middel = 3;
    else if (middel == 6)
        middel = 1;
    {
        TTavAdoQuery query(cursorsoort::Vooruit);
        query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavSBAstatus") +
                      MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                 MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                                 MaakIntGelijk(QStringLiteral("BelastingMiddel"), middel),
                                                 MaakIntGelijk(QStringLiteral("SubNummer"), subNummer)})));
        if (!query.Eof()) {
            LeesSBAstatusRec(dm, query, rec);
            return;
        }
    }
    rec = TTavSBAstatusRec();
    QString nummer;
    ZoekFiNummer(dm, klantID, middel, nummer);
    rec.BelastingNummer = NormaliseerBSN(nummer.left(9));
    rec.SBA_dienst = GetSBAdienst(jaar, middel);
    TTavSBAstatusRec bestaand;
    // A row found here differs from the request in client, year, kind or sub-number, since the
    // first search failed on those. An ordinary login gets it unchanged, so a caller must not
    // assume that rec carries the KlantID or Jaar it asked for.
    if (!rec.BelastingNummer.isEmpty() && GetSBAstatusOpNummer(dm, rec.BelastingNummer, rec.SBA_dienst, bestaand)) {
        if (!IsBeheerderLogin(dm)) {
            rec = bestaand;
            return;
        }
        // The delete selects on these two fields alone. An empty one could match rows of other
        // clients, so it is refused first.
        if (bestaand.BelastingNummer.isEmpty())
            throw ETavFout(QStringLiteral("OpenSBAstatus: SBAstatus.BelastingNummer = leeg!"));
        if (bestaand.SBA_dienst.isEmpty())
            throw ETavFout(QStringLiteral("OpenSBAstatus: SBAstatus.SBA_dienst = leeg!"));
        Wijzig(dm,
               QStringLiteral(" DELETE FROM TavSBAstatus") +
                   MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("BelastingNummer"), bestaand.BelastingNummer, true),
                                              MaakStrGelijk(QStringLiteral("SBA_dienst"), bestaand.SBA_dienst, true)})),
               {});
    }
    rec.KlantID = klantID;
    rec.Jaar = jaar;
    rec.BelastingMiddel = middel;
    rec.SubNummer = subNummer;
    TavKlantenRec klant;
    TTavKantoorRec kantoor;
    // The register number is optional: without a client, an office number or an office row the
    // field keeps its default and the mandate row is stored all the same.
    if (GetKlant(dm, klantID, klant) && klant.KantoorID != 0 && GetKantoor(dm, klant.KantoorID, kantoor))
        rec.HandelsRegisterNummer = kantoor.HandelsRegisterNummer;
    bergSBAstatus(dm, rec);
}

void VerwerkSBAstatus(TTavDataModule& dm, TVerzendStatusRec& rec)
{
    TTavSBAstatusRec sba;
    OpenSBAstatus(dm, rec.KlantID, rec.Jaar, rec.BelastingMiddel, rec.SubNummer, sba);
    if (sba.BerichtGUID.isEmpty())
        sba.BerichtGUID = rec.BerichtGUID;
    // A row without a message id has just adopted this one. A row tied to another id ignores the
    // message, so a late answer to an earlier request cannot change the present state.
    if (sba.MuMaActie == 4 || sba.BerichtGUID.compare(rec.BerichtGUID, Qt::CaseInsensitive) != 0)
        return;
    const TDatumTijd vandaag = VanDatum(QDate::currentDate());
    const TMachtigingsCodes& c = MachtigingsCodes();
    switch (rec.VerzendStatus) {
    case 160:
        sba.MuMaStatus = 40;
        sba.Foutmelding = rec.Toelichting;
        sba.MachtigingOpvragenOp = 0;
        break;
    case 170:
        // MuMaActie has to be read before it is reset below. When the same 170 arrives again it is
        // already 0, so state, text and MachtigingOpvragenOp stay as they were and only MuMaStatus
        // and MuMaDatum are written.
        if (sba.MuMaActie == 1) {
            sba.MachtigingsToestand = 95;
            sba.Foutmelding = QStringLiteral("Machtiging aangevraagd");
            // Dates count in days, so a request accepted on 10 March gets 30 March here.
            sba.MachtigingOpvragenOp = vandaag + 20;
        } else if (sba.MuMaActie == 2) {
            sba.MachtigingsToestand = 130;
            sba.Foutmelding = QStringLiteral("Machtiging afbesteld");
            sba.MachtigingOpvragenOp = vandaag;
        } else if (sba.MuMaActie == 3) {
            sba.MachtigingsToestand = 120;
            sba.Foutmelding = QStringLiteral("Machtiging geactiveerd");
            sba.MachtigingOpvragenOp = vandaag;
        }
        sba.MuMaActie = 0;
        sba.MuMaStatus = 50;
        sba.MuMaDatum = rec.DatumVerzonden;
        break;
    case 180:
    case 190:
    case 200: {
        sba.MuMaActie = 0;
        const int code = rec.FoutCode;
        // Some error codes only say that the wish was already met. This turns such a refusal into
        // an acceptance and rewrites rec too, so whatever uses the record afterwards sees status
        // 170 without an error code.
        const auto wordtGeaccepteerd = [&](const QString& tekst) {
            sba.MuMaStatus = 50;
            sba.MachtigingOpvragenOp = vandaag;
            sba.Foutmelding = tekst;
            rec.VerzendStatus = 170;
            rec.FoutCode = 0;
            rec.Toelichting = tekst;
        };
        if (code != 0 && (code == c.MMS210 || code == c.AMS210)) {
            wordtGeaccepteerd(QStringLiteral("Machtiging is (al) aangevraagd"));
            // An activation sets 120 above; a repeated request must not throw that state, or 100,
            // back to 95.
            if (sba.MachtigingsToestand != 100 && sba.MachtigingsToestand != 120)
                sba.MachtigingsToestand = 95;
        } else if (code != 0 && code == c.MMS220) {
            wordtGeaccepteerd(QStringLiteral("Machtiging is (al) afbesteld"));
            sba.MachtigingsToestand = 130;
        } else if (code != 0 && (code == c.MMS240 || code == c.AMS220)) {
            sba.MuMaDatum = rec.DatumVerzonden;
            sba.MuMaStatus = 60;
            sba.MachtigingsToestand = 0;
            sba.MachtigingOpvragenOp = 0;
            sba.Foutmelding = rec.Toelichting;
        } else if (code != 0 && code == c.MMS230) {
            sba.MuMaDatum = rec.DatumVerzonden;
            sba.MuMaStatus = 70;
            sba.MachtigingOpvragenOp = vandaag;
            sba.Foutmelding = QStringLiteral("Machtiging is aangevraagd door een andere intermediair");
        } else if (code != 0 && code == c.BLS260) {
            sba.MuMaDatum = rec.DatumVerzonden;
            sba.MuMaStatus = 80;
            sba.MachtigingsToestand = 0;
            sba.MachtigingOpvragenOp = 0;
            sba.Foutmelding = rec.Toelichting;
        } else {
            sba.MuMaDatum = rec.DatumVerzonden;
            sba.MuMaStatus = 90;
            // A state below 100, such as 95, gets no date; from 100 up, such as 120, it becomes
            // today.
            sba.MachtigingOpvragenOp = sba.MachtigingsToestand < 100 ? 0 : vandaag;
            sba.Foutmelding = rec.Toelichting;
        }
        break;
    }
    // Other statuses change nothing further, but a row newly made by OpenSBAstatus has been stored
    // by then.
    default:
        return;
    }
    bergSBAstatus(dm, sba);
}

// ---- returns ----

bool BijwerkenDatumVerzonden(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten)
{
    if (rec.KlantID == 0 || rec.Jaar == 0 || rec.DatumVerzonden < 0.1 || rec.VerzendStatus != 170)
        return true;
    const QString tabel = rec.BelastingMiddel == 4 && rec.Periode == 41 ? QStringLiteral("TavUitExtraJaar")
                                                                        : QStringLiteral("TavUitSchatVelden");
    try {
        TUitschatveldenRec us;
        if (!GetUitSchatVeldenTabel(dm, rec.KlantID, rec.Jaar, us, tabel))
            return true;
        const QString verzonden = DatumNaarTekst(rec.DatumVerzonden);
        bool gewijzigd = false;
        // Aang1eXVerzon moves only to an earlier day and AangifteVerzonden only to a later one.
        // Sent on 10 March and again on 2 April, they end as those two dates in whatever order the
        // messages are processed.
        if (us.Aang1eXVerzon.isEmpty() || DatumEerder(verzonden, us.Aang1eXVerzon)) {
            us.Aang1eXVerzon = verzonden;
            gewijzigd = true;
        }
        if (us.AangifteVerzonden.isEmpty() || DatumEerder(us.AangifteVerzonden, verzonden)) {
            us.AangifteVerzonden = verzonden;
            gewijzigd = true;
        }
        if (us.AangifteMedium.compare(rec.VerzendMedium, Qt::CaseInsensitive) != 0) {
            us.AangifteMedium = rec.VerzendMedium;
            gewijzigd = true;
        }
        if (gewijzigd)
            BergUitSchatVelden(dm, us);
        return true;
    } catch (const std::exception& e) {
        fouten << QStringLiteral("BijwerkenDatumVerzonden (") + rec.BerichtGUID + QStringLiteral("):") + FoutTekst(e);
        rec.BijwerkenNodig = true;
        return false;
    }
}

bool BijwerkenBTW(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten)
{
    if (rec.VerzendStatus != 170 || rec.KlantID == 0)
        return true;
    if (rec.BelastingMiddel != 3 && rec.BelastingMiddel != 5)
        return true;
    try {
        if (rec.Jaar == 0)
            throw ETavFout(QStringLiteral("Jaar in verzendinfo (") + rec.BerichtGUID + QStringLiteral(") niet ingevuld."));
        // Sub-number 0 is filed under 1, so both values lead to the same row.
        const qint32 sub = rec.SubNummer == 0 ? 1 : rec.SubNummer;
        TTavBtwJaarRec btw;
        if (!GetBtwJaar(dm, rec.KlantID, rec.Jaar, sub, btw)) {
            btw = TTavBtwJaarRec();
            btw.Nieuw = true;
            btw.KlantID = rec.KlantID;
            btw.Jaar = rec.Jaar;
            btw.SubNummer = sub;
        }
        const bool icp = rec.BelastingMiddel == 5;
        qint32& periode = icp ? btw.LaatsteICPperiode : btw.LaatsteBTWperiode;
        TDatumTijd& datum = icp ? btw.LaatsteICPdatum : btw.LaatsteBTWdatum;
        // Periods are ranked by PeriodeKolom, not by their raw number. One ranked below the stored
        // period is skipped, while an equal one overwrites it, so a resend renews the date.
        // Without a stored date the new period is taken regardless of rank.
        if (!IsNulDatumTijd(datum) && PeriodeKolom(periode) > PeriodeKolom(rec.Periode))
            return true;
        periode = rec.Periode;
        datum = rec.DatumVerzonden;
        BergBtwJaar(dm, btw);
        return true;
    } catch (const std::exception& e) {
        rec.BijwerkenNodig = true;
        fouten << QStringLiteral("BijwerkenBTW (") + rec.BerichtGUID + QStringLiteral("):") + FoutTekst(e);
        return false;
    }
}

// ---- tasks that wait for the assessments ----

bool PlanningWachtOpAanslag(int periode, int belastingJaar, TDatumTijd verzonden, TWachtOpAanslagPlanning& uit)
{
    const QDate d = AlsDatum(verzonden);
    uit = TWachtOpAanslagPlanning();
    if (periode == 40 || periode == 41) {
        uit.Taak800 = MaakDatumTekst(d.day(), d.month(), d.year() + 3);
        // A return sent in January to March of the year right after the tax year gets 1 July: tax
        // year 2023, sent on 15 February 2024, gives 1 July 2024.
        if (d.month() < 4 && d.year() == belastingJaar + 1) {
            uit.Taak700 = MaakDatumTijd(d.year(), 7, 1);
        } else {
            int maand = d.month() + 3, jaar = d.year();
            if (maand > 12)
                maand -= 12, ++jaar;
            // Three months on, with the day held within the target month: 30 November 2023 becomes
            // February 2024, and day 30 is cut to 29.
            uit.Taak700 = MaakDatumTijd(jaar, maand, qMin(d.day(), QDate(jaar, maand, 1).daysInMonth()));
        }
        return true;
    }
    if (periode == 99) {
        // From 1 March this gives 12 April. Taak800 stays empty, which tells the caller not to
        // plan that task.
        uit.Taak700 = VanDatum(d.addDays(42));
        return true;
    }
    return false;
}

QString FiscaalNummerMetToevoeging(const QString& nummer, int belastingMiddel, int subNummer, bool normaliseer)
{
    if (belastingMiddel == 0 && nummer.size() == 6)
        return nummer;
    const QString twee = TweeCijfers(subNummer);
    QString toevoeging;
    // Kind 3 with sub-number 2 turns "123456789" into "123456789B02", or "1234 56 789B02" when
    // normaliseer is false. Kind 4 gets a V without digits and kind 1 no suffix.
    if ((belastingMiddel == 0 && subNummer > 0) || belastingMiddel == 2)
        toevoeging = QStringLiteral("L") + twee;
    else if (belastingMiddel == 3 || belastingMiddel == 5 || belastingMiddel == 9)
        toevoeging = QStringLiteral("B") + twee;
    else if (belastingMiddel == 4)
        toevoeging = QStringLiteral("V");
    const QString n = NormaliseerBSN(nummer);
    const QString deel = normaliseer ? n : n.left(4) + QLatin1Char(' ') + n.mid(4, 2) + QLatin1Char(' ') + n.mid(6, 3);
    return deel + toevoeging;
}

// A failure ends up only in fouten: rec is const here, so no retry mark can be set on it.
void MaakTaakWachtopVoorlAansl(TTavDataModule& dm, qint32 aangifteID, const TVerzendStatusRec& rec,
                               QStringList& fouten)
{
    try {
        if (!OntvangtEKA(dm, FiscaalNummerMetToevoeging(rec.FiNummer, rec.BelastingMiddel, rec.SubNummer, true)))
            return;
        const TDatumTijd verzonden = IsNulDatumTijd(rec.DatumVerzonden) ? Nu() : rec.DatumVerzonden;
        TWachtOpAanslagPlanning plan;
        if (!PlanningWachtOpAanslag(rec.Periode, rec.Jaar, verzonden, plan))
            return;
        qint32 gebruiker = 0;
        if (rec.Periode == 99) {
            TTavTaakRec t700;
            // The owner is settled before inWorkflow stores anything, because that overwrites the
            // very task read here. For period 99 a task 700 already in the workflow keeps its
            // owner.
            if (GetTaak(dm, aangifteID, 700, t700) && t700.InWorkFlow)
                gebruiker = t700.ToegewezenAanID;
            else
                gebruiker = BepaalBehandelaar(dm, aangifteID, 300);
        } else {
            gebruiker = BepaalBehandelaar(dm, aangifteID, 700);
        }
        // Reuses an existing task with this code and renews its date and owner, so planning again
        // adds no second task.
        const auto inWorkflow = [&](qint32 code, const QString& datum) {
            TTavTaakRec t;
            if (!GetTaak(dm, aangifteID, code, t)) {
                t = TTavTaakRec();
                t.Nieuw = true;
                t.AangifteID = aangifteID;
                t.TaakCode = code;
            }
            t.InWorkFlow = true;
            t.PlanningsDatum = datum;
            t.ToegewezenAanID = gebruiker;
            BergTaak(dm, t);
        };
        inWorkflow(700, DatumNaarTekst(plan.Taak700));
        AddStatusregel(dm, aangifteID, 7000, Vandaag(), gebruiker, QString());
        if (!plan.Taak800.isEmpty())
            inWorkflow(800, plan.Taak800);
    } catch (const std::exception& e) {
        fouten << QStringLiteral("MaakTaakWachtopVoorlAansl (") + rec.BerichtGUID + QStringLiteral("): ") + FoutTekst(e);
    }
}
