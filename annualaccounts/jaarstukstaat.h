#pragma once

// Building blocks of the printed annual-accounts statements of the current
// enterprise (code lookup, code, row and item lines, section headings and
// section paging) and the fiscal statement with its box codes. They write
// lines into the print engine's block buffer and read the statement rows
// (items 21001..21200), the item totals (17000..18000) and the box table.

#include "returndoc/tcode.h"

#include <QByteArray>
#include <QString>

// The state the statement prints keep between their lines.
struct TJaarstukStaatStaat {
    TCode HuidigeCode;            // the box row chosen by KiesJaarstukCode
    int BasisItem = 0;            // its first item of six
    QByteArray Kolomkopregel;     // the column-header line of the statement being printed
    bool EersteSectieNaKop = false;
    int Regelteller = 0;          // amount lines printed in the current group
    // The card cursor: the last card visited and the cards printed by the
    // current card listing; both reset by KiesJaarstukCode.
    int KaartNummer = 0;
    int GedrukteKaarten = 0;
};
TJaarstukStaatStaat& JaarstukStaatStaat();
void HerstelJaarstukStaatStaat();

// Makes the first box row with this code current; false when no row has it.
bool KiesJaarstukCode(const QString& code);
// The 1-based row of the code, made current; 0 when absent.
int JaarstukCodeRij(const QString& code);

// Line type 2: items b and b+1 from position 67; 3: items b+1, b+2 and b+5
// from 79; 4: items b, b+1, b+2 and b+5 from 67. A title of 66 characters or
// more is split at the last blank at or before position 65.
void SchrijfJaarstukCode(const QString& code, int regelSoort);
// Columns 1, 2, 3 and 6 of a statement row from position 67, with addition
// rules above when asked.
void SchrijfPostRegel(const QByteArray& label, int rij, bool strepen);
// Columns 2, 3 and 6 of a statement row from position 79.
void SchrijfFiscalePostRegel(const QByteArray& label, int rij);
// Items b, b+1, b+2 and b+5 from position 67.
void SchrijfItemRegel(const QByteArray& label, int basisItem);
void SchrijfStaatSectieKop(const QByteArray& titel);
QByteArray MaakVetTekst(const QByteArray& tekst);
// Flushes the block buffer; a block that does not fit the page gets an empty
// line and the column-header line in front.
void LeegSectieMetKolomkop();
void SluitSectieAf();

// A statement row holds an amount in one of its six columns.
bool JaarstukRijGevuld(int rij);

// The fiscal statement of the current enterprise.
void DrukJaarstukBalansEnResultaat();
