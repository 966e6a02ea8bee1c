/*
 * Repairs stored data on clients, assessments, tax returns and their status lines, partly with
 * bulk updates and partly record by record. VoerOnderhoudUit runs a fixed series of repairs, some
 * of them defined elsewhere; the repair of assessment dates, the one for provisional assessments
 * and the copying of amounts are called separately. Repairs that work per record first read the
 * rows or IDs into memory and let go of the reading query before they write. Several of them catch
 * ETavFout themselves and show it, so their caller simply continues.
 */
#include "database/reparaties.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/verzendinfo.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/onderhoud.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/idstringlist.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QDate>

#include <optional>
#include <vector>

namespace {

// The initializer_list does not own its elements. This works because kDatumKolommen is built at
// namespace scope, where the arrays behind the lists live as long as the program. The names go
// into the statements as they stand, so they must match the database.
struct TDatumKolommen {
    const char* tabel;
    std::initializer_list<const char*> kolommen;
};

// The date columns that old programs filled with the zero date.
const TDatumKolommen kDatumKolommen[] = {
    {"TavKlanten", {"DatumKlantTot", "DatumKlantSinds", "VolMachtOntvangen"}},
    {"TavPersonen", {"GeboorteDatum", "DatumOverlijden"}},
    {"TavUitSchatVelden",
     {"BeginBoekJaar", "EindeBoekJaar", "UitstelTot", "UitstelVerzonden", "SchattingVerzonden", "AangifteVerzonden",
      "DatumOntvangst", "AangiBijKlant", "TerugkopUit", "GegsOntvKlant", "TerugKopSchat", "BezwaarIn", "BeroepIn",
      "InCassatie", "VaVtVerzondenOpVol", "VaVtVerzondenOpNu"}},
    {"TavEkaStatus", {"DatumBESANN"}},
    {"TavEKA", {"Dagtekening", "DatumInvoer"}},
    {"TavKantorenJaren", {"UitstelXMLDatum", "AanPostenXMLDatum", "IbSO_XMLDatum", "VpbSchat_XMLDatum"}},
    {"TavCertificaten", {"ValidFrom", "ValidTo"}},
    {"TavRvxDispMode", {"DatumMutatie"}},
    {"TavVerzendInfo", {"DatumGemaakt", "DatumAkkoord", "DatumVerzonden", "DatumBevestigd"}},
    {"TavOntvangstInfo", {"Datum"}},
    {"TavBtwJaar", {"LaatsteBTWdatum", "LaatsteICPdatum"}},
    {"TavTaken", {"PlanningsDatum"}},
    {"TavOpvraag", {"GegKlantGevr", "GegKlantOntv", "DatumDeadline"}},
    {"TavNotitie", {"DatumDeadline"}},
    {"TavAantekening", {"DatumDeadline"}},
};

// The zero date (30-12-1899) in the dialect's own literal: any moment of that
// day, however the engine stores the time part.
QString MomentLiteral(TDatumTijd moment)
{
    // TDatumTijd counts days from 30-12-1899, so 0 becomes '1899-12-30 00:00:00' and 1 the start
    // of the next day. Year first and fixed widths make the text sort in order of time, which
    // matters where an engine compares dates as text.
    const QString tekst = DatumTijdNaarQDateTime(moment).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (HuidigeProviderSoort() == providersoort::PostgreSQL)
        return QStringLiteral(" CAST('") + tekst + QStringLiteral("' AS TIMESTAMP) ");
    return QStringLiteral(" '") + tekst + QStringLiteral("' ");
}

QString IsNulDatum(const QString& kolom)
{
    // From the start of the day up to but not including the next, so 1899-12-30 13:45 is also a
    // zero date. A NULL fails both comparisons and is left alone.
    return MaakAndConditie({kolom + QStringLiteral(" >= ") + MomentLiteral(0),
                            kolom + QStringLiteral(" < ") + MomentLiteral(1)});
}

// An equality that also holds for 0 (the builders leave a 0 out).
QString Is(const QString& veld, qint64 n)
{
    // Gives for example "(Periode = 0)", where MaakIntGelijk would drop the condition and let
    // every period through.
    return QLatin1Char('(') + veld + QStringLiteral(" = ") + QString::number(n) + QLatin1Char(')');
}

// Assessments with these codes belong to the client record of the person, those with the codes in
// the next list to that of the company. Codes in neither list are not moved.
const QList<qint64> kInkomstenSoorten = {110, 125, 140, 150, 170, 180, 190};
const QList<qint64> kBedrijfSoorten = {200, 210, 300, 310, 400};

}  // namespace

void RepareerDatumTijd(TTavDataModule& dm)
{
    // The try surrounds both loops, so the first column that raises an error ends the repair for
    // the columns after it. Columns already done keep their result.
    try {
        for (const TDatumKolommen& t : kDatumKolommen)
            for (const char* kolom : t.kolommen) {
                const QString k = QLatin1String(kolom);
                // One statement per column. Once the zero dates are NULL they no longer match, so
                // a second run changes nothing.
                dm.ExecSQLAantal(QStringLiteral(" UPDATE ") + QLatin1String(t.tabel) + QStringLiteral(" SET ") + k +
                                 QStringLiteral(" = NULL ") + MaakWhere(IsNulDatum(k)));
            }
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in RepareerDatumTijd:\r\n") + e.Melding());
    }
}

void WisselID(TTavDataModule& dm, qint32 oudeKlant, qint32 nieuweKlant, const QString& tabel, const QString& conditie)
{
    // Comes before the tests on 0, so two equal IDs, even both 0, are simply nothing to do.
    if (oudeKlant == nieuweKlant)
        return;
    // An old ID of 0 must be refused: the builder would leave it out of the condition and the
    // update would then move the rows of all clients that meet the rest.
    if (oudeKlant == 0)
        throw ETavFout(QStringLiteral("WisselID: OldKlantID = 0"));
    if (nieuweKlant == 0)
        throw ETavFout(QStringLiteral("WisselID: NewKlantID = 0"));
    const QString sql = QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET KlantID = ") +
                        QString::number(nieuweKlant) +
                        MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), oudeKlant), conditie}));
    // An answer of -1 means the statement failed. That is shown, not thrown, so a caller with more
    // tables to do goes on with the next one.
    if (VoerSQLuitAantal(sql) == -1)
        FoutMelding(QStringLiteral("Fout in WisselID bij aanpassen ") + tabel + QStringLiteral("\r\n") + dm.LaatsteFout() +
                    QStringLiteral("\r\n") + sql);
}

void RepareerEKAenAanslagenklantID(TTavDataModule& dm)
{
    try {
        // A piece of FROM clause, joined below to the one for persons. Empty numbers are kept out
        // because '' equals '', which would pair every company without a number with every person
        // without one.
        const QString b = MaakJoin(
            QStringLiteral("TavBedrijven"), joinsoort::Inner, QStringLiteral("TavKlanten as BKLANT "),
            MaakAndConditie({QStringLiteral("TavBedrijven.KlantID = BKLANT.ID"),
                             QStringLiteral(" not (TavBedrijven.FiNummer IS NULL)"),
                             QStringLiteral(" not (TavBedrijven.FiNummer='')"), MaakIntGelijk(QStringLiteral("BKLANT.Flag"), 1)}));
        const QString p = MaakJoin(
            QStringLiteral("TavPersonen"), joinsoort::Inner, QStringLiteral("TavKlanten as PKLANT "),
            MaakAndConditie({QStringLiteral("TavPersonen.KlantID = PKLANT.ID"),
                             QStringLiteral(" not (TavPersonen.SoFiNummer IS NULL)"),
                             QStringLiteral(" not (TavPersonen.SoFiNummer='')"), MaakIntGelijk(QStringLiteral("PKLANT.Flag"), 1)}));
        // Holds the person's client ID first and the company's second, the order in which the loop
        // below unpacks them. All pairs are read before the first update, so the updates do not
        // run while the query is still open.
        std::vector<std::pair<qint32, qint32>> paren;
        {
            // A pair is a person and a company with the same tax number, both under a client with
            // Flag 1.
            TTavDataSet q(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT TavPersonen.KlantID AS PersID, TavBedrijven.KlantID AS BedrID  \r\n FROM ") +
                              MaakJoin(b, joinsoort::Inner, p, QStringLiteral("TavPersonen.SoFiNummer = TavBedrijven.FiNummer")));
            for (; !q.Eof(); q.Next())
                paren.emplace_back(rijhulp::Int(q, QStringLiteral("PersID")), rijhulp::Int(q, QStringLiteral("BedrID")));
        }
        const QString aanslagen = QStringLiteral("TavAanslagen");
        const QString eka = QStringLiteral("TavEKA");
        const QString ekaStatus = QStringLiteral("TavEkaStatus");
        const QString soort = QStringLiteral("BelastingSoort");
        // Six steps per pair, one for each wissel call in the loop: 10 pairs make 60 steps. Adding
        // or removing a call means changing this number too.
        voortgang::TBereik bereik(QStringLiteral("Omzetten EKA's en aanslagen naar bedrijf of persoon"),
                                  static_cast<int>(6 * paren.size()));
        // Counts a step even when WisselID had nothing to move, such as a person and company under
        // the same client, so the progress still reaches its end.
        const auto wissel = [&dm](qint32 van, qint32 naar, const QString& tabel, const QString& conditie) {
            WisselID(dm, van, naar, tabel, conditie);
            voortgang::Stap();
        };
        for (const auto& [persoon, bedrijf] : paren) {
            // Each table is handled in both directions: first what stands under the company but
            // belongs to the person, then the reverse. The code lists of a table do not overlap,
            // so the second call cannot move back what the first one moved.
            wissel(bedrijf, persoon, aanslagen, MaakInConditieInts(soort, kInkomstenSoorten));
            wissel(persoon, bedrijf, aanslagen, MaakInConditieInts(soort, kBedrijfSoorten));
            // TavEKA and TavEkaStatus use other values for BelastingSoort than TavAanslagen: 1
            // goes to the person, 2 to 5 go to the company.
            wissel(bedrijf, persoon, eka, MaakIntGelijk(soort, 1));
            wissel(persoon, bedrijf, eka, MaakInConditieInts(soort, {2, 3, 4, 5}));
            wissel(bedrijf, persoon, ekaStatus, MaakIntGelijk(soort, 1));
            wissel(persoon, bedrijf, ekaStatus, MaakInConditieInts(soort, {2, 3, 4, 5}));
        }
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in RepareerEKAenAanslagenklantID: \r\n") + e.Melding());
    }
}

void RepareerDatumInAanslagen(TTavDataModule& dm)
{
    try {
        struct TRij {
            qint64 id;
            qint32 klantID, jaar, soort, ekaID;
            TDatumTijd datum;
        };
        // The rows are copied first, so the reading query is gone before the lookups per row and
        // the updates start.
        std::vector<TRij> rijen;
        {
            // Selects a missing date as well as one up to and including 01-01-1900.
            TTavDataSet q(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT *\r\n FROM TavAanslagen") +
                              MaakWhere(MaakOrConditie({MaakDatumTotEnMet(QStringLiteral("Datum"), QStringLiteral("01011900")),
                                                        QStringLiteral("(Datum IS NULL)")})));
            for (; !q.Eof(); q.Next())
                rijen.push_back({GetIntVeld(q, QStringLiteral("ID")), rijhulp::Int(q, QStringLiteral("KlantID")),
                                 rijhulp::Int(q, QStringLiteral("Jaar")), rijhulp::Int(q, QStringLiteral("BelastingSoort")),
                                 rijhulp::Int(q, QStringLiteral("EkaID")), rijhulp::DatumTijd(q, QStringLiteral("Datum"))});
        }
        if (rijen.empty())
            return;
        // An optional, so that the first progress range can be ended with reset() before the
        // second one starts.
        std::optional<voortgang::TBereik> bereik;
        bereik.emplace(QStringLiteral("Ophalen aanslagrecords"), static_cast<int>(rijen.size()));
        TIDstringlist lijst;
        for (const TRij& r : rijen) {
            // The sources are tried in order of preference, and a later one only counts while d is
            // still below 1.0: the linked EKA record, the send information, the date the return
            // was sent and finally 1 January of the year.
            TDatumTijd d = r.datum;
            if (r.ekaID != 0) {
                TTavDataSet eka(cursorsoort::Vooruit, QStringLiteral(" SELECT Dagtekening, DatumInvoer\r\n FROM TavEKA") +
                                                          MaakWhere(MaakIntGelijk(QStringLiteral("ID"), r.ekaID)));
                if (!eka.Eof()) {
                    const TDatumTijd dagtekening = rijhulp::DatumTijd(eka, QStringLiteral("Dagtekening"));
                    const TDatumTijd invoer = rijhulp::DatumTijd(eka, QStringLiteral("DatumInvoer"));
                    // Dagtekening goes before DatumInvoer. Values up to 1.0, which is 31-12-1899,
                    // count as not filled in.
                    if (dagtekening > 1.0)
                        d = dagtekening;
                    else if (invoer > 1.0)
                        d = invoer;
                }
            }
            const bool aangifteSoort = r.soort == 110 || r.soort == 180 || r.soort == 200;
            if (d < 1.0) {
                // Codes 110, 180 and 200 look for period 40, codes 125, 190 and 210 for period 99,
                // and other codes for period 0.
                int periode = 0;
                if (aangifteSoort)
                    periode = 40;
                else if (r.soort == 125 || r.soort == 190 || r.soort == 210)
                    periode = 99;
                // Middel 6 is looked up as 1, so both share the same send records.
                int middel = MiddelcodeNaarSoort(r.soort);
                if (middel == 6)
                    middel = 1;
                // Takes the latest DatumGemaakt among the send records with status 170. The
                // conditions use Is because period 0 is a real value here; left out, it would let
                // in dates of other periods.
                d = GetHoogsteDatum(dm, QStringLiteral("TavVerzendInfo"), QStringLiteral("DatumGemaakt"),
                                    MaakAndConditie({Is(QStringLiteral("KlantID"), r.klantID),
                                                     Is(QStringLiteral("Jaar"), r.jaar),
                                                     Is(QStringLiteral("Periode"), periode),
                                                     Is(QStringLiteral("VerzendStatus"), 170),
                                                     Is(QStringLiteral("BelastingMiddel"), middel)}));
            }
            // Only for the three codes that also use period 40; the others go straight to the last
            // resort.
            if (d < 1.0 && aangifteSoort)
                d = GetHoogsteDatum(dm, QStringLiteral("TavUitSchatVelden"), QStringLiteral("AangifteVerzonden"),
                                    MaakAndConditie({Is(QStringLiteral("KlantID"), r.klantID),
                                                     Is(QStringLiteral("Jaar"), r.jaar)}));
            // The year is held at 1950 or later: 2009 gives 01-01-2009, and a missing year 0 gives
            // 01-01-1950. After this step each row has a usable date.
            if (d < 1.0)
                d = QDateTimeNaarDatumTijd(QDateTime(QDate(std::max(r.jaar, 1950), 1, 1), QTime()));
            // The date travels as text next to its record ID and is turned back with
            // TekstNaarDatumTijd when it is written.
            lijst.AddID(DatumNaarTekst(d), static_cast<int32_t>(r.id));
            voortgang::Stap();
        }
        bereik.reset();
        bereik.emplace(QStringLiteral("Bijwerken datum in aanslagrecords"), lijst.Count());
        // Nothing has been written up to this point; all updates go through this one InTransactie
        // call.
        rijhulp::InTransactie(dm, [&] {
            for (int i = 0; i < lijst.Count(); ++i) {
                // A negative answer means failure. The throw stops at the first failed record, and
                // the catch below shows the reason.
                if (UpdateTabelDatumOpID(QStringLiteral("TavAanslagen"), QStringLiteral("Datum"),
                                         TekstNaarDatumTijd(lijst.Strings(i)), lijst.GetID(i)) < 0)
                    throw ETavFout(dm.LaatsteFout());
                voortgang::Stap();
            }
        });
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in TTavDataModule.RepareerDatumInAanslagen:") + e.Melding());
    }
}

void DoeRepareerTaakIsVoorlopigeAanslag(TTavDataModule& dm, qint32 aangifteID)
{
    try {
        TTavAangifteRec rec;
        // Tests the task code here too, so a direct call for a return whose current task is not
        // 700 changes nothing.
        if (!GetAangifteInfo(dm, aangifteID, rec) || rec.HuidigeTaakCode != 700)
            return;
        {
            // Clears the Flag of the current status line, but only if that line has task code 700
            // itself. This step and the next need the old HuidigeStatusID, so both must come
            // before it is replaced further down. The blocks end each editing query before the
            // next one opens.
            TTavAdoQuery regel(cursorsoort::Bewerkbaar);
            if (rec.HuidigeStatusID != 0 && SelectStatusregel(dm, regel, rec.HuidigeStatusID, true) &&
                rijhulp::Int(regel, QStringLiteral("TaakCode")) == 700) {
                regel.Edit();
                rijhulp::SchrijfRij(regel, [&] { regel.ZetVeld(QStringLiteral("Flag"), 0); });
            }
        }
        {
            // The task lets go of its status line only when it points to the one handled above; a
            // link to another line stays.
            TTavAdoQuery taak(cursorsoort::Bewerkbaar);
            if (SelectTaak(dm, taak, aangifteID, 700) && rec.HuidigeStatusID != 0 &&
                rijhulp::Int(taak, QStringLiteral("StatusID")) == rec.HuidigeStatusID) {
                taak.Edit();
                rijhulp::SchrijfRij(taak, [&] { dm.ZetIntVeld(taak, QStringLiteral("StatusID"), 0); });
            }
        }
        rec.HuidigeStatusID = GetLaatsteStatusregelID(dm, aangifteID);
        // Task code 100 is the fallback when no status line is left or the line found cannot be
        // selected. Otherwise the code of that line takes its place.
        rec.HuidigeTaakCode = 100;
        if (rec.HuidigeStatusID != 0) {
            TTavAdoQuery regel(cursorsoort::Vooruit);
            if (SelectStatusregel(dm, regel, rec.HuidigeStatusID, true))
                rec.HuidigeTaakCode = rijhulp::Int(regel, QStringLiteral("TaakCode"));
        }
        // Saved last, when status ID and task code fit together again.
        BergAangifteInfo(dm, rec);
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("DoeRepareerTaakIsVoorlopigeAanslag: ") + e.Melding());
    }
}

void RepareerTaakIsVoorlopigeAanslag(TTavDataModule& dm)
{
    // For anyone else this returns without a message.
    if (!IsSysteemBeheerder(dm))
        return;
    try {
        QString rapport;
        // Clears send dates before 1 January 2012 for the years from 2011 on. Media p, q and z are
        // left alone, and so are rows without a medium, because in SQL a comparison with NULL is
        // not true.
        const int n = VoerSQLuitAantal(
            QStringLiteral(" UPDATE TavUitSchatVelden SET AangifteVerzonden = NULL ") +
            MaakWhere(MaakAndConditie({QStringLiteral("Jaar >= 2011 "),
                                       MaakDatumKleiner(QStringLiteral("AangifteVerzonden"),
                                                        QDateTimeNaarDatumTijd(QDateTime(QDate(2012, 1, 1), QTime()))),
                                       QStringLiteral("AangifteMedium <> 'p'"), QStringLiteral("AangifteMedium <> 'q'"),
                                       QStringLiteral("AangifteMedium <> 'z'")})));
        // A failed statement gives -1, so only real changes reach the report.
        if (n > 0)
            rapport = QString::number(n) + QStringLiteral(" datums aangepast");
        QList<qint32> ids;
        {
            // Has to come after the update above: it looks for returns with an empty
            // AangifteVerzonden, including those just cleared. It takes returns for 2011 with
            // current task code 700.
            TTavDataSet q(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT TavAangifte.ID\r\n FROM ") +
                              MaakJoin(QStringLiteral("TavAangifte"), joinsoort::Inner, QStringLiteral("TavUitSchatVelden"),
                                       QStringLiteral("TavAangifte.KlantID = TavUitSchatVelden.KlantID AND "
                                                      "TavAangifte.Jaar = TavUitSchatVelden.Jaar")) +
                              MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("TavAangifte.Jaar"), 2011),
                                                         MaakInConditieInts(QStringLiteral("TavAangifte.BelastingMiddel"), {1, 4}),
                                                         MaakInConditieInts(QStringLiteral("TavAangifte.Periode"), {40, 41}),
                                                         MaakIntGelijk(QStringLiteral("TavAangifte.HuidigeTaakCode"), 700),
                                                         QStringLiteral("TavUitSchatVelden.AangifteVerzonden IS NULL ")})));
            for (; !q.Eof(); q.Next())
                ids << rijhulp::Int(q, QStringLiteral("ID"));
        }
        if (!ids.isEmpty()) {
            voortgang::TBereik bereik(QStringLiteral("Reparatie ivm voorlopige aanslag.."), static_cast<int>(ids.size()));
            rapport += QStringLiteral("\r\n") + QString::number(ids.size()) + QStringLiteral(" aangifterecords aangepast");
            for (const qint32 id : ids) {
                // Catches its own ETavFout, so one return that fails does not hold up the rest.
                DoeRepareerTaakIsVoorlopigeAanslag(dm, id);
                voortgang::Stap();
            }
        }
        // Without any change there is no message at all.
        if (!rapport.isEmpty())
            ToonMelding(QStringLiteral("Uitgevoerde reparaties: \r\n") + rapport, TMsgDlgType::mtInformation, mb::OK, 0);
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("RepareerTaakIsVoorlopigeAanslag: \r\n") + e.Melding());
    }
}

void KopieerAanslagBedragenExt(TTavDataModule& dm)
{
    // Fills only empty Ext fields, so a value already there is never overwritten and a second run
    // finds nothing to do. An amount of 0 is copied too, since only NULL counts as missing.
    dm.ExecSQL(QStringLiteral(" UPDATE TavAanslagen SET BelastbaarBedragExt = BelastbaarBedrag") +
                   MaakWhere(MaakAndConditie({QStringLiteral("BelastbaarBedragExt IS NULL "),
                                              QStringLiteral("BelastbaarBedrag IS NOT NULL ")})),
               true);
    dm.ExecSQL(QStringLiteral(" UPDATE TavAanslagen SET BelastingExt = Belasting") +
                   MaakWhere(MaakAndConditie({QStringLiteral("BelastingExt IS NULL "), QStringLiteral("Belasting IS NOT NULL ")})),
               true);
}

void VoerOnderhoudUit(TTavDataModule& dm)
{
    // Each step starts after the one before has returned. An exception that a step lets through
    // ends the series, and the steps after it are then not run.
    repareerAanslagen(dm);
    RepareerDatumTijd(dm);
    RepareerVenOfBedr(dm);
    RepareerEKAenAanslagenklantID(dm);
    RepareerJaarinVerzendINfo(dm);
    ZetPeriodeVoorlopigeAangifte(dm);
    VulKlantIDVerzendInfo(dm);
}
