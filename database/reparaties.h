#pragma once

// Repairs of old or damaged rows: zero dates, assessments and electronic
// copies on the wrong client of a person/company pair, assessments without a
// date, 2011 returns wrongly left at the provisional-assessment task, and the
// money columns of assessments. They run after every schema upgrade and from
// the maintenance run. Each catches, reports and ends its own failures;
// none raises into its caller.

#include <QString>

class TTavDataModule;

// Date columns holding 30-12-1899 (the zero date) become NULL.
void RepareerDatumTijd(TTavDataModule& dm);

// Income-tax assessments and copies go to the person, company-tax ones to the
// company, for every active person and company client whose BSN and tax
// number are equal.
void RepareerEKAenAanslagenklantID(TTavDataModule& dm);

// Moves the rows of the table with the condition from one client to another;
// raises for a client 0.
void WisselID(TTavDataModule& dm, qint32 oudeKlant, qint32 nieuweKlant, const QString& tabel, const QString& conditie);

// Assessments without a usable date get the date of their copy, of their
// send row, of the sent return, or 1 January of their year (at least 1950).
void RepareerDatumInAanslagen(TTavDataModule& dm);

// Administrators only: clears send dates before 2012 of media other than
// p, q and z, and takes 2011 returns without a send date off task 700.
void RepareerTaakIsVoorlopigeAanslag(TTavDataModule& dm);
void DoeRepareerTaakIsVoorlopigeAanslag(TTavDataModule& dm, qint32 aangifteID);

// Fills the money columns of assessments from the whole amounts where empty.
void KopieerAanslagBedragenExt(TTavDataModule& dm);

// The repair run that the filing side starts when it rebuilds its send data.
void VoerOnderhoudUit(TTavDataModule& dm);
