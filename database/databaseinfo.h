#pragma once

// The database information row (TavDatabaseInfo): the database's identity,
// how far its schema has been upgraded, and the settings shared by every
// workstation, kept as the text of a settings file in its Instellingen blob.

#include <QString>

class TTavDataModule;

void LeesDatabaseInfo(TTavDataModule& dm);
void SchrijfDatabaseInfo(TTavDataModule& dm);
// Above update 45: when a column of the later steps is missing, the update
// number goes back to 45 so that the upgrade runs those steps again.
void ControleerOfErVeldenOntbreken(TTavDataModule& dm);
bool VeldenAanwezig(TTavDataModule& dm);

void LeesDatabaseInstellingen(TTavDataModule& dm);
void SchrijfDatabaseInstellingen(TTavDataModule& dm);
void IniReadString(TTavDataModule& dm, const QString& sectie, const QString& sleutel, QString& waarde,
                   const QString& standaard);
int IniReadInteger(TTavDataModule& dm, const QString& sectie, const QString& sleutel, int standaard);
// Reads the stored text, sets the key and writes it back inside one
// transaction that holds the row, so that two workstations writing different
// keys at once both keep their change. Errors are shown, not raised.
void IniWriteString(TTavDataModule& dm, const QString& sectie, const QString& sleutel, const QString& waarde);
void IniWriteInteger(TTavDataModule& dm, const QString& sectie, const QString& sleutel, int waarde);
