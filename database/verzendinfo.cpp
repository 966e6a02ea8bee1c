// Send, receipt, storage-area and display-mode rows of the communication module.
#include "database/verzendinfo.h"

#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/kantoren.h"
#include "database/rijhulp.h"
#include "database/schemaoperaties.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kVerzendInfo = QStringLiteral("TavVerzendInfo");
const QString kOntvangstInfo = QStringLiteral("TavOntvangstInfo");
const QString kRvx = QStringLiteral("TavRVX");
const QString kRvxDispMode = QStringLiteral("TavRvxDispMode");
// The trailing dollar sign is part of the prefix and counts as the first of the three separators
// that IsBeschermdePinCode expects.
const QString kPinVoorvoegsel = QStringLiteral("PBKDF2-SHA256$");
// The count is written into every protected value, so changing it here affects new values only;
// PinCodeKlopt reads the count of each stored value back from that value.
constexpr int kPinIteraties = 100000;

using rijhulp::Bool;
using rijhulp::Datum;
using rijhulp::Int;
using rijhulp::Tekst;

// Gives 32 bytes from the UTF-8 form of the PIN. Protecting and checking both go through here, so
// the encoding, hash and length stay equal on both sides; changing one of them makes stored PINs
// stop matching.
QByteArray PinAfleiding(const QString& pin, const QByteArray& zout, int iteraties)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), zout, iteraties, 32);
}

}  // namespace

// ---- the PIN ----

QString BeschermPinCode(const QString& pin)
{
    // An empty PIN stays empty and gets no hash, so an empty column keeps meaning that there is no
    // PIN.
    if (pin.isEmpty())
        return {};
    // The salt is random for each call, so the same PIN gives another text every time and two
    // protected values cannot be compared as strings.
    QByteArray zout(16, Qt::Uninitialized);
    // fillRange counts in quint32 elements and not in bytes: 16 / 4 = 4 numbers fill the salt. A
    // salt size that is no multiple of 4 would leave its last bytes unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(zout.data()), zout.size() / 4);
    // The form is prefix, iteration count, salt and hash, separated by dollar signs. Base64 never
    // holds a dollar sign, so splitting gives exactly four parts. The length is 14 + 6 + 1 + 24 +
    // 1 + 44 = 90 characters.
    return kPinVoorvoegsel + QString::number(kPinIteraties) + QLatin1Char('$') + QString::fromLatin1(zout.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(PinAfleiding(pin, zout, kPinIteraties).toBase64());
}

// Looks at the form only: the prefix with its one dollar sign and two more after it. The count and
// the Base64 parts are not checked here; PinCodeKlopt checks the count before it uses it.
bool IsBeschermdePinCode(const QString& waarde)
{
    return waarde.startsWith(kPinVoorvoegsel) && waarde.count(QLatin1Char('$')) == 3;
}

// Derives the hash of the entered PIN again with the salt and count found in the stored value,
// then compares the bytes. A stored value that is empty or not in the protected form never
// matches, and neither does an empty PIN.
bool PinCodeKlopt(const QString& beschermd, const QString& pin)
{
    if (!IsBeschermdePinCode(beschermd) || pin.isEmpty())
        return false;
    const QStringList delen = beschermd.split(QLatin1Char('$'));
    bool ok = false;
    const int iteraties = delen[1].toInt(&ok);
    // The count comes from the database, so it is bounded before use: a text that is no number
    // fails on ok, and a huge number would keep the derivation busy for very long.
    if (!ok || iteraties < 1 || iteraties > 10000000)
        return false;
    // Part 0 is the name of the method, part 1 the count, part 2 the salt and part 3 the hash.
    const QByteArray verwacht = QByteArray::fromBase64(delen[3].toLatin1());
    const QByteArray berekend = PinAfleiding(pin, QByteArray::fromBase64(delen[2].toLatin1()), iteraties);
    // Compared in full, so the time taken does not tell how much matched.
    if (verwacht.size() != berekend.size())
        return false;
    // Collects the differing bits of all byte pairs. One differing pair leaves a bit set that
    // later equal pairs cannot clear, so 0 at the end means that every byte was equal.
    unsigned char verschil = 0;
    for (qsizetype i = 0; i < verwacht.size(); ++i)
        verschil |= static_cast<unsigned char>(verwacht[i] ^ berekend[i]);
    return verschil == 0;
}

// ---- send records ----

bool SelectVerzendInfoOpID(TTavDataModule& dm, TTavAdoQuery& query, qint32 id)
{
    // ID 0 gives false. When the query already stands on the row with this ID that row is reused
    // without a new read, so changes made elsewhere since then are not seen.
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kVerzendInfo, query);
}

bool SelectVerzendInfoOpGUID(TTavDataModule&, TTavAdoQuery& query, const QString& berichtGUID)
{
    // An empty GUID is refused before the query is closed, so the query then still holds its
    // earlier rows.
    if (berichtGUID.isEmpty())
        return false;
    query.Close();
    query.ZetTabel(kVerzendInfo);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavVerzendInfo") +
                  MaakWhere(MaakStrGelijk(QStringLiteral("BerichtGUID"), berichtGUID, true)));
    return !query.Eof();
}

bool VerzendInfoBestaat(TTavDataModule& dm, const QString& berichtGUID)
{
    // A query of its own keeps this check from moving a cursor that the caller is using.
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectVerzendInfoOpGUID(dm, query, berichtGUID);
}

// Answers the ID of the matching send record and leaves the query on that row. When several
// records share the report and blob table, the order on ID makes it the one with the lowest ID; 0
// means none, or a missing argument.
qint32 SelectVerzendInfoOpVerslag(TTavDataModule&, TTavAdoQuery& query, qint32 verzendVerslagID,
                                  const QString& blobtabel)
{
    if (verzendVerslagID == 0 || blobtabel.isEmpty())
        return 0;
    query.Close();
    query.ZetTabel(kVerzendInfo);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavVerzendInfo") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("VerzendVerslagID"), verzendVerslagID),
                                             MaakStrGelijk(QStringLiteral("Blobtabel"), blobtabel, true)})) +
                  MaakOrderBy(QStringLiteral("ID")));
    return query.Eof() ? 0 : Int(query, "ID");
}

// Copies the current row into the record, so the query must stand on a row. The record is cleared
// first, and nothing from an earlier use stays behind.
void LeesVerzendInfoRec(TTavDataModule& dm, const TTavAdoQuery& query, TVerzendStatusRec& rec)
{
    rec = TVerzendStatusRec();
    rec.ID = Int(query, "ID");
    rec.KlantID = Int(query, "KlantID");
    rec.GebruikerID = Int(query, "GebruikerID");
    rec.BerichtGUID = Tekst(query, "BerichtGUID");
    rec.RvxID = Int(query, "RvxID");
    rec.FiNummer = Tekst(query, "FiNummer");
    rec.Jaar = Int(query, "Jaar");
    rec.BelastingMiddel = Int(query, "BelastingMiddel");
    rec.Periode = Int(query, "Periode");
    rec.SubNummer = Int(query, "SubNummer");
    rec.Runnummer = Int(query, "Runnummer");
    rec.VerzendMedium = Tekst(query, "VerzendMedium");
    rec.KlantAkkoordVia = Int(query, "KlantAkkoordVia");
    rec.PartnerGUID = Tekst(query, "PartnerGUID");
    rec.Blobtabel = Tekst(query, "Blobtabel");
    rec.VerzendDocumentID = Int(query, "VerzendDocumentID");
    rec.VerzendVerslagID = Int(query, "VerzendVerslagID");
    rec.OntvangstberichtID = Int(query, "OntvangstberichtID");
    rec.MHIberichtID = Int(query, "MHIberichtID");
    rec.Achternaam = Tekst(query, "Achternaam");
    rec.Naam = Tekst(query, "Naam");
    rec.Bestandsnaam = Tekst(query, "Bestandsnaam");
    rec.WelkProgramma = Int(query, "WelkProgramma");
    rec.DatumGemaakt = Datum(query, "DatumGemaakt");
    rec.DatumAkkoord = Datum(query, "DatumAkkoord");
    rec.DatumVerzonden = Datum(query, "DatumVerzonden");
    rec.DatumBevestigd = Datum(query, "DatumBevestigd");
    rec.MailFile = Tekst(query, "MailFile");
    rec.VerzendStatus = Int(query, "VerzendStatus");
    rec.BankUploadedOp = Datum(query, "BankUploadedOp");
    rec.FoutCode = Int(query, "FoutCode");
    rec.Toelichting = Tekst(query, "Toelichting");
    // Read as a memo because the column can hold bytes or text. A protected PIN arrives here in
    // its protected form, and BergVerzendInfo writes it back without hashing it a second time.
    rec.PinCode = dm.GetMemoVeld(query, QStringLiteral("PinCode"));
    rec.JNPinCode = Tekst(query, "JNPinCode");
    rec.MHIresponse = Tekst(query, "MHIresponse");
    rec.ServerResponse = Tekst(query, "ServerResponse");
    rec.Gearchiveerd = Bool(query, "Gearchiveerd");
    rec.BijwerkenNodig = Bool(query, "BijwerkenNodig");
    rec.Flag = Int(query, "Flag");
    rec.Nieuw = false;
}

bool GetVerzendInfo(TTavDataModule& dm, qint32 id, TVerzendStatusRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // Without a row the function returns before the record is touched, so the caller keeps what
    // was in it. GetVerzendInfoOpGUID does the same.
    if (!SelectVerzendInfoOpID(dm, query, id))
        return false;
    LeesVerzendInfoRec(dm, query, rec);
    return true;
}

bool GetVerzendInfoOpGUID(TTavDataModule& dm, const QString& berichtGUID, TVerzendStatusRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectVerzendInfoOpGUID(dm, query, berichtGUID))
        return false;
    LeesVerzendInfoRec(dm, query, rec);
    return true;
}

// Inserts or updates the send record, and BerichtGUID decides which: no row with that GUID means a
// new one. The caller's record changes along the way: RvxID, PinCode, Nieuw and ID can all differ
// afterwards, the first three also when the write itself fails.
void BergVerzendInfo(TTavDataModule& dm, TVerzendStatusRec& rec)
{
    if (rec.BerichtGUID.isEmpty())
        throw ETavFout(QStringLiteral("BergVerzendInfo: BerichtGUID niet ingevuld"));
    // A record without a storage area gets that of its client, and area 1 when the client yields
    // none. The choice is put in the record too, so the caller sees where it went.
    if (rec.RvxID == 0) {
        qint32 rvx = 0;
        if (!GetRvxIDVanKlant(dm, rec.KlantID, rvx) || rvx == 0)
            rvx = 1;
        rec.RvxID = rvx;
    }
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectVerzendInfoOpGUID(dm, query, rec.BerichtGUID);
    // An existing row may be overwritten only by a record that carries its ID. A record with ID 0
    // whose GUID is already stored under ID 7 is stopped here instead of replacing that row.
    if (!rec.Nieuw && Int(query, "ID") != rec.ID)
        throw ETavFout(QStringLiteral("BergVerzendInfo: Unieke identificatie ") + rec.BerichtGUID +
                       QStringLiteral(" aanwezig voor ID=") + QString::number(rec.ID) + QStringLiteral(" en ID=") +
                       QString::number(Int(query, "ID")));
    // The PIN is kept only as its salted hash; a PIN that matches the stored
    // hash keeps that hash.
    if (!rec.PinCode.isEmpty() && !IsBeschermdePinCode(rec.PinCode)) {
        // Hashing the same PIN again would give another text through its new salt, and the row
        // would count as changed at each save. So the entered PIN is first checked against the
        // stored hash; a new row has none to check against.
        const QString opgeslagen = rec.Nieuw ? QString() : dm.GetMemoVeld(query, QStringLiteral("PinCode"));
        rec.PinCode = PinCodeKlopt(opgeslagen, rec.PinCode) ? opgeslagen : BeschermPinCode(rec.PinCode);
    }
    BereidRijVoor(dm, rec.Nieuw, query, kVerzendInfo);
    rijhulp::SchrijfRij(query, [&] {
        // The GUID is written only at insertion; an existing row was found by it and already has
        // it.
        if (rec.Nieuw)
            query.ZetVeld(QStringLiteral("BerichtGUID"), rec.BerichtGUID);
        // Texts are cut to 255 characters before they are compared and written. A text of 300
        // characters is stored as its first 255, and a change beyond that point does not count as
        // a change. The caller's record keeps the full text.
        const auto tekst = [&](const char* veld, const QString& waarde) {
            dm.ZetTekstWaarde(query, QLatin1String(veld), rijhulp::NietNull(waarde.left(255)));
        };
        // References go through ZetIntVeld, which turns 0 into NULL, while the plain numbers of
        // getal keep their 0. The difference matters: VulKlantIDVerzendInfo finds records without
        // a client by KlantID IS NULL.
        const auto id = [&](const char* veld, qint32 n) { dm.ZetIntVeld(query, QLatin1String(veld), n); };
        const auto getal = [&](const char* veld, qint32 n) { dm.ZetIntWaarde(query, QLatin1String(veld), n); };
        // A zero date becomes NULL as well, so a step that has not happened yet has no date in the
        // row.
        const auto datum = [&](const char* veld, TDatumTijd d) { dm.ZetDatumVeld(query, QLatin1String(veld), d); };
        const auto waarheid = [&](const char* veld, bool b) { dm.ZetBoolWaarde(query, QLatin1String(veld), b); };
        id("RvxID", rec.RvxID);
        tekst("FiNummer", rec.FiNummer);
        getal("Jaar", rec.Jaar);
        getal("BelastingMiddel", rec.BelastingMiddel);
        getal("Periode", rec.Periode);
        getal("SubNummer", rec.SubNummer);
        getal("Runnummer", rec.Runnummer);
        id("KlantID", rec.KlantID);
        id("GebruikerID", rec.GebruikerID);
        tekst("VerzendMedium", rec.VerzendMedium);
        tekst("Blobtabel", rec.Blobtabel);
        getal("KlantAkkoordVia", rec.KlantAkkoordVia);
        tekst("PartnerGUID", rec.PartnerGUID);
        id("VerzendDocumentID", rec.VerzendDocumentID);
        id("VerzendVerslagID", rec.VerzendVerslagID);
        id("OntvangstberichtID", rec.OntvangstberichtID);
        id("MHIberichtID", rec.MHIberichtID);
        tekst("Achternaam", rec.Achternaam);
        tekst("Naam", rec.Naam);
        tekst("Bestandsnaam", rec.Bestandsnaam);
        getal("WelkProgramma", rec.WelkProgramma);
        datum("DatumGemaakt", rec.DatumGemaakt);
        datum("DatumAkkoord", rec.DatumAkkoord);
        datum("DatumVerzonden", rec.DatumVerzonden);
        datum("DatumBevestigd", rec.DatumBevestigd);
        tekst("MailFile", rec.MailFile);
        getal("VerzendStatus", rec.VerzendStatus);
        datum("BankUploadedOp", rec.BankUploadedOp);
        getal("FoutCode", rec.FoutCode);
        tekst("Toelichting", rec.Toelichting);
        // An empty PIN clears the column. By now any other value has the protected form.
        dm.ZetMemoVeld(query, QStringLiteral("PinCode"), rec.PinCode);
        tekst("JNPinCode", rec.JNPinCode);
        tekst("MHIresponse", rec.MHIresponse);
        tekst("ServerResponse", rec.ServerResponse);
        waarheid("Gearchiveerd", rec.Gearchiveerd);
        waarheid("BijwerkenNodig", rec.BijwerkenNodig);
        // Flag is derived and not copied. It stays 0 only when the record has Flag 0 and its
        // FiNummer is DELETED in upper or lower case; Flag 0 with an ordinary number is stored as
        // 1. The caller's rec.Flag is not adjusted.
        const bool verwijderd =
            rec.Flag == 0 && rec.FiNummer.compare(QStringLiteral("DELETED"), Qt::CaseInsensitive) == 0;
        getal("Flag", verwijderd ? 0 : 1);
    });
    // Read back from the row after the write, so that a newly added record carries its ID and a
    // next save passes the check on the ID above.
    rec.ID = Int(query, "ID");
    rec.Nieuw = false;
}

// ---- received messages ----

bool SelectOntvangstInfo(TTavDataModule& dm, TTavAdoQuery& query, qint32 id)
{
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kOntvangstInfo, query);
}

// Copies the current row into the cleared record. The result lines are optional: with a null
// pointer the Resultaten column is not read at all.
void LeesOntvangstInfoRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavOntvangstInfoRec& rec,
                          QStringList* regels)
{
    rec = TTavOntvangstInfoRec();
    rec.ID = Int(query, "ID");
    rec.RvxID = Int(query, "RvxID");
    rec.Blobtabel = Tekst(query, "Blobtabel");
    rec.OntvangenBestandID = Int(query, "OntvangenBestandID");
    rec.SoortBericht = Int(query, "SoortBericht");
    rec.Omschrijving = Tekst(query, "Omschrijving");
    rec.Datum = Datum(query, "Datum");
    rec.MailFile = Tekst(query, "MailFile");
    rec.OntvangstStatus = Int(query, "OntvangstStatus");
    rec.MigratieStatus = Int(query, "MigratieStatus");
    rec.FoutCode = Int(query, "FoutCode");
    rec.Toelichting = Tekst(query, "Toelichting");
    rec.Gearchiveerd = Bool(query, "Gearchiveerd");
    rec.Flag = Int(query, "Flag");
    if (regels) {
        // The pair of carriage return and line feed is tried first, so it counts as one break:
        // "a\r\nb\nc" gives three lines. An empty text gives an empty list, where split alone
        // would give one empty line.
        const QString tekst = dm.GetMemoVeld(query, QStringLiteral("Resultaten"));
        *regels = tekst.isEmpty() ? QStringList() : tekst.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    }
}

bool GetOntvangstInfo(TTavDataModule& dm, qint32 id, TTavOntvangstInfoRec& rec, QStringList* regels)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectOntvangstInfo(dm, query, id))
        return false;
    LeesOntvangstInfoRec(dm, query, rec, regels);
    return true;
}

// ---- storage areas ----

bool SelectRvx(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookInactief)
{
    if (!dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kRvx, query))
        return false;
    // An inactive area answers false although the query does stand on its row. Flag NULL reads as
    // 0 and thus counts as inactive.
    return ookInactief || GetIntVeld(query, QStringLiteral("Flag")) != 0;
}

bool RvxBestaat(TTavDataModule& dm, qint32 id, bool ookInactief)
{
    if (id == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectRvx(dm, query, id, ookInactief);
}

void LeesRvxRec(TTavDataModule&, const TTavAdoQuery& query, TTavRvxRec& rec)
{
    rec = TTavRvxRec();
    rec.ID = Int(query, "ID");
    rec.Omschrijving = Tekst(query, "Omschrijving");
    rec.Opslaggebied = Tekst(query, "Opslaggebied");
    rec.BlobTabDocs = Tekst(query, "BlobTabDocs");
    rec.BlobTabCerts = Tekst(query, "BlobTabCerts");
    rec.ParamsID = Int(query, "ParamsID");
    rec.SignID = Int(query, "SignID");
    rec.SignID_KEY = Int(query, "SignID_KEY");
    rec.SignID_NEW = Int(query, "SignID_NEW");
    rec.DecryptID = Int(query, "DecryptID");
    rec.DecryptID_OLD = Int(query, "DecryptID_OLD");
    rec.DecryptID_KEY = Int(query, "DecryptID_KEY");
    rec.DecryptID_NEW = Int(query, "DecryptID_NEW");
    rec.OTPcertID = Int(query, "OTPcertID");
    rec.Flag = Int(query, "Flag");
}

bool GetRvxInfo(TTavDataModule& dm, qint32 id, TTavRvxRec& rec)
{
    if (id == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    // Inactive areas are read too; the caller can tell them apart by rec.Flag.
    if (!SelectRvx(dm, query, id, true))
        return false;
    LeesRvxRec(dm, query, rec);
    return true;
}

qint32 ZoekRvxOpslaggebied(TTavDataModule&, const QString& opslaggebied)
{
    // The path is brought to the form of UNCPadZonderBackslash before the comparison, so a stored
    // Opslaggebied must have that same form to be found. A path that ends up empty gives 0 without
    // a search.
    const QString map = UNCPadZonderBackslash(opslaggebied.trimmed());
    if (map.isEmpty())
        return 0;
    // Only areas with Flag 1 take part, and when more than one has this path the lowest ID is
    // answered.
    TTavDataSet rij(cursorsoort::Vooruit,
                    QStringLiteral(" SELECT ID\r\n FROM TavRVX") +
                        MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("Opslaggebied"), map, true),
                                                   QStringLiteral("(Flag = 1)")})) +
                        MaakOrderBy(QStringLiteral("ID")));
    return rij.Eof() ? 0 : Int(rij, "ID");
}

QList<TTavRvxRec> ActieveRvxInstanties(TTavDataModule&)
{
    QList<TTavRvxRec> lijst;
    TTavDataSet rijen(cursorsoort::Vooruit, QStringLiteral(" SELECT ID, Opslaggebied\r\n FROM TavRVX") +
                                                MaakWhere(QStringLiteral("(Flag = 1)")) + MaakOrderBy(QStringLiteral("ID")));
    for (; !rijen.Eof(); rijen.Next()) {
        // Only ID and Opslaggebied are filled; the other fields keep their initial values, Flag
        // included. Use GetRvxInfo when the whole row is needed.
        TTavRvxRec rec;
        rec.ID = Int(rijen, "ID");
        rec.Opslaggebied = Tekst(rijen, "Opslaggebied");
        lijst << rec;
    }
    return lijst;
}

// ---- repairs and schema help ----

int VulKlantIDVerzendInfo(TTavDataModule& dm)
{
    // Counts the updates made. After a failure the error is shown and the number reached so far is
    // still returned, so the count alone does not tell whether both passes were completed.
    int aantal = 0;
    try {
        // The 2 matches the two calls of voortgang::Stap below, one after each pass; a further
        // pass needs a higher number here.
        voortgang::TBereik bereik(QStringLiteral("Bijwerken KlantID in VerzendInfo"), 2);
        // Each pass gives the send records of one kind of tax number the
        // client that carries that number.
        const auto vul = [&](const QString& tabel, const QString& nummer, const QString& middelen) {
            // Only records without a client are taken, so existing links are left alone and a
            // second run handles just what remains. A number carried by two rows of the joined
            // table gives two rows for one send record: both are written and counted, and the
            // later one stays.
            TTavDataSet rijen(cursorsoort::Statisch,
                              QStringLiteral(" SELECT TavVerzendInfo.ID AS VerzendID, ") + tabel +
                                  QStringLiteral(".KlantID AS KlantIDorg\r\n FROM ") +
                                  MaakJoin(tabel, joinsoort::Inner, kVerzendInfo,
                                           tabel + QLatin1Char('.') + nummer + QStringLiteral(" = TavVerzendInfo.FiNummer")) +
                                  MaakWhere(MaakAndConditie({MaakInConditie(QStringLiteral("TavVerzendInfo.BelastingMiddel"), middelen),
                                                             QStringLiteral("TavVerzendInfo.KlantID IS NULL")})) +
                                  MaakOrderBy(QStringLiteral("TavVerzendInfo.ID")));
            // Each pass runs in a transaction of its own.
            rijhulp::InTransactie(dm, [&] {
                for (; !rijen.Eof(); rijen.Next()) {
                    const qint32 klant = Int(rijen, "KlantIDorg");
                    // A person or company without a client number has nothing to pass on.
                    if (klant == 0)
                        continue;
                    // A negative result means that the update failed. The exception ends this pass
                    // and also skips the next one.
                    if (UpdateTabelIntOpID(kVerzendInfo, QStringLiteral("KlantID"), klant, Int(rijen, "VerzendID")) < 0)
                        throw ETavFout(dm.LaatsteFout());
                    ++aantal;
                }
            });
        };
        vul(QStringLiteral("TavPersonen"), QStringLiteral("SoFiNummer"), QStringLiteral("1"));
        voortgang::Stap();
        // The tax kinds of the two passes do not overlap, 1 for persons and 4, 3 and 5 for
        // companies, so neither pass can take a record from the other.
        vul(QStringLiteral("TavBedrijven"), QStringLiteral("FiNummer"), QStringLiteral("4,3,5"));
        voortgang::Stap();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in VulKlantIDVerzendInfo: \r\n") + QString::fromUtf8(e.what()));
    }
    return aantal;
}

void MarkeerVorigeNietVerzondenVerwijderd(TTavDataModule& dm, const TVerzendStatusRec& rec)
{
    // Marks by Flag 0 the records with a lower run number that still have status 10 or 100. The
    // run number must be strictly lower, so the record of this run itself stays as it is.
    QString sql = QStringLiteral(" UPDATE TavVerzendInfo SET Flag = ? WHERE (Runnummer < ?) AND (VerzendStatus IN (10, 100))");
    QVariantList waarden{0, rec.Runnummer};
    // Adds a condition and its value together, which keeps the question marks and the values in
    // the same order. A field that is 0 adds nothing and so widens the selection. With RvxID 2,
    // KlantID 0 and Jaar 2020 the values become 0, the run number, 2 and 2020.
    const auto getal = [&](const char* veld, qint32 n) {
        if (n == 0) return;
        sql += QStringLiteral(" AND (") + QLatin1String(veld) + QStringLiteral(" = ?)");
        waarden << n;
    };
    getal("RvxID", rec.RvxID);
    getal("KlantID", rec.KlantID);
    if (!rec.FiNummer.isEmpty()) {
        sql += QStringLiteral(" AND (FiNummer = ?)");
        waarden << rec.FiNummer;
    }
    getal("WelkProgramma", rec.WelkProgramma);
    getal("SubNummer", rec.SubNummer);
    getal("BelastingMiddel", rec.BelastingMiddel);
    getal("Periode", rec.Periode);
    getal("Jaar", rec.Jaar);
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, waarden, fout)) {
        // The error is kept in the data module and thrown as well, so a caller that catches the
        // exception can still ask for it.
        dm.ZetLaatsteFout(fout);
        throw ETavFout(fout);
    }
}

int ZetPeriodeVoorlopigeAangifte(TTavDataModule&)
{
    // Covers all send records of these programme numbers, whatever their period was; running it
    // again writes the same 99.
    return VoerSQLuitAantal(QStringLiteral(" UPDATE TavVerzendInfo SET Periode = 99") +
                            MaakWhere(MaakInConditieInts(QStringLiteral("WelkProgramma"), {58, 68, 78, 69, 79, 89, 99})));
}

bool WijzigKolomType(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& typeTekst)
{
    // A type cannot be bound as a value and goes into the statement as text, so only letters,
    // digits, spaces, commas and parentheses pass. "numeric(15, 2)" is accepted; a quote or a
    // semicolon is refused.
    static const QRegularExpression kType(QStringLiteral("^[A-Za-z][A-Za-z0-9 ,()]*$"));
    const QString type = typeTekst.trimmed();
    if (!IsGeldigeIdentifier(tabel) || !IsGeldigeIdentifier(kolom) || !kType.match(type).hasMatch()) {
        FoutMelding(QStringLiteral("WijzigKolomType: ongeldige naam of type"));
        return false;
    }
    const int soort = dm.ProviderSoort();
    const QString t = QuoteIdentifier(tabel, soort);
    const QString k = QuoteIdentifier(kolom, soort);
    // Both ways leave the column nullable: here by DROP NOT NULL, below by adding it as NULL. A
    // value that cannot be cast makes the whole statement fail, and the column then keeps its old
    // type.
    if (soort == providersoort::PostgreSQL) {
        // The server changes the type in place, converting the values.
        return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + t + QStringLiteral(" ALTER COLUMN ") + k +
                              QStringLiteral(" TYPE ") + type + QStringLiteral(" USING ") + k +
                              QStringLiteral("::") + type + QStringLiteral(", ALTER COLUMN ") + k +
                              QStringLiteral(" DROP NOT NULL"),
                          true);
    }
    // The file database cannot change a column's type: the values move
    // through a temporary column.
    const QString tijdelijk = kolom + QStringLiteral("_TEMPFIELD");
    const QString tk = QuoteIdentifier(tijdelijk, soort);
    // Used for the temporary and the final column. Both are added to a table that may have rows,
    // where a NOT NULL column without a default cannot be added.
    const QString nieuwType = QLatin1Char(' ') + type + QStringLiteral(" NULL");
    try {
        // The order protects the values: copy them to the temporary column, drop the old column,
        // add it again with the new type, copy them back, drop the temporary one. A failure
        // halfway leaves the temporary column in place, and once the old column is dropped that is
        // where the values are.
        if (!VoegVeldToe(dm, tabel, tijdelijk, nieuwType))
            return false;
        if (!dm.ExecSQL(QStringLiteral(" UPDATE ") + t + QStringLiteral(" SET ") + tk + QStringLiteral(" =  ") + k, true))
            return false;
        // The new column has the name of the old one, so it can be added only after the drop has
        // succeeded.
        if (!VerwijderVeld(dm, tabel, kolom) || !VoegVeldToe(dm, tabel, kolom, nieuwType))
            return false;
        if (!dm.ExecSQL(QStringLiteral(" UPDATE ") + t + QStringLiteral(" SET ") + k + QStringLiteral(" =  ") + tk, true))
            return false;
        return VerwijderVeld(dm, tabel, tijdelijk);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in WijzigKolomType: \r\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

// ---- display mode ----

bool SelectRvxDispMode(TTavDataModule&, TTavAdoQuery& query, qint32 gebruikerID)
{
    if (gebruikerID == 0)
        return false;
    query.Close();
    query.ZetTabel(kRvxDispMode);
    // Rows of this table are identified by the user and not by an ID.
    query.ZetSleutelVelden({QStringLiteral("GebruikerID")});
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavRvxDispMode") +
                  MaakWhere(MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID)));
    return !query.Eof();
}

bool GetRvxDispMode(TTavDataModule& dm, qint32 gebruikerID, qint32& displayMode, TDatumTijd& datumMutatie,
                    qint32& rvxID)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // Without a stored row the three output arguments keep the values the caller gave them, so
    // defaults can be set beforehand.
    if (!SelectRvxDispMode(dm, query, gebruikerID))
        return false;
    displayMode = Int(query, "DisplayMode");
    rvxID = Int(query, "RvxID");
    datumMutatie = Datum(query, "DatumMutatie");
    return true;
}

bool BergRvxDispMode(TTavDataModule& dm, qint32 gebruikerID, qint32 displayMode, qint32 rvxID)
{
    // A missing user or area answers false without setting an error text; a failure further on
    // does set one.
    if (gebruikerID == 0 || rvxID == 0)
        return false;
    try {
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        const bool nieuw = !SelectRvxDispMode(dm, query, gebruikerID);
        BereidRijVoor(dm, nieuw, query, kRvxDispMode);
        try {
            if (nieuw)
                query.ZetVeld(QStringLiteral("GebruikerID"), gebruikerID);
            // Display mode 0 is stored as NULL.
            dm.ZetIntVeld(query, QStringLiteral("DisplayMode"), displayMode);
            dm.ZetIntVeld(query, QStringLiteral("RvxID"), rvxID);
            const TDatumTijd nu = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
            // Moments count in days, so 1.0 / 24 is one hour. An unchanged save 40 minutes after
            // the last one (0.028) is dropped, one after 70 minutes (0.049) renews DatumMutatie.
            // This limits the writes for a user who keeps the same mode.
            const bool verouderd = std::fabs(nu - Datum(query, "DatumMutatie")) > 1.0 / 24;
            // IsGewijzigd is state of the data module, set by the ZetIntVeld calls above when a
            // value really differs.
            if (dm.IsGewijzigd || verouderd) {
                query.ZetVeld(QStringLiteral("DatumMutatie"), DatumTijdNaarQDateTime(nu));
                query.Post();
            } else {
                query.Cancel();
            }
        } catch (...) {
            // Ends the pending edit first; the outer handler then turns the exception into false.
            query.Cancel();
            throw;
        }
        query.Close();
        return true;
    } catch (const std::exception& e) {
        // Nothing is shown to the user here; the text is only kept as the last error.
        dm.ZetLaatsteFout(QString::fromUtf8(e.what()));
        return false;
    }
}
