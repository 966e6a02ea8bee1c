#pragma once

// Send and receipt bookkeeping of the communication module: one TavVerzendInfo
// row per sent message (its logical key the message GUID), one
// TavOntvangstInfo row per received message, the module's storage areas
// (TavRVX) and each user's display mode of the module (TavRvxDispMode).
//
// The client-approval PIN is a secret: it is stored only as a salted hash
// (PBKDF2-SHA-256), never in the clear, and never logged. A clear PIN handed
// to BergVerzendInfo is hashed there; reading gives the hashed form, which
// PinCodeKlopt checks a typed PIN against.

#include "database/verzendstatusrec.h"
#include "foundation/datums.h"

#include <QString>
#include <QStringList>

class TTavAdoQuery;
class TTavDataModule;

struct TTavOntvangstInfoRec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 RvxID = 0;
    QString Blobtabel;
    qint32 OntvangenBestandID = 0;
    qint32 SoortBericht = 0;
    QString Omschrijving;
    TDatumTijd Datum = 0;
    QString MailFile;
    qint32 OntvangstStatus = 0;
    qint32 MigratieStatus = 0;
    qint32 FoutCode = 0;
    QString Toelichting;
    bool Gearchiveerd = false;
    qint32 Flag = 0;
};

struct TTavRvxRec {
    bool Nieuw = false;
    qint32 ID = 0;
    QString Omschrijving;
    QString Opslaggebied;
    QString BlobTabDocs;
    QString BlobTabCerts;
    qint32 ParamsID = 0;
    qint32 SignID = 0;
    qint32 SignID_KEY = 0;
    qint32 SignID_NEW = 0;
    qint32 DecryptID = 0;
    qint32 DecryptID_OLD = 0;
    qint32 DecryptID_KEY = 0;
    qint32 DecryptID_NEW = 0;
    qint32 OTPcertID = 0;
    qint32 Flag = 0;
};

// ---- the PIN ----
// "PBKDF2-SHA256$<iterations>$<salt>$<hash>" (base64) of the PIN with a
// random salt; empty for an empty PIN.
QString BeschermPinCode(const QString& pin);
bool IsBeschermdePinCode(const QString& waarde);
// True when the typed PIN matches the protected form.
bool PinCodeKlopt(const QString& beschermd, const QString& pin);

// ---- send records ----
void BergVerzendInfo(TTavDataModule& dm, TVerzendStatusRec& rec);
bool SelectVerzendInfoOpID(TTavDataModule& dm, TTavAdoQuery& query, qint32 id);
bool SelectVerzendInfoOpGUID(TTavDataModule& dm, TTavAdoQuery& query, const QString& berichtGUID);
bool VerzendInfoBestaat(TTavDataModule& dm, const QString& berichtGUID);
qint32 SelectVerzendInfoOpVerslag(TTavDataModule& dm, TTavAdoQuery& query, qint32 verzendVerslagID,
                                  const QString& blobtabel);
bool GetVerzendInfo(TTavDataModule& dm, qint32 id, TVerzendStatusRec& rec);
bool GetVerzendInfoOpGUID(TTavDataModule& dm, const QString& berichtGUID, TVerzendStatusRec& rec);
void LeesVerzendInfoRec(TTavDataModule& dm, const TTavAdoQuery& query, TVerzendStatusRec& rec);

// Marks the earlier runs of the same return that were never sent (status 10
// or 100) deleted: every key field of the record that is set must match and
// the run number must be lower. Values are bound.
void MarkeerVorigeNietVerzondenVerwijderd(TTavDataModule& dm, const TVerzendStatusRec& rec);

// ---- received messages ----
bool SelectOntvangstInfo(TTavDataModule& dm, TTavAdoQuery& query, qint32 id);
bool GetOntvangstInfo(TTavDataModule& dm, qint32 id, TTavOntvangstInfoRec& rec, QStringList* regels);
void LeesOntvangstInfoRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavOntvangstInfoRec& rec,
                          QStringList* regels);

// ---- storage areas ----
bool SelectRvx(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookInactief);
bool RvxBestaat(TTavDataModule& dm, qint32 id, bool ookInactief);
bool GetRvxInfo(TTavDataModule& dm, qint32 id, TTavRvxRec& rec);
void LeesRvxRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavRvxRec& rec);
qint32 ZoekRvxOpslaggebied(TTavDataModule& dm, const QString& opslaggebied);
// The active module instances (Flag = 1) in ID order: ID and storage area.
QList<TTavRvxRec> ActieveRvxInstanties(TTavDataModule& dm);

// ---- repairs and schema help ----
int VulKlantIDVerzendInfo(TTavDataModule& dm);
int ZetPeriodeVoorlopigeAangifte(TTavDataModule& dm);
// The column gets the type (a type text of letters, digits, blanks, commas
// and brackets) and allows NULL.
bool WijzigKolomType(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& typeTekst);

// ---- display mode ----
bool SelectRvxDispMode(TTavDataModule& dm, TTavAdoQuery& query, qint32 gebruikerID);
bool GetRvxDispMode(TTavDataModule& dm, qint32 gebruikerID, qint32& displayMode, TDatumTijd& datumMutatie,
                    qint32& rvxID);
// Never raises: a failure answers false with its message in LaatsteFout.
bool BergRvxDispMode(TTavDataModule& dm, qint32 gebruikerID, qint32 displayMode, qint32 rvxID);
