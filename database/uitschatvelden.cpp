// Client-year records of TavUitSchatVelden and TavUitExtraJaar.
#include "database/uitschatvelden.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>

namespace {

// Reads, stores and creates the yearly record of a client, in either of two tables with the same
// columns. SelectUitSchatVelden finds the row for the reading and storing functions, and the field
// tables below drive both directions, so a column is read and written by the same entry. Storing
// is a single transaction over the row and its blob, and it posts only when something changed.
// MaakUitSchatVeldenJaar sits on top: it loads or builds the record, lets
// ConverteerUitschatveldenrec fill it from an earlier year, stores it and adds the return
// information for an active client.
const QString kProgrammaJaar = QStringLiteral("TavUitSchatVelden");
const QString kExtraJaar = QStringLiteral("TavUitExtraJaar");

using R = TUitschatveldenRec;

// Couples a column name to a member of the record. The loops for reading and storing both run over
// these tables, so a new field belongs in exactly one of them; the table chosen decides how its
// empty or invalid values are stored.
struct TTekstVeld {
    const char* naam;
    QString R::*veld;
};
struct TGetalVeld {
    const char* naam;
    qint32 R::*veld;
};

// Plain texts.
const TTekstVeld kTeksten[] = {
    {"UitstelRegeling", &R::UitstelRegeling},     {"InBeconRegeling", &R::InBeconRegeling},
    {"SchattingsRegeling", &R::SchattingsRegeling}, {"Diskgeschikt", &R::Diskgeschikt},
    {"UitstelMedium", &R::UitstelMedium},         {"SchattingMedium", &R::SchattingMedium},
    {"Buitenlander", &R::Buitenlander},           {"StatusOmsch", &R::StatusOmsch},
    {"SchattingMsgId", &R::SchattingMsgId},       {"AangifteMedium", &R::AangifteMedium},
    {"AanwijsPost", &R::AanwijsPost},             {"BijzInciUitstel", &R::BijzInciUitstel},
    {"OpmerkingUSJaarAfh", &R::OpmerkingUSJaarAfh}, {"OpmerkingUS", &R::OpmerkingUS},
    {"Motivering", &R::Motivering},               {"VaVtMsgIdVol", &R::VaVtMsgIdVol},
    {"VaVtFoutVol", &R::VaVtFoutVol},             {"VaVtMsgIdNu", &R::VaVtMsgIdNu},
    {"VaVtFoutNu", &R::VaVtFoutNu},               {"RecordInBatchJN", &R::RecordInBatchJN},
    {"InUitstelZichtbaar", &R::InUitstelZichtbaar}, {"InToeslagZichtbaar", &R::InToeslagZichtbaar},
    {"ZorgToeslagSitu", &R::ZorgToeslagSitu},     {"HuurToeslagSitu", &R::HuurToeslagSitu},
    {"KindOpvangSitu", &R::KindOpvangSitu},       {"KindBudgetSitu", &R::KindBudgetSitu},
    {"VerborgenPersoon", &R::VerborgenPersoon},   {"OpParkeerLijst", &R::OpParkeerLijst},
    {"XtraJaar", &R::XtraJaar},                   {"BlokRegJN", &R::BlokRegJN},
    {"C_VoorVA", &R::C_VoorVA},
};

// Date texts: NULL when not a valid date.
const TTekstVeld kDatums[] = {
    {"BeginBoekJaar", &R::BeginBoekJaar},         {"EindeBoekJaar", &R::EindeBoekJaar},
    {"UitstelTot", &R::UitstelTot},               {"UitstelVerzonden", &R::UitstelVerzonden},
    {"SchattingVerzonden", &R::SchattingVerzonden}, {"AangiBijKlant", &R::AangiBijKlant},
    {"TerugkopUit", &R::TerugkopUit},             {"GegsOntvKlant", &R::GegsOntvKlant},
    {"TerugKopSchat", &R::TerugKopSchat},         {"BezwaarIn", &R::BezwaarIn},
    {"BeroepIn", &R::BeroepIn},                   {"InCassatie", &R::InCassatie},
    {"AangifteVerzonden", &R::AangifteVerzonden}, {"DatumOntvangst", &R::DatumOntvangst},
    {"VaVtVerzondenOpVol", &R::VaVtVerzondenOpVol}, {"VaVtVerzondenOpNu", &R::VaVtVerzondenOpNu},
    {"Aang1eXVerzon", &R::Aang1eXVerzon},
};

// Integers stored as they are (0 stays 0).
const TGetalVeld kGetallen[] = {
    {"PlanMaand", &R::PlanMaand},           {"UitstelStatus", &R::UitstelStatus},
    {"Waarschuwingen", &R::Waarschuwingen}, {"AangifteStatus", &R::AangifteStatus},
    {"SchattingStatus", &R::SchattingStatus}, {"AanslagStatus", &R::AanslagStatus},
    {"BezwaarStatus", &R::BezwaarStatus},   {"AangOfEcht", &R::AangOfEcht},
    {"AanwijsStatus", &R::AanwijsStatus},   {"VaVtStatusVol", &R::VaVtStatusVol},
    {"VaVtAangOfEchtVol", &R::VaVtAangOfEchtVol}, {"VaVtPartnerIDVol", &R::VaVtPartnerIDVol},
    {"VaVtGevuldVol", &R::VaVtGevuldVol},   {"VaVtStatusNu", &R::VaVtStatusNu},
    {"VaVtAangOfEchtNu", &R::VaVtAangOfEchtNu}, {"VaVtPartnerIDNu", &R::VaVtPartnerIDNu},
    {"VaVtGevuldNu", &R::VaVtGevuldNu},     {"BiljetType", &R::BiljetType},
};

// User IDs: 0 as NULL.
const TGetalVeld kGebruikers[] = {
    {"AssistentID", &R::AssistentID},         {"Assistent2ID", &R::Assistent2ID},
    {"AccordantID", &R::AccordantID},         {"UitGevraagdDoor", &R::UitGevraagdDoor},
    {"VaVerzondenDoor", &R::VaVerzondenDoor},
};

// The table name is pasted into the SQL text, so only the two known names get through, in their
// fixed spelling: "tavuitextrajaar" gives "TavUitExtraJaar", and another name raises an error.
QString EisTabel(const QString& tabel)
{
    if (tabel.compare(kProgrammaJaar, Qt::CaseInsensitive) == 0)
        return kProgrammaJaar;
    if (tabel.compare(kExtraJaar, Qt::CaseInsensitive) == 0)
        return kExtraJaar;
    throw ETavFout(QStringLiteral("SelectUitSchatVelden: onbekende tabel \"") + tabel + QLatin1Char('"'));
}

using rijhulp::Int;

// "ddmmyyyy" of a date text, or empty when it holds no valid date.
int JaarVan(const QString& datum) { return datum.size() == 8 ? datum.right(4).toInt() : 0; }

}  // namespace

// Leaves the query open on the row of this client and year and returns whether there is one. The
// flag isn't looked at, so rows marked deleted are found too.
bool SelectUitSchatVelden(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, const QString& tabel, qint32 jaar)
{
    // Client 0 is tested before year 0: it means that there is no record, while a missing year is
    // an error of the caller.
    if (klantID == 0)
        return false;
    if (jaar == 0)
        throw ETavFout(QStringLiteral("SelectUitSchatVelden: jaar = 0"));
    const QString t = EisTabel(tabel);
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("Jaar")});
    // A query already standing on the wanted row is used as it is, without a new read. HeeftVeld
    // comes before the year is read, since an open query on this table needn't have selected that
    // column.
    if (query.Active() && !query.Eof() && query.Tabel().compare(t, Qt::CaseInsensitive) == 0 &&
        query.HeeftVeld(QStringLiteral("Jaar")) && Int(query, "KlantID") == klantID && Int(query, "Jaar") == jaar)
        return true;
    query.Close();
    query.ZetTabel(t);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM ") + t +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(t + QStringLiteral(".KlantID"), klantID),
                                             MaakIntGelijk(t + QStringLiteral(".Jaar"), jaar)})));
    return !query.Eof();
}

// Tells whether a row exists, not whether it is in use: a row with flag 0 gives true as well.
bool UitSchatVeldenBestaat(TTavDataModule& dm, qint32 klantID, qint32 jaar, const QString& tabel)
{
    if (klantID == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectUitSchatVelden(dm, query, klantID, tabel, jaar);
}

// Copies the current row into the record without moving the query. A null pointer for the notes or
// the stream skips that part. It doesn't set rec.Tabel; a caller that wants to store the record
// afterwards has to do that, as GetUitSchatVeldenAlgemeen does.
void LeesUitSchatVeldenVolledig(TTavDataModule& dm, const TTavAdoQuery& query, TUitschatveldenRec& rec,
                                QStringList* notities, QByteArray* stream)
{
    rec.KlantID = Int(query, "KlantID");
    rec.Jaar = Int(query, "Jaar");
    const QVariant blobtabel = query.Waarde(QStringLiteral("Blobtabel"));
    rec.Blobtabel = blobtabel.isNull() ? QString() : blobtabel.toString();
    rec.BlobID = Int(query, "BlobID");
    rec.LockGebruikerID = Int(query, "LockGebruikerID");
    for (const TTekstVeld& v : kTeksten) {
        const QVariant w = query.Waarde(QLatin1String(v.naam));
        rec.*v.veld = w.isNull() ? QString() : w.toString();
    }
    for (const TTekstVeld& v : kDatums)
        rec.*v.veld = GetDatumVeldOfWaarde(query, QLatin1String(v.naam));
    for (const TGetalVeld& v : kGetallen)
        rec.*v.veld = Int(query, v.naam);
    for (const TGetalVeld& v : kGebruikers)
        rec.*v.veld = Int(query, v.naam);
    rec.DatumInvoer = rijhulp::DatumTijd(query, QStringLiteral("DatumInvoer"));
    rec.DatumMutatie = rijhulp::DatumTijd(query, QStringLiteral("DatumMutatie"));
    // Only a real 0 means deleted. The test for NULL keeps a row without a flag from being taken
    // for a deleted one.
    rec.Verwijderd = !query.IsNull(QStringLiteral("Flag")) && Int(query, "Flag") == 0;
    rec.NieuwRecord = false;
    // The stream is emptied and filled only when the row has a blob; with BlobID 0 the caller's
    // content stays as it was.
    if (stream && rec.BlobID != 0) {
        try {
            stream->clear();
            LeesBlobInStream(dm, rec.Blobtabel, rec.BlobID, *stream);
        } catch (const std::exception& e) {
            // A blob that can't be read is reported, but the other fields of the record stay
            // usable, so the error goes no further.
            FoutMelding(QStringLiteral("Fout bij ophalen blob Uitschatveldenrec:\r\n") + QString::fromUtf8(e.what()));
        }
    }
    if (notities) {
        notities->clear();
        // Both line endings are accepted, so "a\r\nb\nc" gives three lines. An empty note gives an
        // empty list, not a list with one empty line.
        const QString tekst = dm.GetMemoVeld(query, QStringLiteral("Notitie"));
        if (!tekst.isEmpty())
            *notities = tekst.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    }
}

void LeesUitSchatVeldenMetBlob(TTavDataModule& dm, const TTavAdoQuery& query, TUitschatveldenRec& rec,
                               QByteArray& stream)
{
    LeesUitSchatVeldenVolledig(dm, query, rec, nullptr, &stream);
}

void LeesUitSchatVeldenRec(TTavDataModule& dm, const TTavAdoQuery& query, TUitschatveldenRec& rec)
{
    LeesUitSchatVeldenVolledig(dm, query, rec, nullptr, nullptr);
}

bool GetUitSchatVeldenAlgemeen(TTavDataModule& dm, qint32 klantID, qint32 jaar, QStringList* notities,
                               QByteArray* stream, TUitschatveldenRec& rec, const QString& tabel)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // When there is no row, the caller's record is left untouched. Year 0 and an unknown table
    // don't return false but raise an error.
    if (!SelectUitSchatVelden(dm, query, klantID, tabel, jaar))
        return false;
    LeesUitSchatVeldenVolledig(dm, query, rec, notities, stream);
    // BergUitSchatVeldenMetNotitie chooses its table by this field, so a record that was read goes
    // back to the table it came from.
    rec.Tabel = EisTabel(tabel);
    return true;
}

bool GetUitSchatVeldenTabel(TTavDataModule& dm, qint32 klantID, qint32 jaar, TUitschatveldenRec& rec,
                            const QString& tabel)
{
    return GetUitSchatVeldenAlgemeen(dm, klantID, jaar, nullptr, nullptr, rec, tabel);
}

bool GetUitSchatVelden(TTavDataModule& dm, qint32 klantID, qint32 jaar, TUitschatveldenRec& rec)
{
    return GetUitSchatVeldenTabel(dm, klantID, jaar, rec, kProgrammaJaar);
}

bool GetUitSchatVeldenMetNotitie(TTavDataModule& dm, qint32 klantID, qint32 jaar, QStringList& notities,
                                 QByteArray& stream, TUitschatveldenRec& rec)
{
    return GetUitSchatVeldenAlgemeen(dm, klantID, jaar, &notities, &stream, rec, kProgrammaJaar);
}

// Looks up the row, stores the blob, sets the fields and posts when something differs. A null
// stream or null notes leave the stored blob or note alone. The record is updated along the way
// with its blob reference, table and stamps.
void BergUitSchatVeldenMetNotitie(TTavDataModule& dm, TUitschatveldenRec& rec, const QByteArray* stream,
                                  const QStringList* notities)
{
    if (rec.KlantID == 0)
        throw ETavFout(QStringLiteral("KlantID = 0"));
    // Both limits are allowed: 1990 and 2200 pass, 1989 and 2201 don't.
    if (rec.Jaar < 1990 || rec.Jaar > 2200)
        throw ETavFout(QStringLiteral("Ongeldig Jaar"));
    // Unlike EisTabel, this raises no error: an empty or unknown name means TavUitSchatVelden.
    rec.Tabel = rec.Tabel.compare(kExtraJaar, Qt::CaseInsensitive) == 0 ? kExtraJaar : kProgrammaJaar;
    rijhulp::InTransactie(dm, [&] {
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        const bool gevonden = SelectUitSchatVelden(dm, query, rec.KlantID, rec.Tabel, rec.Jaar);
        // The lookup decides whether the record is new; the value the caller passed is
        // overwritten.
        rec.NieuwRecord = !gevonden;
        if (gevonden) {
            // The blob reference comes from the row, not from the caller, so an outdated record
            // can't overwrite another blob or lose the link to its own.
            rec.BlobID = Int(query, "BlobID");
            const QVariant t = query.Waarde(QStringLiteral("Blobtabel"));
            rec.Blobtabel = t.isNull() ? QString() : t.toString();
        } else {
            rec.BlobID = 0;
            rec.Blobtabel.clear();
        }
        bool nieuweBlob = false;
        if (stream) {
            if (rec.BlobID != 0) {
                // An existing blob is replaced under the same ID, so the row itself doesn't change
                // by this.
                BergBlob(dm, rec.Blobtabel, rec.BlobID, *stream);
            } else {
                // The new blob row carries the client and year of the record.
                qint64 blobID = 0;
                const QString opslag = GetStandaardOpslagtabel(dm);
                BergNieuweBlob(dm, opslag, blobID, *stream, 0, rec.KlantID, rec.Jaar);
                rec.BlobID = static_cast<qint32>(blobID);
                rec.Blobtabel = opslag;
                nieuweBlob = true;
            }
        }
        BereidRijVoor(dm, rec.NieuwRecord, query, rec.Tabel);
        // Set after the blob is stored and before the first field, because the setters below build
        // on it. A new row and a new blob must be posted even when no other field differs, as
        // their values are written with ZetVeld. A blob replaced in place doesn't count, so it
        // alone leaves DatumMutatie as it was.
        dm.IsGewijzigd = rec.NieuwRecord || nieuweBlob;
        try {
            if (rec.NieuwRecord) {
                // The entry date is set once, when the row is made; for an existing row the value
                // in the record isn't written.
                rec.DatumInvoer = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
                query.ZetVeld(QStringLiteral("KlantID"), rec.KlantID);
                query.ZetVeld(QStringLiteral("Jaar"), rec.Jaar);
                query.ZetVeld(QStringLiteral("DatumInvoer"), DatumTijdNaarQDateTime(rec.DatumInvoer));
            }
            if (nieuweBlob) {
                query.ZetVeld(QStringLiteral("BlobID"), rec.BlobID);
                query.ZetVeld(QStringLiteral("Blobtabel"), rec.Blobtabel);
            }
            for (const TGetalVeld& v : kGebruikers)
                dm.ZetIntVeld(query, QLatin1String(v.naam), rec.*v.veld);
            for (const TTekstVeld& v : kDatums)
                dm.ZetDatumVeldUitTekst(query, QLatin1String(v.naam), rec.*v.veld);
            for (const TGetalVeld& v : kGetallen)
                dm.ZetIntWaarde(query, QLatin1String(v.naam), rec.*v.veld);
            // An empty text equals a NULL column, so an unchanged record
            // posts nothing.
            for (const TTekstVeld& v : kTeksten) {
                const QVariant w = query.Waarde(QLatin1String(v.naam));
                if ((w.isNull() ? QString() : w.toString()) != rec.*v.veld)
                    dm.ZetTekstWaarde(query, QLatin1String(v.naam), rijhulp::NietNull(rec.*v.veld));
            }
            // A row without a flag gets 1 here, unless the record is marked deleted.
            dm.ZetIntWaarde(query, QStringLiteral("Flag"), rec.Verwijderd ? 0 : 1);
            // An empty list is not the same as null: it stores an empty text and so clears the
            // note.
            if (notities)
                dm.ZetMemoVeld(query, QStringLiteral("Notitie"), notities->join(QStringLiteral("\r\n")));
            if (dm.IsGewijzigd) {
                // The change stamp moves only together with a real change; otherwise the row and
                // the record keep the old one.
                rec.DatumMutatie = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
                query.ZetVeld(QStringLiteral("DatumMutatie"), DatumTijdNaarQDateTime(rec.DatumMutatie));
                query.Post();
            } else {
                query.Cancel();
            }
        } catch (...) {
            // The pending edit is dropped first, and the error is passed on so that the
            // surrounding transaction fails too and a blob stored above isn't kept without its
            // row.
            query.Cancel();
            throw;
        }
        // Storing the record releases its claim.
        if (!query.IsNull(QStringLiteral("LockGebruikerID")))
            UpdateTabelNull(rec.Tabel, QStringLiteral("LockGebruikerID"),
                            MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), rec.KlantID),
                                             MaakIntGelijk(QStringLiteral("Jaar"), rec.Jaar)}));
        rec.NieuwRecord = false;
        query.Close();
    });
}

void BergUitSchatVeldenRec(TTavDataModule& dm, TUitschatveldenRec& rec, const QByteArray* stream)
{
    BergUitSchatVeldenMetNotitie(dm, rec, stream, nullptr);
}

// Stores the fields only; the blob and the note in the row stay as they are.
void BergUitSchatVelden(TTavDataModule& dm, TUitschatveldenRec& rec)
{
    BergUitSchatVeldenMetNotitie(dm, rec, nullptr, nullptr);
}

// Takes over the lasting choices of an earlier record. It reads rec.Jaar and rec.Tabel, so both
// must be filled in before the call.
void NeemUitstelOver(TTavDataModule& dm, const TUitschatveldenRec& vorig, TUitschatveldenRec& rec)
{
    // A user who is no longer active isn't taken over; the 0 is later stored as NULL.
    const auto actief = [&](qint32 id) { return GebruikerActief(dm, id) ? id : 0; };
    rec.AccordantID = actief(vorig.AccordantID);
    rec.AssistentID = actief(vorig.AssistentID);
    rec.Assistent2ID = actief(vorig.Assistent2ID);
    rec.AangOfEcht = vorig.AangOfEcht;
    rec.VerborgenPersoon = vorig.VerborgenPersoon;
    rec.OpmerkingUS = vorig.OpmerkingUS;
    rec.Buitenlander = vorig.Buitenlander;
    rec.AangifteMedium = vorig.AangifteMedium;
    // Medium "a" is never taken over. For years after 2011 "e" and "n" become "d", so "e" stays
    // "e" for 2011 and turns into "d" for 2012.
    if (rec.AangifteMedium == QLatin1String("a"))
        rec.AangifteMedium.clear();
    else if (rec.Jaar > 2011 && (rec.AangifteMedium == QLatin1String("e") || rec.AangifteMedium == QLatin1String("n")))
        rec.AangifteMedium = QStringLiteral("d");
    // For TavUitExtraJaar no month is planned, and PlanMaand keeps the value it had.
    if (rec.Tabel.compare(kExtraJaar, Qt::CaseInsensitive) == 0)
        return;
    // The planned month follows last year's filing date, counted on from
    // January of this record's year.
    if (!IsGeldigeDatum(vorig.AangifteVerzonden)) {
        rec.PlanMaand = vorig.PlanMaand;
        return;
    }
    // With "15032022" the month is 3 and the year 2022. A record of 2022 gets month 3, one of 2021
    // gets 3 + 12 = 15 and one of 2020 gets 3 + 24 = 27. With another difference in years
    // PlanMaand isn't changed.
    const int maand = vorig.AangifteVerzonden.mid(2, 2).toInt();
    const int jaar = JaarVan(vorig.AangifteVerzonden);
    if (jaar == rec.Jaar)
        rec.PlanMaand = maand;
    else if (jaar == rec.Jaar + 1)
        rec.PlanMaand = maand + 12;
    else if (jaar == rec.Jaar + 2)
        rec.PlanMaand = maand + 24;
}

// Fills the parts of the record that aren't in use yet, taking values from an earlier record where
// there is one. The flags u, s and t say for each of three groups of fields whether it is in use,
// and such a group is left alone. It returns false for an unknown kind, when all three are in use
// or after an error; after an error the record can be partly filled.
bool ConverteerUitschatveldenrec(TTavDataModule& dm, TUitschatveldenRec& rec, const QString& soort)
{
    try {
        const QString k = soort.left(1);
        if (k != QLatin1String("v") && k != QLatin1String("p") && k != QLatin1String("o") && k != QLatin1String("d"))
            return false;
        const bool v = k == QLatin1String("v");
        bool u = rec.InUitstelZichtbaar == QLatin1String("j") || rec.InUitstelZichtbaar == QLatin1String("a");
        bool s = rec.SchattingsRegeling == QLatin1String("j");
        // For kind "v" the third group always counts as in use, so its four fields are neither
        // filled nor cleared here.
        bool t = rec.InToeslagZichtbaar == QLatin1String("j") || v;
        if (u && s && t)
            return false;
        // A deleted record starts afresh: its old content no longer protects a group, and the
        // record is live again. Kind "v" keeps its exception for the third group.
        if (rec.Verwijderd) {
            u = false;
            s = false;
            t = v;
            rec.Verwijderd = false;
        }
        const bool extraJaar = rec.Tabel.compare(kExtraJaar, Qt::CaseInsensitive) == 0;
        TUitschatveldenRec vorig;
        bool gevonden = false;
        // The first hit counts. For "v" in TavUitExtraJaar the order is this year in
        // TavUitSchatVelden, last year in TavUitExtraJaar, last year in TavUitSchatVelden. For "v"
        // in TavUitSchatVelden the first of these is skipped, and the other kinds use only the
        // last.
        if (v && extraJaar)
            gevonden = GetUitSchatVeldenTabel(dm, rec.KlantID, rec.Jaar, vorig, kProgrammaJaar) ||
                       GetUitSchatVeldenTabel(dm, rec.KlantID, rec.Jaar - 1, vorig, kExtraJaar);
        else if (v)
            gevonden = GetUitSchatVeldenTabel(dm, rec.KlantID, rec.Jaar - 1, vorig, kExtraJaar);
        if (!gevonden)
            gevonden = GetUitSchatVeldenTabel(dm, rec.KlantID, rec.Jaar - 1, vorig, kProgrammaJaar);

        const QString jaar = QString::number(rec.Jaar);
        // The first two groups share the book year, so it is reset only when neither is in use.
        // The default is the calendar year, for 2021 "01012021" to "31122021".
        if (!u && !s) {
            rec.BeginBoekJaar = QStringLiteral("0101") + jaar;
            rec.EindeBoekJaar = QStringLiteral("3112") + jaar;
            // For "v" the dates follow from the end of the earlier book year. If that already ends
            // on 31 December of this same year, both dates stay empty; an end such as "30062021"
            // is handed to ConverteerBoekjaar.
            if (v && gevonden && !vorig.EindeBoekJaar.isEmpty()) {
                rec.BeginBoekJaar.clear();
                rec.EindeBoekJaar.clear();
                if (vorig.EindeBoekJaar != QStringLiteral("3112") + jaar)
                    ConverteerBoekjaar(vorig.EindeBoekJaar, rec.BeginBoekJaar, rec.EindeBoekJaar);
            }
        }
        // The order matters: defaults and clearing come first, the takeover last. NeemUitstelOver
        // sets some of the same fields, such as AssistentID and AangifteMedium, and clearing
        // afterwards would wipe them.
        if (!u) {
            rec.UitstelRegeling = QStringLiteral("e");
            rec.InBeconRegeling = QStringLiteral("j");
            rec.BijzInciUitstel = QStringLiteral("n");
            for (QString* veld : {&rec.UitstelTot, &rec.AanwijsPost, &rec.UitstelVerzonden, &rec.UitstelMedium,
                                  &rec.OpParkeerLijst, &rec.VaVtFoutNu, &rec.BlokRegJN, &rec.AangifteVerzonden,
                                  &rec.DatumOntvangst, &rec.Aang1eXVerzon, &rec.AangifteMedium, &rec.AangiBijKlant,
                                  &rec.TerugkopUit, &rec.GegsOntvKlant, &rec.BezwaarIn, &rec.BeroepIn, &rec.InCassatie,
                                  &rec.OpmerkingUSJaarAfh, &rec.OpmerkingUS, &rec.Motivering})
                veld->clear();
            for (qint32* veld : {&rec.AanwijsStatus, &rec.AangifteStatus, &rec.PlanMaand, &rec.AssistentID,
                                 &rec.Assistent2ID, &rec.AccordantID})
                *veld = 0;
            if (gevonden)
                NeemUitstelOver(dm, vorig, rec);
        }
        if (!s) {
            rec.C_VoorVA.clear();
            rec.VaVtVerzondenOpVol.clear();
            rec.SchattingMedium.clear();
            rec.VaVtMsgIdVol.clear();
            rec.VaVtAangOfEchtVol = 0;
            rec.VaVtPartnerIDVol = 0;
            rec.VaVtStatusVol = 0;
            // Only these three values carry over; what was sent in the earlier year, with its
            // medium, status and message ID, starts empty.
            if (gevonden) {
                rec.C_VoorVA = vorig.C_VoorVA;
                rec.VaVtAangOfEchtVol = vorig.VaVtAangOfEchtVol;
                rec.VaVtPartnerIDVol = vorig.VaVtPartnerIDVol;
            }
        }
        if (!t) {
            rec.ZorgToeslagSitu = gevonden ? vorig.ZorgToeslagSitu : QString();
            rec.HuurToeslagSitu = gevonden ? vorig.HuurToeslagSitu : QString();
            rec.KindOpvangSitu = gevonden ? vorig.KindOpvangSitu : QString();
            rec.KindBudgetSitu = gevonden ? vorig.KindBudgetSitu : QString();
        }
        // Having no earlier record isn't a failure: the groups then just hold their defaults.
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ConverteerUitschatveldenrec:\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Makes sure that the client has a row for the year, and an active client a return to go with it.
// It returns false for a missing or deleted client and for types "b" and "*", without setting an
// error text; only an exception fills LaatsteFout. Calling it again for the same year adds no
// second row or return.
bool MaakUitSchatVeldenJaar(TTavDataModule& dm, qint32 klantID, qint32 jaar, const QString& tabel)
{
    try {
        TTavAdoQuery klant(cursorsoort::Vooruit);
        if (!SelectKlant(dm, klant, klantID) || Int(klant, "Flag") == 0)
            return false;
        const QVariant type = klant.Waarde(QStringLiteral("TypeKlant"));
        const QString soort = type.isNull() ? QString() : type.toString().left(1);
        if (soort == QLatin1String("b") || soort == QLatin1String("*"))
            return false;
        // A client counts as active only without an end date, where a zero date is the same as
        // none. Any other end date, also one still to come, means that no return is added.
        const bool actief = klant.IsNull(QStringLiteral("DatumKlantTot")) ||
                            IsNulDatumTijd(rijhulp::DatumTijd(klant, QStringLiteral("DatumKlantTot")));
        const QString t = tabel.compare(kExtraJaar, Qt::CaseInsensitive) == 0 ? kExtraJaar : kProgrammaJaar;
        TUitschatveldenRec rec;
        if (!GetUitSchatVeldenTabel(dm, klantID, jaar, rec, t)) {
            rec = TUitschatveldenRec();
            rec.KlantID = klantID;
            rec.Jaar = jaar;
            rec.Tabel = t;
            // The result isn't used: for a kind that the conversion doesn't handle, the record is
            // stored with little more than its client and year.
            ConverteerUitschatveldenrec(dm, rec, soort);
        } else if (ModuleStaat(dm).ConversieModus) {
            // A row that already exists is filled in again only in ConversieModus; otherwise it
            // goes back as it was read.
            ConverteerUitschatveldenrec(dm, rec, soort);
        }
        // The row and the return succeed or fail together. Storing opens its own transaction
        // inside this one, but only the outermost level commits, so an error in the return also
        // undoes the row.
        rijhulp::InTransactie(dm, [&] {
            BergUitSchatVelden(dm, rec);
            if (!actief)
                return;
            // Kind "v" uses 4 and the others 1; the period tells the two tables apart, 40 for
            // TavUitSchatVelden and 41 for TavUitExtraJaar. Together with client and year they
            // form the key by which an existing return is found, so a change here would make
            // second returns.
            const qint32 middel = soort == QLatin1String("v") ? 4 : 1;
            const qint32 periode = t == kProgrammaJaar ? 40 : 41;
            if (GetAangifteID(dm, klantID, jaar, periode, middel, 0) != 0)
                return;
            TTavAangifteRec aangifte;
            aangifte.KlantID = klantID;
            aangifte.Jaar = jaar;
            aangifte.Periode = periode;
            aangifte.BelastingMiddel = middel;
            aangifte.HuidigeTaakCode = 100;
            // A failed insert raises, so the year's row is not kept without it.
            if (!VoegAangifteInfoToe(dm, aangifte))
                throw ETavFout(QStringLiteral("Aangifte-informatie kon niet worden toegevoegd: ") + dm.LaatsteFout());
        });
        return true;
    } catch (const std::exception& e) {
        // The error stops here, so a caller that handles many clients can go on with the next. The
        // text starts with the key, for instance "(KlantID=12, jaar=2021) ", to show which one
        // failed.
        dm.ZetLaatsteFout(QStringLiteral("(KlantID=") + QString::number(klantID) + QStringLiteral(", jaar=") +
                          QString::number(jaar) + QStringLiteral(") ") + QString::fromUtf8(e.what()));
        return false;
    }
}
