#pragma once

// Repair steps of the assessment and send rows that the schema upgrade and
// the maintenance run call: the assessment repair, the client of send rows
// found through their tax number, and the period of provisional returns.

class TTavDataModule;

// Assessments take the kind and deviation of their electronic copy, kind 150
// from 2006 on and the copies marked "ZO" become 180, and the money columns
// are filled from the whole amounts where still empty. A failure is reported
// ("Fout in repareerAanslagen:") and ends the repair.
void repareerAanslagen(TTavDataModule& dm);

// Send rows without a client get the client of their tax number: persons for
// income tax (1), companies for kinds 3, 4 and 5. Each group is one
// transaction. Answers the number of rows that got a client; a failure is
// reported and the count so far is returned.
int VulKlantIDVerzendInfo(TTavDataModule& dm);

// The send rows of the provisional-return programs get period 99; answers
// the number of rows changed, -1 on failure.
int ZetPeriodeVoorlopigeAangifte(TTavDataModule& dm);
