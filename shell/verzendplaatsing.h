#pragma once

// What happens to a person's send files after they were made or after the
// client's approval: withdrawing an earlier send, placing the send in the
// communication module or recording it by its medium (with its status line
// and result text), keeping the printed send report as a database document,
// marking a refused report, and the status lines of a converted or
// taken-over return when it is first saved.

#include <QString>

class TStatusRegels;
class TTavDataModule;

// Withdraws the person's previous send: a send row of the reference still
// below status 150 is marked deleted, the send text and report are cleared
// and the send file and report file are deleted.
void VerwijderVorigeVerzending(TTavDataModule& dm, int persoon);

// Places or records one person's send by the medium; answers the line for
// the result text (the person's name and what happened). The report is kept
// as a database document for the media the module does not take
// (documentID: the open return's document).
QString VerzendPersoon(TTavDataModule& dm, TStatusRegels& status, int persoon, qint64 documentID);
// Both persons' lines, one per line; clears the return's approval answer
// and marks the return changed.
QString VerzendResultaten(TTavDataModule& dm, TStatusRegels& status, qint64 documentID);

// Stores the person's printed send report as a document of the person's
// client, under the open return's document, in one transaction.
void BergVerzendverslagDocument(TTavDataModule& dm, int persoon, qint64 documentID);
// The document kind of a send report by its file name.
QString VerzendverslagSoort(const QString& bestandsnaam);
// Renames the person's send-report file to "AFGEKEURD-" + its name.
void KeurVerzendverslagAf(int persoon);

// The lines of a return that counted as sent in the older program (send
// date in the return) or the start line otherwise.
void DoeStatusClassic(TTavDataModule& dm, TStatusRegels& status, int persoon);
// The status lines of a converted or taken-over return once it was saved:
// 2100 for the declarant and for a partner client, each followed by the
// older program's lines when the declarant came over from it (2050).
void StatusNaConversie(TTavDataModule& dm, TStatusRegels& status);
