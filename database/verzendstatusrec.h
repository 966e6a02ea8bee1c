#pragma once

// The send-status record of the filing side as the client database knows it:
// one TavVerzendInfo row. The return-info lookups read its key (KlantID or
// FiNummer, Jaar, BelastingMiddel, Periode, SubNummer). VerzendStatus and
// VerzendMedium hold the filing side's values and are stored unchanged; the
// PIN is stored only in its protected form (see verzendinfo.h).

#include "foundation/datums.h"

#include <QString>

struct TVerzendStatusRec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 KlantID = 0;
    qint32 GebruikerID = 0;
    QString BerichtGUID;
    qint32 RvxID = 0;
    QString FiNummer;  // "DELETED" marks a removed record
    qint32 Jaar = 0;
    qint32 BelastingMiddel = 0;
    qint32 Periode = 0;
    qint32 SubNummer = 0;
    qint32 Runnummer = 0;
    QString VerzendMedium;
    qint32 KlantAkkoordVia = 0;
    QString PartnerGUID;
    QString Blobtabel;
    qint32 VerzendDocumentID = 0;
    qint32 VerzendVerslagID = 0;
    qint32 OntvangstberichtID = 0;
    qint32 MHIberichtID = 0;
    QString Achternaam;
    QString Naam;
    QString Bestandsnaam;
    qint32 WelkProgramma = 0;
    TDatumTijd DatumGemaakt = 0;
    TDatumTijd DatumAkkoord = 0;
    TDatumTijd DatumVerzonden = 0;
    TDatumTijd DatumBevestigd = 0;
    QString MailFile;
    qint32 VerzendStatus = 0;
    TDatumTijd BankUploadedOp = 0;
    qint32 FoutCode = 0;
    QString Toelichting;
    QString PinCode;  // the protected form once stored (see BeschermPinCode)
    QString JNPinCode;
    QString MHIresponse;
    QString ServerResponse;
    bool Gearchiveerd = false;
    bool BijwerkenNodig = false;
    qint32 Flag = 0;
};
