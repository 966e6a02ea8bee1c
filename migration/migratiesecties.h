#pragma once

// The section writers of the migration XML. Each writes its element into the
// document of the return that is current and answers false after logging its
// own failure; RegistreerMigratieSectieSchrijvers puts them in the frame's
// slots (called once at start-up).

#include <QString>

#include <exception>

class TMigratieMapping;
class TOnderneming;
namespace ib {
class TRecordBytes;
}

// "teksten": the answers, the joined notes, both persons' text fields and
// flags, the rent allowance and the child-budget children. Sets
// PartnerMeeschrijven for the later sections. Brings answer 11035 and the
// flags 12050/12039 into the return as the export reads them.
bool SchrijfTeksten(TMigratieMapping& xml);
// "getallen": the calculation inputs and the return's tables.
bool SchrijfGetallen(TMigratieMapping& xml);

// "Doos": every filled box card that counts for the return, grouped by box.
bool SchrijfDoos(TMigratieMapping& xml);

// A person register's rows as the group `groep` ("InvesteringenVJpers" for
// the previous years' investments, "Desinvesteringen").
bool SchrijfInvestPersoonlijk(TMigratieMapping& xml, int eersteRegel, int laatsteRegel, const QString& groep);
// "InvesteringenBVO": the enterprise's own investment rows per person.
bool SchrijfInvBijlBVO(TMigratieMapping& xml, const TOnderneming& onderneming);
// "Grond": the return's land, per row and person.
bool SchrijfAangifteGrond(TMigratieMapping& xml);
// One land record as "AgrarischeGrond" when it is in use; a failure is
// logged and answers false.
bool SchrijfGrondPerceel(TMigratieMapping& xml, const ib::TRecordBytes& perceel);
// The "Doos" of the current enterprise's annual-accounts cards.
void SchrijfJaarstukDoos(TMigratieMapping& xml);
// "Ondernemingen": every enterprise with annual accounts, each made the
// current one in turn.
bool SchrijfJaarstukken(TMigratieMapping& xml);
// "notities": the notes stored with the return in the database.
bool SchrijfNotities(TMigratieMapping& xml);
// The income-averaging figures, per person directly under the root.
bool SchrijfMiddeling(TMigratieMapping& xml);

void RegistreerMigratieSectieSchrijvers();

// The environmental category of an investment by its first character
// ("Cat1".."Cat3", "Energie", otherwise "Geen"); empty for an empty text.
QString MigratieMilieucategorie(const QString& tekst);
// The message of an exception as the log writes it.
QString MigratieFoutmelding(const std::exception& e);
