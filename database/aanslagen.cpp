// Assessments, electronic assessment copies, pre-fill status and VAT years.
#include "database/aanslagen.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/klanten.h"
#include "database/reparaties.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"

#include <cmath>
#include <limits>

namespace {

const QString kAanslagen = QStringLiteral("TavAanslagen");
const QString kEKA = QStringLiteral("TavEKA");
const QString kSBAstatus = QStringLiteral("TavSBAstatus");
const QString kBtwJaar = QStringLiteral("TavBtwJaar");

using rijhulp::Bool;
using rijhulp::Datum;
using rijhulp::Int;
using rijhulp::Tekst;

TDatumTijd Nu() { return QDateTimeNaarDatumTijd(QDateTime::currentDateTime()); }

// Ten-thousandths as the decimal text a money column takes ("-1234.5650").
QString GeldTekst(qint64 tienduizendsten)
{
    const bool negatief = tienduizendsten < 0;
    // The minus is taken in unsigned arithmetic, because the lowest qint64 has no positive
    // counterpart and negating it would overflow.
    const quint64 a = negatief ? 0 - static_cast<quint64>(tienduizendsten) : static_cast<quint64>(tienduizendsten);
    // The remainder is padded to four digits: 30005 gives 3 and 5 and must become "3.0005", not
    // "3.5".
    return (negatief ? QStringLiteral("-") : QString()) + QString::number(a / 10000) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
}

long double UitTienduizendsten(qint64 n) { return static_cast<long double>(n) / 10000.0L; }

// Writes one amount pair: the whole-euro column and the money column.
void ZetBedrag(TTavAdoQuery& query, const QString& heelVeld, const QString& geldVeld, qint32 heel, long double ext)
{
    // An exact amount of zero counts as not filled in, and the whole-euro amount then feeds both
    // columns: heel 250 with ext 0 stores 250 and "250.0000".
    if (std::fabs(static_cast<double>(ext)) < 0.00000001) {
        query.ZetVeld(heelVeld, heel);
        query.ZetVeld(geldVeld, GeldTekst(static_cast<qint64>(heel) * 10000));
        return;
    }
    // The whole-euro column is set only when the rounded amount fits a qint32; beyond that it is
    // left alone and only the money column gets the amount. Within the range 1234.5 stores 1234,
    // by rounding half to even, next to "1234.5000".
    if (ext > -2147483647.0L && ext < 2147483647.0L)
        query.ZetVeld(heelVeld, static_cast<qint32>(RondHalfEven(ext, 0)));
    query.ZetVeld(geldVeld, GeldTekst(RondHalfEven(ext, 4)));
}

// A money column that is NULL falls back to the whole-euro amount the caller has already read. A
// stored 0 is not NULL and stays 0.
long double LeesBedrag(const TTavDataSetBasis& data, const char* geldVeld, qint32 heel)
{
    const QVariant w = data.Waarde(QLatin1String(geldVeld));
    return w.isNull() ? static_cast<long double>(heel) : UitTienduizendsten(GeldVeldTienduizendsten(w));
}

// Capitals, digits and letters A-Z only.
QString NormaliseerAanslagnummer(const QString& nummer)
{
    // Everything but letters and digits falls away, so "12.34 h.5" becomes "1234H5" and different
    // ways of writing one number are stored alike.
    QString uit;
    for (const QChar c : nummer.toUpper())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            uit += c;
    return uit;
}

}  // namespace

// ---- exact amounts ----

qint64 RondHalfEven(long double waarde, int decimalen)
{
    // The answer is an integer in units of the last decimal kept: 1234.565 with 4 decimals gives
    // 12345650. The caller must keep the scaled amount within the range of qint64, as no check is
    // made here.
    long double schaal = 1;
    for (int i = 0; i < decimalen; ++i)
        schaal *= 10;
    const long double s = waarde * schaal;
    const long double onder = std::floor(s);
    // An exact half is recognised with a small margin, since a decimal fraction such as 1.00005
    // has no exact binary form. A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and
    // -2.5 has floor -3, which is odd, so it gives -2.
    if (std::fabs(s - onder - 0.5L) < 1e-6L) {
        const bool oneven = std::fmod(onder, 2.0L) != 0;
        return static_cast<qint64>(onder) + (oneven ? 1 : 0);
    }
    // llround would send halves away from zero, but those have been dealt with above; here it just
    // picks the nearest integer.
    return static_cast<qint64>(std::llround(s));
}

// Gives a money column as an integer number of ten-thousandths. NULL gives 0, so a caller that
// must tell NULL from zero, like LeesBedrag, tests for it first.
qint64 GeldVeldTienduizendsten(const QVariant& waarde)
{
    if (waarde.isNull())
        return 0;
    if (waarde.typeId() == QMetaType::QString) {
        // An exact decimal text: parsed digit by digit, not through a double.
        const QString t = waarde.toString().trimmed();
        const bool negatief = t.startsWith(QLatin1Char('-'));
        // The sign is set aside and applied at the end. In "-0.5" the part before the point is -0,
        // which parses to 0 and would lose the minus; now 0 and 5000 give 5000 and then -5000.
        const QString zonderTeken = negatief || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
        const qsizetype punt = zonderTeken.indexOf(QLatin1Char('.'));
        bool ok = true;
        const qint64 heel = (punt < 0 ? zonderTeken : zonderTeken.left(punt)).toLongLong(&ok);
        // Texts this digit parser cannot take go to the conversion at the bottom. "1.5E3" has a
        // readable 1 before the point but means 1500, so it must come out as 15000000; ".5" has no
        // digits before the point and goes the same way.
        if (ok && !zonderTeken.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            QString fractie = punt < 0 ? QString() : zonderTeken.mid(punt + 1);
            qint64 n = heel * 10000;
            if (fractie.size() > 4) {
                // More decimals than the column keeps: round as stored.
                return RondHalfEven(waarde.toString().toDouble(), 4);
            }
            // Padding on the right gives the digits their place value: "12.5" becomes 120000 plus
            // 5000, so 125000. Without it the 5 would count as five ten-thousandths.
            fractie = fractie.leftJustified(4, QLatin1Char('0'));
            n += fractie.toLongLong();
            return negatief ? -n : n;
        }
    }
    return RondHalfEven(static_cast<long double>(waarde.toDouble()), 4);
}

// ---- assessments ----

bool SelectAanslag(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookVerwijderd)
{
    if (!dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kAanslagen, query))
        return false;
    // Flag 0 marks a removed assessment, while a NULL Flag counts as present, in line with
    // LeesAanslagRec. When the answer is false for a removed row, the query still stands on it.
    return ookVerwijderd || query.IsNull(QStringLiteral("Flag")) || Int(query, "Flag") != 0;
}

bool AanslagBestaat(TTavDataModule& dm, qint32 id, bool ookVerwijderd)
{
    if (id == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectAanslag(dm, query, id, ookVerwijderd);
}

// Finds the assessment of one client, year, kind and code that is not removed. With several
// candidates the latest Datum wins and, on the same date, the highest ID, because only the first
// row of the result is used.
bool SelectAanslagVanSoort(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, qint32 jaar, qint32 belastingSoort,
                           const QString& aanslagCode)
{
    // A query that already stands on a matching row with Flag 1 is used as it is, without going to
    // the database. Its values are then as old as that earlier read.
    if (query.Active() && !query.Eof() && query.HeeftVeld(QStringLiteral("AanslagCode")) &&
        Int(query, "KlantID") == klantID && Int(query, "Jaar") == jaar && Int(query, "BelastingSoort") == belastingSoort &&
        Tekst(query, "AanslagCode").compare(aanslagCode, Qt::CaseInsensitive) == 0 && Int(query, "Flag") == 1)
        return true;
    query.Close();
    query.ZetTabel(kAanslagen);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavAanslagen") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                             MaakIntGelijk(QStringLiteral("BelastingSoort"), belastingSoort),
                                             MaakStrGelijk(QStringLiteral("AanslagCode"), aanslagCode, true),
                                             QStringLiteral("(Flag IS NULL OR Flag = 1)")})) +
                  MaakOrderBy(QStringLiteral("Datum DESC, ID DESC")));
    return !query.Eof();
}

// Stricter than SelectAanslagVanSoort: only Flag 1 counts here, so a row whose Flag is NULL is not
// found. EkaID 0 stands for no copy; searching on it could bring up an assessment that has none.
bool SelectAanslagOpEkaID(TTavDataModule&, TTavAdoQuery& query, qint32 ekaID)
{
    if (ekaID == 0)
        return false;
    query.Close();
    query.ZetTabel(kAanslagen);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavAanslagen") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("EkaID"), ekaID), QStringLiteral("(Flag = 1)")})) +
                  MaakOrderBy(QStringLiteral("ID")));
    return !query.Eof();
}

// Gives 0 for ID 0 and for a row that cannot be read, so 0 does not tell whether the assessment
// exists.
qint32 GetEkaIDvanAanslag(TTavDataModule& dm, qint32 id)
{
    qint64 eka = 0;
    if (id == 0 || !dm.GetVeldOpID(kAanslagen, QStringLiteral("EkaID"), eka, id))
        return 0;
    return static_cast<qint32>(eka);
}

// Fills rec from the row the query stands on. Reading is not always without effect: a row with a
// NULL Flag is handed to ZetBerekendeAanslag2003Om, which may change and save rows.
void LeesAanslagRec(TTavDataModule& dm, const TTavAdoQuery& query, TAanslagRec& rec)
{
    rec.Nieuw = false;
    rec.ID = Int(query, "ID");
    rec.KlantID = Int(query, "KlantID");
    rec.EkaID = Int(query, "EkaID");
    rec.AangifteID = Int(query, "AangifteID");
    rec.Jaar = Int(query, "Jaar");
    rec.BelastingSoort = Int(query, "BelastingSoort");
    rec.AanslagCode = Tekst(query, "AanslagCode");
    rec.Omschrijving = Tekst(query, "Omschrijving");
    rec.BelastbaarBedrag = Int(query, "BelastbaarBedrag");
    rec.Belasting = Int(query, "Belasting");
    rec.Datum = Datum(query, "Datum");
    rec.Aanslagnummer = Tekst(query, "Aanslagnummer");
    rec.Belastbaar2 = Int(query, "Belastbaar2");
    rec.Belasting2 = Int(query, "Belasting2");
    rec.Belastbaar3 = Int(query, "Belastbaar3");
    rec.Belasting3 = Int(query, "Belasting3");
    rec.HeffingsKortingen = Int(query, "HeffingsKortingen");
    rec.HeffingsRente = Int(query, "HeffingsRente");
    rec.Tariefaanpassing = Int(query, "Tariefaanpassing");
    rec.AftrekEldersBlst = Int(query, "AftrekEldersBlst");
    rec.Boetes = Int(query, "Boetes");
    rec.Betaald = Int(query, "Betaald");
    rec.WijktAf = Int(query, "WijktAf");
    rec.Toelichting = Tekst(query, "Toelichting");
    // Must follow the whole-euro fields above, which serve as fallback when the money columns are
    // NULL.
    rec.BelastbaarBedragExt = LeesBedrag(query, "BelastbaarBedragExt", rec.BelastbaarBedrag);
    rec.BelastingExt = LeesBedrag(query, "BelastingExt", rec.Belasting);
    // A NULL Flag is read as active. If the conversion applies, BergAanslag stores Flag 1 in the
    // row, so it is not converted again at the next reading.
    if (query.IsNull(QStringLiteral("Flag"))) {
        rec.Flag = 1;
        ZetBerekendeAanslag2003Om(dm, rec);
    } else {
        rec.Flag = Int(query, "Flag");
    }
}

// Removed assessments are returned too, so a caller that wants only active ones has to look at
// rec.Flag.
bool GetAanslag(TTavDataModule& dm, qint32 id, TAanslagRec& rec)
{
    TTavAdoQuery query(cursorsoort::Statisch);
    if (!SelectAanslag(dm, query, id, true))
        return false;
    LeesAanslagRec(dm, query, rec);
    return true;
}

bool GetAanslagOpEkaID(TTavDataModule& dm, qint32 ekaID, TAanslagRec& rec)
{
    TTavAdoQuery query(cursorsoort::Statisch);
    if (!SelectAanslagOpEkaID(dm, query, ekaID))
        return false;
    LeesAanslagRec(dm, query, rec);
    return true;
}

bool GetAanslagVanSoort(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 belastingSoort,
                        const QString& aanslagCode, TAanslagRec& rec)
{
    TTavAdoQuery query(cursorsoort::Statisch);
    if (!SelectAanslagVanSoort(dm, query, klantID, jaar, belastingSoort, aanslagCode))
        return false;
    LeesAanslagRec(dm, query, rec);
    return true;
}

// rec is emptied first, so after the answer false it holds defaults. GetAanslagVanSoort called
// directly would leave the old contents in place.
bool GetBerekendeAanslag(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 belastingSoort, TAanslagRec& rec)
{
    rec = TAanslagRec();
    return GetAanslagVanSoort(dm, klantID, jaar, belastingSoort, QStringLiteral("CALC"), rec);
}

// Inserts or updates by rec.ID; an ID that is not found leads to a new row, and rec.ID then takes
// the ID of that row. A tax kind up to 99 is refused before anything is opened.
void BergAanslag(TTavDataModule& dm, TAanslagRec& rec)
{
    if (rec.BelastingSoort <= 99)
        throw ETavFout(QStringLiteral("BergAanslag: belastingsoort niet opgegeven"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // Removed rows are searched as well, so that saving such a record updates its row and does not
    // add a second one.
    rec.Nieuw = !SelectAanslag(dm, query, rec.ID, true);
    BereidRijVoor(dm, rec.Nieuw, query, kAanslagen);
    rijhulp::SchrijfRij(query, [&] {
        dm.ZetIntVeld(query, QStringLiteral("KlantID"), rec.KlantID);
        dm.ZetIntVeld(query, QStringLiteral("EkaID"), rec.EkaID);
        query.ZetVeld(QStringLiteral("Datum"), DatumTijdNaarQDateTime(rec.Datum));
        query.ZetVeld(QStringLiteral("Jaar"), rec.Jaar);
        query.ZetVeld(QStringLiteral("BelastingSoort"), rec.BelastingSoort);
        query.ZetVeld(QStringLiteral("AanslagCode"), rijhulp::NietNull(rec.AanslagCode));
        query.ZetVeld(QStringLiteral("Omschrijving"), rijhulp::NietNull(rec.Omschrijving));
        dm.ZetIntVeld(query, QStringLiteral("AangifteID"), rec.AangifteID);
        ZetBedrag(query, QStringLiteral("BelastbaarBedrag"), QStringLiteral("BelastbaarBedragExt"), rec.BelastbaarBedrag,
                  rec.BelastbaarBedragExt);
        ZetBedrag(query, QStringLiteral("Belasting"), QStringLiteral("BelastingExt"), rec.Belasting, rec.BelastingExt);
        // Only the stored number is normalised; rec.Aanslagnummer keeps the text as the caller
        // gave it.
        query.ZetVeld(QStringLiteral("Aanslagnummer"), rijhulp::NietNull(NormaliseerAanslagnummer(rec.Aanslagnummer)));
        const auto getal = [&](const char* veld, qint32 n) { query.ZetVeld(QLatin1String(veld), n); };
        getal("Belastbaar2", rec.Belastbaar2);
        getal("Belasting2", rec.Belasting2);
        getal("Belastbaar3", rec.Belastbaar3);
        getal("Belasting3", rec.Belasting3);
        getal("HeffingsKortingen", rec.HeffingsKortingen);
        getal("HeffingsRente", rec.HeffingsRente);
        getal("Tariefaanpassing", rec.Tariefaanpassing);
        getal("AftrekEldersBlst", rec.AftrekEldersBlst);
        getal("Boetes", rec.Boetes);
        getal("Betaald", rec.Betaald);
        // Removal takes two signs together: Flag 0 and the word DELETED as assessment number. A
        // record with Flag 0 and any other number is stored with Flag 1 and so becomes active.
        const bool verwijderd =
            rec.Flag == 0 && rec.Aanslagnummer.compare(QStringLiteral("DELETED"), Qt::CaseInsensitive) == 0;
        getal("Flag", verwijderd ? 0 : 1);
        getal("WijktAf", rec.WijktAf);
        query.ZetVeld(QStringLiteral("Toelichting"), rijhulp::NietNull(rec.Toelichting));
    });
    rec.Nieuw = false;
    rec.ID = Int(query, "ID");
}

// Applies only to the calculated assessment of kind 110 for 2003; every other record returns
// unchanged.
void ZetBerekendeAanslag2003Om(TTavDataModule& dm, TAanslagRec& rec)
{
    if (rec.BelastingSoort != 110 || rec.Jaar != 2003 ||
        rec.AanslagCode.compare(QStringLiteral("CALC"), Qt::CaseInsensitive) != 0)
        return;
    // Taking over the amounts, switching off their rows and saving the main row belong together: a
    // part whose row is switched off while the main row is not saved would be lost.
    rijhulp::InTransactie(dm, [&] {
        // The computed parts of 2003 that were kept in rows of their own move
        // into the main row; their rows are removed.
        const auto neemOver = [&](qint32 soort, qint32& belastbaar, qint32& belasting) {
            TTavAdoQuery query(cursorsoort::Bewerkbaar);
            // A missing part leaves the amounts already in rec as they are. A part that was taken
            // over has Flag 0 from then on, so this search no longer finds it.
            if (!SelectAanslagVanSoort(dm, query, rec.KlantID, rec.Jaar, soort, QStringLiteral("CALC")))
                return;
            // For kind 160 both references point to HeffingsKortingen, so there is one amount to
            // fill and it comes from Belasting, not from BelastbaarBedrag.
            if (&belastbaar != &belasting)
                belastbaar = Int(query, "BelastbaarBedrag");
            belasting = Int(query, "Belasting");
            query.Edit();
            rijhulp::SchrijfRij(query, [&] { query.ZetVeld(QStringLiteral("Flag"), 0); });
        };
        neemOver(120, rec.Belastbaar2, rec.Belasting2);
        neemOver(130, rec.Belastbaar3, rec.Belasting3);
        neemOver(160, rec.HeffingsKortingen, rec.HeffingsKortingen);
        // Comes last, when rec holds all the parts, and writes them in one go.
        BergAanslag(dm, rec);
    });
}

// Brings stored assessments in line with their copies, then corrects tax kinds and empty money
// columns. An error is shown and not passed on, and the remaining steps are skipped. No
// transaction is opened here, so steps already done stand unless the caller has one open.
void repareerAanslagen(TTavDataModule& dm)
{
    try {
        // The code and review state of an assessment follow its copy.
        TTavDataSet rijen(cursorsoort::Statisch,
                          QStringLiteral(" SELECT TavAanslagen.ID AS AanslagID, TavEKA.Aanslagsoort, TavEKA.Status\r\n FROM ") +
                              MaakJoin(kAanslagen, joinsoort::Inner, kEKA, QStringLiteral("TavAanslagen.EkaID = TavEKA.ID")) +
                              MaakWhere(QStringLiteral("(TavAanslagen.AanslagCode <> TavEKA.Aanslagsoort OR "
                                                       "TavAanslagen.WijktAf <> TavEKA.Status)")));
        // A NULL on either side of an SQL comparison does not count as a difference, so the set
        // holds the rows where a filled code or state really differs from the copy's.
        for (; !rijen.Eof(); rijen.Next()) {
            TTavAdoQuery query(cursorsoort::Bewerkbaar);
            // Removed assessments are followed too. A row that has gone since the set was opened
            // is passed over.
            if (!SelectAanslag(dm, query, Int(rijen, "AanslagID"), true))
                continue;
            query.Edit();
            rijhulp::SchrijfRij(query, [&] {
                query.ZetVeld(QStringLiteral("AanslagCode"), rijen.Waarde(QStringLiteral("Aanslagsoort")));
                query.ZetVeld(QStringLiteral("WijktAf"), rijen.Waarde(QStringLiteral("Status")));
            });
        }
        const auto voerUit = [&](const QString& sql) {
            // A negative count means that the statement failed. Turning it into an exception stops
            // the later updates and brings the database's message to the handler below.
            if (VoerSQLuitAantal(sql) < 0)
                throw ETavFout(dm.LaatsteFout());
        };
        // Kind 150 becomes 180 from 2006 on; 2005 keeps 150. The next statement does the same for
        // assessments whose copy has code ZO, whatever their year or kind. Both can be run again
        // without changing the outcome.
        voerUit(QStringLiteral(" UPDATE TavAanslagen SET BelastingSoort = 180 WHERE BelastingSoort = 150 AND Jaar >= 2006"));
        voerUit(QStringLiteral(" UPDATE TavAanslagen SET BelastingSoort = 180 WHERE EkaID IN "
                               "(SELECT ID FROM TavEKA WHERE BelastingCode = 'ZO')"));
        // The money columns still NULL take the integer amounts.
        KopieerAanslagBedragenExt(dm);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in repareerAanslagen:\r\n") + QString::fromUtf8(e.what()), TMsgDlgType::mtError,
                     mb::OK, false, 0);
    }
}

// ---- electronic copies ----

bool OntvangtEKA(TTavDataModule&, const QString& fiNummer)
{
    if (fiNummer.isEmpty())
        return false;
    // One active row that says yes is enough. The number is compared as given, so the caller must
    // pass it in the form in which it is stored.
    TTavDataSet rij(cursorsoort::Vooruit,
                    QStringLiteral(" SELECT OntvangtEKA\r\n FROM TavEkaStatus") +
                        MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("FiNummer"), fiNummer, true),
                                                   QStringLiteral("(Flag = 1)"),
                                                   MaakBoolConditie(QStringLiteral("OntvangtEKA"), true)})));
    return !rij.Eof();
}

// Only Flag 1 counts as active here, whereas SelectAanslag refuses nothing but Flag 0. With
// ookInactief the Flag is not looked at.
bool SelectEKA(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookInactief)
{
    if (!dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kEKA, query))
        return false;
    return ookInactief || Int(query, "Flag") == 1;
}

// rec is reset first, so nothing of an earlier copy stays behind. The document ID is not taken
// into rec; LeesEKARecMetBericht reads it from the query itself.
void LeesEKARec(TTavDataModule&, const TTavAdoQuery& query, TTavEKARec& rec)
{
    rec = TTavEKARec();
    rec.ID = Int(query, "ID");
    rec.KlantID = Int(query, "KlantID");
    rec.Bestelnummer = Int(query, "Bestelnummer");
    rec.BelastingSoort = Int(query, "BelastingSoort");
    rec.Aanslagsoort = Tekst(query, "Aanslagsoort");
    rec.BelastingCode = Tekst(query, "BelastingCode");
    rec.Aanslagnummer = Tekst(query, "Aanslagnummer");
    rec.Belastingjaar = Int(query, "Belastingjaar");
    rec.Dagtekening = Datum(query, "Dagtekening");
    rec.Aanslagperiode = Tekst(query, "Aanslagperiode");
    rec.Inspectiecode = Int(query, "Inspectiecode");
    rec.FiNummer = Tekst(query, "FiNummer");
    rec.BECONnr = Tekst(query, "BECONnr");
    rec.TeamDossierNr = Tekst(query, "TeamDossierNr");
    rec.Gelezen = Bool(query, "Gelezen");
    rec.DatumInvoer = Datum(query, "DatumInvoer");
    rec.Status = Int(query, "Status");
    rec.Trefnaam = Tekst(query, "Trefnaam");
    rec.UitersteBetDtm = Tekst(query, "UitersteBetDtm");
    rec.IsSBA = Bool(query, "IsSBA");
    rec.BerichtSoort = Int(query, "BerichtSoort");
    rec.VolgNummer = Int(query, "VolgNummer");
    rec.Periode = Int(query, "Periode");
    rec.OntvangstInfoID = Int(query, "OntvangstInfoID");
}

// Reads the row and then its message in two steps: the DocumentID leads to the document record,
// and that names the blob table and blob ID. A missing document or missing contents raises, and by
// then rec is already filled.
void LeesEKARecMetBericht(TTavDataModule& dm, const TTavAdoQuery& query, TTavEKARec& rec, QByteArray& stream)
{
    LeesEKARec(dm, query, rec);
    const qint32 documentID = Int(query, "DocumentID");
    TTavDocumentRec doc;
    if (!GetDocument(dm, documentID, doc, true))
        throw ETavFout(QStringLiteral("Document met ID ") + QString::number(documentID) + QStringLiteral(" niet gevonden"));
    // Emptied first, so that contents from an earlier call cannot be taken for this message.
    stream.clear();
    if (!LeesBlobInStream(dm, doc.Blobtabel, doc.BlobID, stream))
        throw ETavFout(QStringLiteral("Inhoud van document ") + QString::number(documentID) +
                       QStringLiteral(" niet gevonden"));
}

// Inactive copies are found as well. Without a stream only the fields are read, and a missing
// document then does not raise.
bool GetEKA(TTavDataModule& dm, qint32 id, TTavEKARec& rec, QByteArray* stream)
{
    if (id == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Statisch);
    if (!SelectEKA(dm, query, id, true))
        return false;
    if (stream)
        LeesEKARecMetBericht(dm, query, rec, *stream);
    else
        LeesEKARec(dm, query, rec);
    return true;
}

// ---- mandate and pre-fill status ----

bool SelectSBAstatus(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, qint32 belastingMiddel, qint32 jaar)
{
    // An incomplete key raises here instead of giving "not found", so that a caller's mistake is
    // not taken for a client without status.
    if (klantID == 0)
        throw ETavFout(QStringLiteral("SelectSBAstatus: KlantID niet ingevuld"));
    if (jaar == 0)
        throw ETavFout(QStringLiteral("SelectSBAstatus: Jaar niet ingevuld"));
    if (belastingMiddel == 0)
        throw ETavFout(QStringLiteral("SelectSBAstatus: Belastingmiddel niet opgegeven"));
    query.Close();
    query.ZetTabel(kSBAstatus);
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("Jaar"), QStringLiteral("BelastingMiddel"),
                            QStringLiteral("SubNummer")});
    // The sub-number is a key column but no part of this condition; a caller learns it from the
    // row that is found.
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavSBAstatus") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("BelastingMiddel"), belastingMiddel),
                                             MaakIntGelijk(QStringLiteral("Jaar"), jaar)})));
    return !query.Eof();
}

// Second way into the same table, by tax number and service instead of client and year. The number
// is normalised as in bergSBAstatus, so that the text searched for has the form in which that
// function stores it.
bool SelectSBAstatusOpNummer(TTavDataModule&, TTavAdoQuery& query, const QString& belastingNummer,
                             const QString& sbaDienst)
{
    if (sbaDienst.isEmpty())
        throw ETavFout(QStringLiteral("SelectSBAstatus: SBAsoort ontbreekt"));
    if (belastingNummer.isEmpty())
        throw ETavFout(QStringLiteral("SelectSBAstatus: Belastingnummer ontbreekt"));
    query.Close();
    query.ZetTabel(kSBAstatus);
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("Jaar"), QStringLiteral("BelastingMiddel"),
                            QStringLiteral("SubNummer")});
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavSBAstatus") +
                  MaakWhere(MaakAndConditie(
                      {MaakStrGelijk(QStringLiteral("BelastingNummer"), NormaliseerBSN(belastingNummer), true),
                       MaakStrGelijk(QStringLiteral("SBA_dienst"), sbaDienst, true)})));
    return !query.Eof();
}

void LeesSBAstatusRec(TTavDataModule&, const TTavAdoQuery& query, TTavSBAstatusRec& rec)
{
    rec = TTavSBAstatusRec();
    rec.KlantID = Int(query, "KlantID");
    rec.Jaar = Int(query, "Jaar");
    rec.BelastingMiddel = Int(query, "BelastingMiddel");
    rec.SubNummer = Int(query, "SubNummer");
    rec.BelastingNummer = Tekst(query, "BelastingNummer");
    rec.SBA_dienst = Tekst(query, "SBA_dienst");
    rec.HandelsRegisterNummer = Tekst(query, "HandelsRegisterNummer");
    rec.MuMaDatum = Datum(query, "MuMaDatum");
    rec.MuMaActie = Int(query, "MuMaActie");
    rec.MuMaStatus = Int(query, "MuMaStatus");
    rec.BerichtGUID = Tekst(query, "BerichtGUID");
    rec.MachtigingsToestand = Int(query, "MachtigingsToestand");
    rec.MachtigingsDatum = Datum(query, "MachtigingsDatum");
    rec.MachtigingsActor = Int(query, "MachtigingsActor");
    rec.MachtigingsReden = Tekst(query, "MachtigingsReden");
    rec.MachtigingOpvragenOp = Datum(query, "MachtigingOpvragenOp");
    rec.Foutmelding = Tekst(query, "Foutmelding");
    rec.SBAsNIETophalen = Bool(query, "SBAsNIETophalen");
    rec.Toestemming = Tekst(query, "Toestemming");
    rec.DatumMutatie = Datum(query, "DatumMutatie");
    // Only a Flag that is filled in and 0 means removed; NULL reads as present.
    rec.Verwijderd = !query.IsNull(QStringLiteral("Flag")) && Int(query, "Flag") == 0;
}

bool GetSBAstatus(TTavDataModule& dm, qint32 klantID, qint32 belastingMiddel, qint32 jaar, TTavSBAstatusRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectSBAstatus(dm, query, klantID, belastingMiddel, jaar))
        return false;
    LeesSBAstatusRec(dm, query, rec);
    return true;
}

// Empty arguments give false here, because they are tested before SelectSBAstatusOpNummer could
// raise on them. GetSBAstatus has no such test and raises when its client, year or tax kind is 0.
bool GetSBAstatusOpNummer(TTavDataModule& dm, const QString& belastingNummer, const QString& sbaDienst,
                          TTavSBAstatusRec& rec)
{
    if (belastingNummer.isEmpty() || sbaDienst.isEmpty())
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectSBAstatusOpNummer(dm, query, belastingNummer, sbaDienst))
        return false;
    LeesSBAstatusRec(dm, query, rec);
    return true;
}

// Inserts or updates the status by client, tax kind and year, and sees to it that a number with
// its service does not end up in two rows. All the required fields are tested before the first
// query, so an incomplete record raises without touching the database. The caller's
// BelastingNummer is left in normalised form.
void bergSBAstatus(TTavDataModule& dm, TTavSBAstatusRec& rec)
{
    if (rec.KlantID == 0)
        throw ETavFout(QStringLiteral("bergSBAstatus: KlantID niet ingevuld"));
    if (rec.Jaar == 0)
        throw ETavFout(QStringLiteral("bergSBAstatus: Jaar niet ingevuld"));
    if (rec.BelastingMiddel == 0)
        throw ETavFout(QStringLiteral("bergSBAstatus: Belastingmiddel niet opgegeven"));
    if (rec.SBA_dienst.isEmpty())
        throw ETavFout(QStringLiteral("bergSBAstatus: SBAdienst ontbreekt"));
    rec.BelastingNummer = NormaliseerBSN(rec.BelastingNummer);
    // Tested after normalising, on the text that will really be stored.
    if (rec.BelastingNummer.isEmpty())
        throw ETavFout(QStringLiteral("bergSBAstatus: Belastingnummer ontbreekt"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    bool nieuw = !SelectSBAstatus(dm, query, rec.KlantID, rec.BelastingMiddel, rec.Jaar);
    if (nieuw) {
        // Looked for only when the record has no row of its own yet; an existing row is updated
        // without this search.
        TTavAdoQuery ander(cursorsoort::Bewerkbaar);
        if (SelectSBAstatusOpNummer(dm, ander, rec.BelastingNummer, rec.SBA_dienst)) {
            // The number and service belong to another row: an inactive
            // client leaves it alone, an active one takes them over.
            if (!KlantBestaat(dm, rec.KlantID, false))
                return;
            ander.Delete();
            // Searched again after the deletion, so that nieuw and the query reflect the table as
            // it is now.
            nieuw = !SelectSBAstatus(dm, query, rec.KlantID, rec.BelastingMiddel, rec.Jaar);
        }
    }
    BereidRijVoor(dm, nieuw, query, kSBAstatus);
    try {
        if (nieuw) {
            query.ZetVeld(QStringLiteral("KlantID"), rec.KlantID);
            query.ZetVeld(QStringLiteral("Jaar"), rec.Jaar);
            query.ZetVeld(QStringLiteral("BelastingMiddel"), rec.BelastingMiddel);
            query.ZetVeld(QStringLiteral("SubNummer"), rec.SubNummer);
        }
        const auto tekst = [&](const char* veld, const QString& waarde) {
            // Text equal to the stored value is not set again, so it cannot count as a change. A
            // NULL column is set even when the new text is empty and so gets a value that is not
            // NULL.
            const QVariant w = query.Waarde(QLatin1String(veld));
            if (w.isNull() || w.toString() != waarde)
                dm.ZetTekstWaarde(query, QLatin1String(veld), rijhulp::NietNull(waarde));
        };
        tekst("BelastingNummer", rec.BelastingNummer);
        tekst("SBA_dienst", rec.SBA_dienst);
        tekst("HandelsRegisterNummer", rec.HandelsRegisterNummer);
        tekst("BerichtGUID", rec.BerichtGUID);
        tekst("MachtigingsReden", rec.MachtigingsReden);
        tekst("Foutmelding", rec.Foutmelding);
        tekst("Toestemming", rec.Toestemming);
        dm.ZetIntWaarde(query, QStringLiteral("MuMaActie"), rec.MuMaActie);
        dm.ZetIntWaarde(query, QStringLiteral("MuMaStatus"), rec.MuMaStatus);
        dm.ZetDatumVeld(query, QStringLiteral("MuMaDatum"), rec.MuMaDatum);
        dm.ZetDatumVeld(query, QStringLiteral("MachtigingsDatum"), rec.MachtigingsDatum);
        dm.ZetDatumVeld(query, QStringLiteral("MachtigingOpvragenOp"), rec.MachtigingOpvragenOp);
        dm.ZetIntVeld(query, QStringLiteral("MachtigingsToestand"), rec.MachtigingsToestand);
        dm.ZetIntVeld(query, QStringLiteral("MachtigingsActor"), rec.MachtigingsActor);
        dm.ZetBoolWaarde(query, QStringLiteral("SBAsNIETophalen"), rec.SBAsNIETophalen);
        dm.ZetIntWaarde(query, QStringLiteral("Flag"), rec.Verwijderd ? 0 : 1);
        // Nothing is posted for an existing row without changes, so DatumMutatie keeps telling
        // when something last changed. The date itself is set only after this test, since a new
        // time on each save would otherwise be a change of its own.
        if (nieuw || dm.IsGewijzigd) {
            const TDatumTijd nu = Nu();
            query.ZetVeld(QStringLiteral("DatumMutatie"), DatumTijdNaarQDateTime(nu));
            rec.DatumMutatie = nu;
            query.Post();
        } else {
            query.Cancel();
        }
    } catch (...) {
        // Ends the open edit before the error goes on to the caller, who still gets the original
        // exception.
        query.Cancel();
        throw;
    }
}

// ---- VAT years ----

bool SelectBtwJaar(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, qint32 jaar, qint32 subNummer)
{
    if (klantID == 0)
        throw ETavFout(QStringLiteral("KLantID = 0"));
    if (jaar == 0)
        throw ETavFout(QStringLiteral("Jaar = 0"));
    // Set before the shortcut below can return, so that a query that is reused has its key columns
    // as well.
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("Jaar"), QStringLiteral("SubNummer")});
    // A query already on the right row is kept as it is, which saves a read but also keeps the
    // values of that earlier read. The test on SubNummer being a column guards against a query
    // that was opened on something else.
    if (query.Active() && !query.Eof() && query.HeeftVeld(QStringLiteral("SubNummer")) &&
        Int(query, "KlantID") == klantID && Int(query, "Jaar") == jaar && Int(query, "SubNummer") == subNummer)
        return true;
    query.Close();
    query.ZetTabel(kBtwJaar);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavBtwJaar") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                             MaakIntGelijk(QStringLiteral("SubNummer"), subNummer)})));
    return !query.Eof();
}

void LeesBtwJaarRec(TTavDataModule&, const TTavAdoQuery& query, TTavBtwJaarRec& rec)
{
    rec = TTavBtwJaarRec();
    rec.KlantID = Int(query, "KlantID");
    rec.Jaar = Int(query, "Jaar");
    rec.SubNummer = Int(query, "SubNummer");
    rec.LaatsteBTWperiode = Int(query, "LaatsteBTWperiode");
    rec.LaatsteBTWdatum = Datum(query, "LaatsteBTWdatum");
    rec.LaatsteICPperiode = Int(query, "LaatsteICPperiode");
    rec.LaatsteICPdatum = Datum(query, "LaatsteICPdatum");
    rec.HuidigeBTWperiode = Int(query, "HuidigeBTWperiode");
    rec.HuidigeICPperiode = Int(query, "HuidigeICPperiode");
    rec.AssistentID = Int(query, "AssistentID");
    rec.Assistent2ID = Int(query, "Assistent2ID");
    rec.AccordantID = Int(query, "AccordantID");
    rec.DocumentID = Int(query, "DocumentID");
    rec.DatumInvoer = Datum(query, "DatumInvoer");
    rec.DatumMutatie = Datum(query, "DatumMutatie");
}

// The sub-number is searched as given. BergBtwJaar stores 0 as 1, so a year saved with sub-number
// 0 has to be asked for with 1.
bool GetBtwJaar(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 subNummer, TTavBtwJaarRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectBtwJaar(dm, query, klantID, jaar, subNummer))
        return false;
    LeesBtwJaarRec(dm, query, rec);
    return true;
}

// Inserts or updates a VAT year by client, year and sub-number. The record is corrected before the
// search, and the caller sees those corrections in rec; a client or year of 0 raises in
// SelectBtwJaar.
void BergBtwJaar(TTavDataModule& dm, TTavBtwJaarRec& rec)
{
    // The loop runs over pointers because ControleerPeriodeCode may replace a code: one that stays
    // unknown becomes 40 in rec and so in the row.
    for (qint32* periode : {&rec.LaatsteBTWperiode, &rec.LaatsteICPperiode, &rec.HuidigeBTWperiode, &rec.HuidigeICPperiode})
        ControleerPeriodeCode(dm, *periode);
    // Must come before the search, or the row with sub-number 1 would be missed.
    if (rec.SubNummer == 0)
        rec.SubNummer = 1;
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectBtwJaar(dm, query, rec.KlantID, rec.Jaar, rec.SubNummer);
    // A last check before writing: the key columns of an existing row are not rewritten below, so
    // on a wrong row the values of one client would end up under another.
    if (!rec.Nieuw && (Int(query, "KlantID") != rec.KlantID || Int(query, "Jaar") != rec.Jaar ||
                       Int(query, "SubNummer") != rec.SubNummer))
        throw ETavFout(QStringLiteral("BergBtwJaar: onjuist record geselecteerd"));
    BereidRijVoor(dm, rec.Nieuw, query, kBtwJaar);
    try {
        if (rec.Nieuw) {
            query.ZetVeld(QStringLiteral("KlantID"), rec.KlantID);
            query.ZetVeld(QStringLiteral("Jaar"), rec.Jaar);
            query.ZetVeld(QStringLiteral("SubNummer"), rec.SubNummer);
            // The entry date is set once, at insertion; later saves leave it alone, even if rec
            // holds another date.
            rec.DatumInvoer = Nu();
            query.ZetVeld(QStringLiteral("DatumInvoer"), DatumTijdNaarQDateTime(rec.DatumInvoer));
        }
        const auto id = [&](const char* veld, qint32 n) { dm.ZetIntVeld(query, QLatin1String(veld), n); };
        id("LaatsteBTWperiode", rec.LaatsteBTWperiode);
        id("LaatsteICPperiode", rec.LaatsteICPperiode);
        id("HuidigeBTWperiode", rec.HuidigeBTWperiode);
        id("HuidigeICPperiode", rec.HuidigeICPperiode);
        id("AssistentID", rec.AssistentID);
        id("Assistent2ID", rec.Assistent2ID);
        id("AccordantID", rec.AccordantID);
        id("DocumentID", rec.DocumentID);
        dm.ZetDatumVeld(query, QStringLiteral("LaatsteBTWdatum"), rec.LaatsteBTWdatum);
        dm.ZetDatumVeld(query, QStringLiteral("LaatsteICPdatum"), rec.LaatsteICPdatum);
        // DatumMutatie is renewed only when dm reports a change, so saving an existing year
        // unaltered leaves both the row and its date as they were.
        if (dm.IsGewijzigd) {
            rec.DatumMutatie = Nu();
            query.ZetVeld(QStringLiteral("DatumMutatie"), DatumTijdNaarQDateTime(rec.DatumMutatie));
            query.Post();
        } else {
            query.Cancel();
        }
    } catch (...) {
        query.Cancel();
        throw;
    }
    // Reached only when no error occurred; after an exception rec.Nieuw still shows whether the
    // row had to be added.
    rec.Nieuw = false;
}
