#pragma once

// The send-status record that the program and the electronic communication
// module exchange in classic mode: 753 packed bytes, little-endian integers,
// length-prefixed texts, dates "ddmmyyyy" and times "hhnn". The module's list
// files are plain sequences of these records; each send that waits for the
// client's approval has a small settings-style ".sts" file. Also the send
// statuses with their texts and the workflow code each stands for.
//
// The client database keeps the same facts as TavVerzendInfo rows (the
// global TVerzendStatusRec of the database folder); this record lives in its
// own namespace.

#include "foundation/recordbytes.h"

#include <QString>

#include <cstdint>

class TTavDataModule;

namespace rvx {

constexpr int RecGrootte = 753;

// Field offsets and text capacities of the record.
namespace off {
constexpr int Naam = 0, Achternaam = 41, FiNummer = 82, Bestandsnaam = 92, MailFile = 133, StatusDatum = 262,
              StatusTijd = 271, StatusIndex = 276, Runnummer = 277, FoutCode = 281, Toelichting = 285,
              ProgramID = 541, BelastingNummer = 545, AanmaakTijd = 568, Jaar = 575, Periode = 579,
              BelastingMiddel = 583, SubNummer = 587, VerzendStatus = 591, KlantAkkoordVia = 595,
              BankUploadedOp = 599, AanmaakDatum = 603, PinCode = 612, AkkoordTijd = 635, GebruikPin = 640,
              AkkoordDatum = 650, BerichtID = 659, VerzendTijd = 682, VerzendMedium = 687, VerzendDatum = 697,
              MHIresponse = 706, BevestigTijd = 729, BevestigDatum = 744;
}  // namespace off

class TVerzendStatusRec : public ib::TRecordBytes {
public:
    TVerzendStatusRec() : ib::TRecordBytes(RecGrootte) {}

#define RVX_TEKST(naam, capaciteit)                                                    \
    QString naam() const { return Tekst(off::naam, capaciteit); }                     \
    void Zet##naam(const QString& w) { ZetTekst(off::naam, capaciteit, w); }
#define RVX_INT(naam)                                                                  \
    int32_t naam() const { return Int32(off::naam); }                                 \
    void Zet##naam(int32_t w) { ZetInt32(off::naam, w); }
    RVX_TEKST(Naam, 40)
    RVX_TEKST(Achternaam, 40)
    RVX_TEKST(FiNummer, 9)
    RVX_TEKST(Bestandsnaam, 40)
    RVX_TEKST(MailFile, 128)
    RVX_TEKST(StatusDatum, 8)
    RVX_TEKST(StatusTijd, 4)
    RVX_INT(Runnummer)
    RVX_INT(FoutCode)
    RVX_TEKST(Toelichting, 255)
    RVX_INT(ProgramID)
    RVX_TEKST(BelastingNummer, 22)
    RVX_TEKST(AanmaakTijd, 4)
    RVX_INT(Jaar)
    RVX_INT(Periode)
    RVX_INT(BelastingMiddel)
    RVX_INT(SubNummer)
    RVX_INT(VerzendStatus)
    RVX_INT(KlantAkkoordVia)
    RVX_INT(BankUploadedOp)
    RVX_TEKST(AanmaakDatum, 8)
    RVX_TEKST(PinCode, 22)
    RVX_TEKST(AkkoordTijd, 4)
    RVX_TEKST(GebruikPin, 1)
    RVX_TEKST(AkkoordDatum, 8)
    RVX_TEKST(BerichtID, 22)
    RVX_TEKST(VerzendTijd, 4)
    RVX_TEKST(VerzendMedium, 1)
    RVX_TEKST(VerzendDatum, 8)
    RVX_TEKST(MHIresponse, 22)
    RVX_TEKST(BevestigTijd, 4)
    RVX_TEKST(BevestigDatum, 8)
#undef RVX_TEKST
#undef RVX_INT
    uint8_t StatusIndex() const { return Byte(off::StatusIndex); }
    void ZetStatusIndex(uint8_t w) { ZetByte(off::StatusIndex, w); }

    // An empty slot of a list file: no message kind and no status index.
    bool IsLeeg() const { return ProgramID() == 0 && StatusIndex() == 0; }
};

// The text of a send status; empty for a value outside the table.
QString VerzendStatusTekst(int32_t status);
// The workflow status code a send status stands for; 999 (no line) otherwise.
int32_t WorkflowCodeVoorVerzendStatus(int32_t status);
// The workflow code of a ".sts" approval answer (its low seven bits).
int32_t WorkflowCodeVoorAkkoord(int32_t akkoord);
// The send status of a record's status index (16 entries); 0 outside.
int32_t VerzendStatusVanIndex(uint8_t index);

// A message id is used as a file name: refused when it holds a path
// separator, a drive colon, ".." or a control character.
bool BerichtIDVeiligAlsNaam(const QString& id);

// GetVerzendDir + id + ".sts".
QString StatusbestandNaam(const QString& berichtID);
// Creates or overwrites the ".sts" file of the record's message id with the
// program's keys of section "RvxStatus" (not "PinCode"), readable by owner
// and group only. Raises on an unsafe id or a write failure.
void SchrijfStatusbestand(const TVerzendStatusRec& rec, const QString& berichtIDPartner);
// When the file exists: "PinCode" framed by two random letters "A".."Y" and
// "GebruikPin" = "j".
void SchrijfPincodeInStatusbestand(const QString& pad, const QString& pinCode);
// Fills the record from a ".sts" file; false when the file does not exist or
// has no "BerichtID".
bool LeesStatusbestand(const QString& pad, TVerzendStatusRec& rec);

// Adds workflow line `code` to the return the record belongs to (income,
// corporate and provisional-assessment kinds), with the record's explanation,
// the logged-in user and the record's status date.
void VoegStatusregelToeVoorStatusRec(TTavDataModule& dm, const TVerzendStatusRec& rec, int32_t code);

}  // namespace rvx
