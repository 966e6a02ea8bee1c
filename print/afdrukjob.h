#pragma once

// Print jobs: one content routine runs between the opening and the closing
// of one output. The content routine writes lines with the line writers
// (afdrukregels.h) into the block buffer and flushes it (blokbuffer.h); each
// page line then reaches the open output through SchrijfNaarOutput.
// One job runs at a time: a job started inside a running job does nothing.

#include <QByteArray>

#include <functional>

class TTavDbLijst;

using TInhoudRoutine = std::function<void()>;
using TLijstInhoudRoutine = std::function<void(TTavDbLijst* lijst)>;

// Runs one job. When the content routine raises, the job still ends (a file
// output is then discarded) and the exception reaches the caller; a printer
// error (EPrinter) is shown first. False when the job did not run: its
// output could not be opened (the user was told why) or a job was running.
bool DrukAf(const TInhoudRoutine& inhoud);

// A print with a line width of its own (a list as wide as its columns): the
// width it found is given back when the print ends, also when it stops with
// an error, so that every later print has the usual width.
class TBewaardeRegellengte {
public:
    TBewaardeRegellengte();
    ~TBewaardeRegellengte();
    TBewaardeRegellengte(const TBewaardeRegellengte&) = delete;
    TBewaardeRegellengte& operator=(const TBewaardeRegellengte&) = delete;

private:
    int m_regellengte;
};

void DrukLijstAf(const TLijstInhoudRoutine& inhoud, TTavDbLijst* lijst);

bool StartAfdruk();
void EindeAfdruk();

// Renders one line on the open output; an error aborts the job and is
// reported as "Fout in StuurNaarOutput: ".
void StuurNaarOutput(const QByteArray& regel);
// StuurNaarOutput unless the job is aborted or the line belongs to a screen
// page that is not shown.
void SchrijfNaarOutput(const QByteArray& regel);

// The text-file forms of a line (without its line end).
QByteArray TekstRegel(const QByteArray& regel);
QByteArray TekstRegelMetOpmaak(const QByteArray& regel);

// Canvas rendering of a line, rich and plain.
void DrukOpgemaakteRegel(const QByteArray& regel);
void DrukEenvoudigeRegel(const QByteArray& regel);
